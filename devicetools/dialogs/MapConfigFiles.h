#pragma once
// The configuration files of a map's devices: the copy the map keeps of each device's file (in
// the map's configuration folder) and the workspace's own file, with their times as the dialogs
// show them.
#include <string>
#include <vector>

class CTopologyBaseView;

struct MapDeviceFiles {
    std::string name;
    int type = 0;
    std::string mapCopy;       // may name no file
    std::string workspaceFile; // empty without a workspace
};

class MapConfigFiles {
public:
    static std::vector<MapDeviceFiles> Devices(CTopologyBaseView* view);
    // The file's modification time "YYYY-MM-DD hh:mm:ss" (local time), or the missing text.
    static std::string FileTime(const std::string& path, const char* missing);
    static std::string MapTime(const MapDeviceFiles& d) { return FileTime(d.mapCopy, "Not in map"); }
    static std::string WorkspaceTime(const MapDeviceFiles& d) { return FileTime(d.workspaceFile, "Not in workspace"); }
    static bool Exists(const std::string& path);
    // Copies over the target through a temporary file beside it; false leaves the target as it was.
    static bool CopyOver(const std::string& source, const std::string& target);
};
