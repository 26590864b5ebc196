/*
 * Puts the named devices that a map lacks on it as symbols, then draws links between the named
 * devices from the network model. The first pass finds room for each missing device, adds its
 * symbol and label and records both in the undo group. The second pass needs a model and looks
 * each name up on the map again, so devices that stood there before the call get links too.
 */
#include "outside/topoview/L2MapHelper.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/MapUtil.h"
#include "outside/topoview/NetMapHelper.h"

#include <set>

using namespace graphics;

namespace {

constexpr int kL2Switch = 1022;

// Takes a component that is already on the map. Without a group the addition stays but is not
// recorded, and a null component is skipped, so callers pass results straight in.
void Record(CXCmdMultiple* group, CNetMap* map, CCompBase* comp)
{
    if (group && comp)
        group->AddCommand(std::make_unique<CXCmdAddComp>(map, comp));
}

// The device of the model as a map symbol: a switch with its ports, a
// layer-3 device of its own type (with the switch ports it has), or, when
// the model does not know it, a bare switch.
CCompDevice* AddModelDevice(CNetMap* map, GPoint at, const std::string& name, const GlobalNetworkInfo* model)
{
    // With no model or an unknown name this is null; both casts below then give null as well and
    // the type stays 1009.
    ConfDeviceInfo* info = model ? model->getDevice(name, false) : nullptr;
    std::vector<std::string> ports;
    int type = 1009;
    if (auto* sw = dynamic_cast<SwitchInfo*>(info)) {
        type = kL2Switch;
        for (const SwitchPort* p : sw->getSortSwitchPorts(true))
            ports.push_back(p->name);
    } else if (auto* router = dynamic_cast<RouterInfo*>(info)) {
        type = MapUtil::MapDeviceType(*info);
        for (const auto& p : router->getSwitchPorts())
            ports.push_back(p->name);
        // A router of type 1000 with two switch ports ends up as 1022.
        if (!ports.empty())
            type = kL2Switch; // a router's switch ports make it a switch on a layer-2 map
    } else if (info && MapUtil::MapDeviceType(*info) > 0) {
        // The test above keeps the -1 for unmapped kinds from replacing the default.
        type = MapUtil::MapDeviceType(*info);
    }
    CCompDevice* d = map->AddDeviceComponent(RectAround(at, 40, 40), type, type);
    if (!d)
        return nullptr;
    d->SetDevNmgrID(name);
    // Port names have a place only on a switch symbol; for another symbol class they are dropped.
    if (auto* sw = dynamic_cast<CCompSwitch*>(d))
        for (const std::string& port : ports)
            sw->AddPort(port);
    map->ComponentChanged(d);
    return d;
}

} // namespace

int L2MapHelper::ExtendL2TopologyofDeviceGroup(const std::vector<std::string>& devices, GPoint point,
                                               CTopologyBaseView*, CNetMap* map, GlobalNetworkInfo* model,
                                               CXCmdMultiple* group)
{
    if (!map)
        return 0;
    int added = 0;
    const CMapCompFinder finder(map);
    // A name repeated in the list is skipped the second time, because its first symbol is on the
    // map by then.
    for (const std::string& name : devices) {
        if (name.empty() || finder.FindDevice(name))
            continue;
        GPoint at = point;
        NetMapHelper::GetAppropriatePos(at, map, 50, 10);
        CCompDevice* d = AddModelDevice(map, at, name, model);
        if (!d)
            continue;
        CCompLabel* label = map->ShowDeviceLabel(d, nullptr, name, 1);
        Record(group, map, d);
        Record(group, map, label);
        // The next search starts 150 to the right of where this symbol landed, not of where it was
        // wanted: after one placed at (100, 100) it starts at (250, 100).
        point = {at.x + 150, at.y};
        ++added;
    }
    if (!model)
        return added;

    // The links the model knows between the group's devices: each connection
    // of an interface to an interface of another device of the group, once,
    // with the two interface names as the link's ports.
    const std::set<std::string> inGroup(devices.begin(), devices.end());
    std::set<std::pair<int, int>> done;
    for (const std::string& name : devices) {
        CCompDevice* from = finder.FindDevice(name);
        if (!from)
            continue;
        for (const AnInterfaceInfo* itf : model->getRouterInterfaces(name, false))
            for (const InterfaceConnection& c : itf->connections()) {
                if (!c.isSet)
                    continue;
                for (int end : c.endInterface) {
                    const AnInterfaceInfo* other = end >= 0 ? model->getInterface(end) : nullptr;
                    // The end list may name the interface itself, which is no link.
                    if (!other || other == itf)
                        continue;
                    const RouterInfo* peer = model->getRouter(other->getRouterNumber(), false);
                    // Two interfaces of one device are not linked, nor are devices outside the
                    // group.
                    if (!peer || peer->name == name || !inGroup.count(peer->name))
                        continue;
                    const auto key = std::minmax(itf->getNumber(), other->getNumber());
                    if (!done.insert(key).second)
                        continue;
                    CCompDevice* to = finder.FindDevice(peer->name);
                    if (!to)
                        continue;
                    auto link = std::make_unique<CCompLink>();
                    link->SetEnds(from->GetId(), to->GetId());
                    link->SetPorts(itf->getName(), other->getName());
                    link->SetDevNames(name, peer->name);
                    Record(group, map, map->AddNewComponent(std::move(link)));
                }
            }
    }
    // Links are not counted here.
    return added;
}
