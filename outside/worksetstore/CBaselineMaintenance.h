#pragma once
// Changes of a whole workspace that take away what it holds: removing
// devices, emptying it, deleting its folder, and copying its configuration
// files out. Each either happens whole or not at all: files to be removed are
// first moved aside inside the workspace folder, the database changes as one
// transaction, and a refusal puts the files back. The network of a loaded
// workspace is built again afterwards; for the open workspace go through
// CWorkspaceRoot, which installs it and publishes the change.
#include <string>
#include <vector>

class CBaseline;

class CBaselineMaintenance {
public:
    // Removes the named devices (configured devices and end systems): their
    // configuration and device-info files, their rows of the device tables,
    // their places in device groups and MPLS clouds. Names the workspace
    // does not have are listed in unknown and left alone. False (nothing
    // changed) with the reason when none is known or a step fails.
    static bool RemoveDevices(CBaseline& baseline, const std::vector<std::string>& names,
                              std::vector<std::string>& unknown, std::string& error);
    // Empties the workspace: every configuration and device-info file, every
    // device setting and layer-2 record, device property, device group, MPLS
    // cloud and end system. Its maps and properties stay.
    static bool Reset(CBaseline& baseline, std::string& error);

    // Deletes the workspace in the folder (which must not be open): its
    // database and the folders the program keeps in it. The folder itself goes
    // when nothing else is left in it; kept gets the names of other files,
    // which stay where they are.
    static bool DeleteWorkspaceFolder(const std::string& folder, std::vector<std::string>& kept, std::string& error);

    // Copies the configuration file of every configured device into target
    // (made when missing) under its workspace name; written gets the names.
    // Without replace nothing is written when any of them exists there
    // already: existing then names them and the answer is false with an
    // empty error.
    static bool ExportConfigFiles(CBaseline& baseline, const std::string& target, bool replace,
                                  std::vector<std::string>& written, std::vector<std::string>& existing,
                                  std::string& error);
};
