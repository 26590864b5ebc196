#pragma once
// The updater program: installs the unpacked service packs while the main
// program does not run and then starts it, undoes installs, or runs a whole
// check without a dialog. One run does one command.
#include <string>

#include "update/UpdatePaths.h"

class Updater {
public:
    // Exit codes: 0 when the command ran, 1 when the updater refused to run.
    int Run(const std::string& command, const UpdatePaths& paths);

    static constexpr const char* kStartWord = "from_auto_check_update";

private:
    static void Tell(const char* message);
};
