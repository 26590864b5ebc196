#include "outside/topoview/L2MapHelper.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/NetMapHelper.h"

using namespace graphics;

int L2MapHelper::ExtendL2TopologyofDeviceGroup(const std::vector<std::string>& devices, GPoint point,
                                               CTopologyBaseView*, CNetMap* map, GlobalNetworkInfo*,
                                               CXCmdMultiple* group)
{
    if (!map)
        return 0;
    int added = 0;
    const CMapCompFinder finder(map);
    for (const std::string& name : devices) {
        if (name.empty() || finder.FindDevice(name))
            continue;
        GPoint at = point;
        NetMapHelper::GetAppropriatePos(at, map, 50, 10);
        CCompDevice* d = map->AddDeviceComponent(RectAround(at, 40, 40), 1009, 1009);
        if (!d)
            continue;
        d->SetDevNmgrID(name);
        CCompLabel* label = map->ShowDeviceLabel(d, nullptr, name, 1);
        if (group) {
            group->AddCommand(std::make_unique<CXCmdAddComp>(map, d));
            if (label)
                group->AddCommand(std::make_unique<CXCmdAddComp>(map, label));
        }
        point = {at.x + 150, at.y};
        ++added;
    }
    return added;
}
