#include "mapview/WorkspaceModel.h"

#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CMplsCloudStore.h"
#include "outside/topoview/MapUtil.h"

#include <algorithm>
#include <set>

namespace workspacemodel {

int DeviceType(const GlobalNetworkInfo& model, const std::string& device)
{
    const ConfDeviceInfo* d = model.getDevice(device, false);
    return d ? MapUtil::MapDeviceType(*d) : -1;
}

std::vector<std::string> IpNeighbors(const GlobalNetworkInfo& model, const std::string& device,
                                     const std::string& ifName)
{
    std::vector<std::string> out;
    auto add = [&](const std::string& name) {
        if (!name.empty() && name != device && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    };
    for (const AnInterfaceInfo* itf : model.getRouterInterfaces(device, false)) {
        if (!ifName.empty() && itf->getName() != ifName)
            continue;
        for (const InterfaceConnection& c : itf->connections()) {
            if (!c.isSet)
                continue;
            for (int end : c.endInterface) {
                const AnInterfaceInfo* other = end >= 0 ? model.getInterface(end) : nullptr;
                if (!other || other == itf)
                    continue;
                if (const RouterInfo* r = model.getRouter(other->getRouterNumber(), false))
                    add(r->name);
            }
        }
    }
    return out;
}

std::vector<std::string> LanNeighbors(const GlobalNetworkInfo& model, const std::string& device)
{
    std::set<std::string> lans;
    for (const AnInterfaceInfo* itf : model.getRouterInterfaces(device, false))
        for (const InterfaceConnection& c : itf->connections())
            if (c.isSet && !c.lanName.empty())
                lans.insert(c.lanName);
    // A switch is on the LAN of its management address.
    const auto* sw = dynamic_cast<const SwitchInfo*>(model.getDevice(device, false));
    const std::uint32_t management = sw ? sw->managementLocation.getAddress().value() : 0;
    std::vector<std::string> out;
    if (lans.empty() && management == 0)
        return out;
    for (const AnInterfaceInfo* itf : model.getInterfaces()) {
        const bool onLan =
            std::any_of(itf->connections().begin(), itf->connections().end(),
                        [&](const InterfaceConnection& c) { return c.isSet && !c.lanName.empty() && lans.count(c.lanName); }) ||
            (management != 0 && itf->getMask() != 0 && itf->getMask() != 0xFFFFFFFFu &&
             (itf->getAddress() & itf->getMask()) == (management & itf->getMask()));
        const RouterInfo* r = onLan ? model.getRouter(itf->getRouterNumber(), false) : nullptr;
        if (r && r->name != device && std::find(out.begin(), out.end(), r->name) == out.end())
            out.push_back(r->name);
    }
    return out;
}

const MplsCloud* FindMplsCloud(const std::string& name)
{
    const CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    const CMplsCloudStore* clouds = baseline ? baseline->GetMplsClouds() : nullptr;
    return clouds && !name.empty() ? clouds->Find(name) : nullptr;
}

std::optional<graphics::MapWorkspaceDevice> GniMapWorkspace::FindDevice(const std::string& name) const
{
    if (!m_model)
        return std::nullopt;
    const ConfDeviceInfo* d = m_model->getDevice(name, false);
    if (!d)
        return std::nullopt;
    graphics::MapWorkspaceDevice out;
    out.deviceType = MapUtil::MapDeviceType(*d);
    // Only routers' neighbours are known from the interfaces.
    if (m_model->getRouterInterfaces(name, false).size() > 0) {
        out.neighborsKnown = true;
        out.neighbors = IpNeighbors(*m_model, name, {});
    }
    return out;
}

} // namespace workspacemodel
