#pragma once
// One command mode of a device: the prompt it shows, the mode it is entered
// from (-1 for the first mode) and the login script that enters it.
#include <string>

#include "outside/basekit/LoginScript.h"
#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT DeviceMode {
public:
    DeviceMode() = default;
    DeviceMode(int modeNumber, int previousMode, std::string expectedPrompt, LoginScript script = LoginScript())
        : modeNumber(modeNumber), previousMode(previousMode), expectedPrompt(std::move(expectedPrompt)),
          script(std::move(script)) {}

    bool operator==(const DeviceMode&) const = default;

    int modeNumber = 0;
    int previousMode = 0;
    std::string expectedPrompt;
    LoginScript script;
};
