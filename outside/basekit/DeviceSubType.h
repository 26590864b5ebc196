#pragma once
// Where the configuration files of a device type lie. Every device type of
// the open workspace keeps its files in the workspace's configuration
// folder; the type chooses no other folder.
#include <string>

class DeviceSubType {
public:
    // The folder without a trailing separator (callers add one); empty
    // without an open workspace. The flag is kept for callers.
    static std::string GetConfigFolder(int deviceType, bool absolute);
};
