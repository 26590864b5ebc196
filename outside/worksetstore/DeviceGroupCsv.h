#pragma once
// Device groups as a comma-separated file (RFC 4180, CsvRecords): a header,
// then one record per member, "Group Name", "Description", "Color" (decimal),
// "Use Color" (0 or 1), "Device Name", "Device Type"; a group without
// members is one record with the last two empty. Importing adds the file's
// groups to the workspace: a group of a name the workspace has already keeps
// its members and takes the file's description, colour and further members.
// System groups are neither written nor replaced. One transaction: a file
// that cannot be read or a database that refuses changes nothing.
#include <string>
#include <vector>

class CDeviceGroupManager;

class DeviceGroupCsv {
public:
    struct ImportReport {
        int added = 0;                       // new groups
        int merged = 0;                      // groups that were there already
        std::vector<std::string> skipped;    // "line N: reason"
    };

    static bool Export(const CDeviceGroupManager& groups, const std::string& path, std::string& error);
    static bool Import(CDeviceGroupManager& groups, const std::string& path, ImportReport& report,
                       std::string& error);
};
