#pragma once
// Layer-2 maps: putting the switches of a device group on the map.
#include "outside/graphics/GraphicsTypes.h"

#include <string>
#include <vector>

namespace graphics {
class CNetMap;
class CXCmdMultiple;
} // namespace graphics
class CTopologyBaseView;
class GlobalNetworkInfo;

class L2MapHelper {
public:
    // Adds each named device that is not on the map yet, in rows from the
    // point, as a switch symbol (device type 1009) labelled with its name;
    // every addition goes into the group. Returns how many were added.
    static int ExtendL2TopologyofDeviceGroup(const std::vector<std::string>& devices, graphics::GPoint point,
                                             CTopologyBaseView* view, graphics::CNetMap* map,
                                             GlobalNetworkInfo* model, graphics::CXCmdMultiple* group);
};
