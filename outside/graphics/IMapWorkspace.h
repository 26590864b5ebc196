#pragma once
// What the map needs to know of the workspace to compare its devices with it.
// The program's workspace model answers; tests use a table.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace graphics {

struct MapWorkspaceDevice {
    int deviceType = 0;
    // The workspace's neighbours of the device by name; compared with the
    // map's links only when known.
    bool neighborsKnown = false;
    std::vector<std::string> neighbors;
};

class IMapWorkspace {
public:
    virtual ~IMapWorkspace() = default;
    // Nothing when the workspace has no device of that name.
    virtual std::optional<MapWorkspaceDevice> FindDevice(const std::string& name) const = 0;
};

// One difference of a device's map element, in the element difference
// dialog's columns.
struct MapDifference {
    std::string elementType; // "Device", "Device Type", "Link"
    std::string linkData;    // the neighbour of a link, else empty
    std::string inMap;
    std::string inWorkspace;
};

// The verdict on one device of the map.
struct MapCompareResult {
    bool changed = false;
    // Why: one line per difference.
    std::vector<std::string> differences;
    // The same differences by element type (in key order), for the element
    // difference dialog.
    std::map<std::string, std::vector<MapDifference>> groups;
};

} // namespace graphics
