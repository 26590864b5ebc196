#pragma once
// Drawing paths into a map view: a path is the list of devices it passes, by
// workspace key, with the ports where it enters and leaves each one. A path
// becomes a path component (kind 9, type 62) through the devices found on
// the view's map.
#include "outside/graphics/GraphicsTypes.h"

#include <string>
#include <vector>

namespace graphics {
class CCompPathLink;
class CXCmdMultiple;
} // namespace graphics
class CTopologyBaseView;

struct MapPathHop {
    std::string device;
    std::string inPort;
    std::string outPort;
};

struct MapPath {
    std::vector<MapPathHop> hops;
    std::string srcText;  // shown at the source, often its address
    std::string destText;
    int kind = 8;
};

// Draws the path (colour and width: red, 3) and records it in the group when
// given. Null when fewer than two of its devices are on the map.
graphics::CCompPathLink* ShowPath(const MapPath& path, int kind, int flags, CTopologyBaseView* view,
                                  graphics::CXCmdMultiple* group, int reserved);
// Each path in turn; returns how many were drawn.
int ShowPaths(const std::vector<MapPath>& paths, CTopologyBaseView* view, graphics::CXCmdMultiple* group);
// Draws the path and centres the view on its first hop; false when it could
// not be drawn.
bool ShowRoutingPath(const MapPath& path, void* doc, CTopologyBaseView* view, graphics::CXCmdMultiple* group,
                     bool newWindow, void* reserved);
