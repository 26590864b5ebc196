#pragma once
// Makes a new workspace in a folder the user chose: an empty folder becomes an
// empty workspace; the files lying in it are taken as configuration files and
// copied into the new workspace's configuration folder (the originals stay
// where they are), so that opening the workspace builds them as devices. A
// folder that is a workspace already, or that cannot be written, is refused
// with a reason. Nothing is half made: a failure removes what it created.
#include <string>
#include <vector>

class CBaselineFactory {
public:
    struct Result {
        bool ok = false;
        std::string error;                     // the reason when !ok
        std::vector<std::string> imported;     // file names copied into Config/
    };

    // folder: the workspace folder (created when missing).
    static Result CreateFromFolder(const std::string& folder);
};
