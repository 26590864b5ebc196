/*
 * Works out which devices are next to a given one, mainly from the interface connections in the
 * network model. Neighbors picks the sources for a scope and merges their names, dropping repeats
 * and the device itself. BGP neighbours come from the device's configuration text, whose peer
 * addresses are matched against the model's interfaces, and MPLS clouds come from the current
 * workspace rather than from the model passed in. GniMapWorkspace offers the type and IP
 * neighbours to the map.
 */
#include "mapview/WorkspaceModel.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CMplsCloudStore.h"
#include "outside/topoview/MapUtil.h"
#include "platform/core/FileText.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace workspacemodel {

// Gives -1 when the model has no such device.
int DeviceType(const GlobalNetworkInfo& model, const std::string& device)
{
    const ConfDeviceInfo* d = model.getDevice(device, false);
    return d ? MapUtil::MapDeviceType(*d) : -1;
}

// Follows each set connection of the device's interfaces to the interfaces at its ends and returns
// the names of the routers that own them. An empty interface name means all interfaces; otherwise
// the name must match exactly.
std::vector<std::string> IpNeighbors(const GlobalNetworkInfo& model, const std::string& device,
                                     const std::string& ifName)
{
    std::vector<std::string> out;
    auto add = [&](const std::string& name) {
        // Keeps the order of first discovery and leaves out the device itself, so two links to the
        // same router give one name.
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
                // The ends can include the interface the walk started from. With ends 4 and 9 seen
                // from interface 4, only the owner of 9 is added; a negative end is skipped.
                if (!other || other == itf)
                    continue;
                if (const RouterInfo* r = model.getRouter(other->getRouterNumber(), false))
                    add(r->name);
            }
        }
    }
    return out;
}

// Works in two passes: it first collects the LANs the device is on, then scans every interface in
// the model for one on the same LAN, either by LAN name or by the subnet of a switch's management
// address.
std::vector<std::string> LanNeighbors(const GlobalNetworkInfo& model, const std::string& device)
{
    std::set<std::string> lans;
    for (const AnInterfaceInfo* itf : model.getRouterInterfaces(device, false))
        for (const InterfaceConnection& c : itf->connections())
            if (c.isSet && !c.lanName.empty())
                lans.insert(c.lanName);
    // A switch is on the LAN of its management address.
    const auto* sw = dynamic_cast<const SwitchInfo*>(model.getDevice(device, false));
    // Zero stands for no management address and switches off the subnet comparison below.
    const std::uint32_t management = sw ? sw->managementLocation.getAddress().value() : 0;
    std::vector<std::string> out;
    if (lans.empty() && management == 0)
        return out;
    for (const AnInterfaceInfo* itf : model.getInterfaces()) {
        // Two addresses share a subnet when masking gives the same value: under a 24-bit mask,
        // hosts 5 and 9 of one network both reduce to that network's address. A zero mask would
        // match everything and a full mask only the identical address, so both are left out.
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

namespace {

constexpr int kPointToPoint = 5;
constexpr int kLan = 7;
constexpr int kWanCloud = 108;

// Linear search keeps the names in the order they were found, which a set would lose.
void AddOnce(std::vector<std::string>& out, const std::string& device, const std::string& name)
{
    if (!name.empty() && name != device && std::find(out.begin(), out.end(), name) == out.end())
        out.push_back(name);
}

// The devices that share a cloud of the kind with the device.
std::vector<std::string> CloudNeighbors(const GlobalNetworkInfo& model, const std::string& device, int kind)
{
    std::set<std::string> clouds;
    for (const AnInterfaceInfo* itf : model.getRouterInterfaces(device, false))
        for (const InterfaceConnection& c : itf->connections())
            if (c.isSet && c.kind == kind && !c.lanName.empty())
                clouds.insert(c.lanName);
    std::vector<std::string> out;
    if (clouds.empty())
        return out;
    for (const AnInterfaceInfo* itf : model.getInterfaces())
        for (const InterfaceConnection& c : itf->connections())
            if (c.isSet && c.kind == kind && clouds.count(c.lanName))
                if (const RouterInfo* r = model.getRouter(itf->getRouterNumber(), false))
                    AddOnce(out, device, r->name);
    return out;
}

// Any failure, from an unknown device to an unreadable file, gives empty text, which BgpNeighbors
// turns into an empty list.
std::string ConfigTextOf(const GlobalNetworkInfo& model, const std::string& device)
{
    const ConfDeviceInfo* record = model.getDevice(device, false);
    QXFileSystem* files = GetCurrBaselineFileSystem();
    if (!record || record->configFileName.empty() || !files)
        return {};
    std::string text;
    if (!platform::ReadFileText(files->GetConfigFilePath(record->configFileName, 0, true), text))
        return {};
    return text;
}

} // namespace

// Every source goes through AddOnce, so a router found both over IP and on a LAN appears once, at
// the place where it was first found.
std::vector<std::string> Neighbors(const GlobalNetworkInfo& model, const std::string& device, NeighborScope scope)
{
    std::vector<std::string> out;
    const auto addAll = [&](const std::vector<std::string>& names) {
        for (const std::string& name : names)
            AddOnce(out, device, name);
    };
    switch (scope) {
    case NeighborScope::All:
        addAll(IpNeighbors(model, device, {}));
        addAll(LanNeighbors(model, device));
        // An MPLS cloud's neighbours are the devices attached to it (its CEs).
        if (const MplsCloud* cloud = FindMplsCloud(device))
            addAll(cloud->devices);
        break;
    case NeighborScope::Lan: {
        // A switch stands on the LAN of its management address.
        const bool isSwitch = dynamic_cast<const SwitchInfo*>(model.getDevice(device, false)) != nullptr;
        // An unknown device gives a null cast and takes the cloud path, where it has no interfaces
        // and so no neighbours.
        addAll(isSwitch ? LanNeighbors(model, device) : CloudNeighbors(model, device, kLan));
        break;
    }
    case NeighborScope::Wan:
        for (const AnInterfaceInfo* itf : model.getRouterInterfaces(device, false))
            for (const InterfaceConnection& c : itf->connections()) {
                // Only these two kinds count as WAN here; other connections of the same interface
                // are passed over.
                if (!c.isSet || (c.kind != kPointToPoint && c.kind != kWanCloud))
                    continue;
                for (int end : c.endInterface) {
                    const AnInterfaceInfo* other = end >= 0 ? model.getInterface(end) : nullptr;
                    const RouterInfo* r = other && other != itf ? model.getRouter(other->getRouterNumber(), false)
                                                                : nullptr;
                    if (r)
                        AddOnce(out, device, r->name);
                }
            }
        // Adds devices that share a WAN cloud by name even when they are not listed as an end of
        // the device's own connections.
        addAll(CloudNeighbors(model, device, kWanCloud));
        if (const MplsCloud* cloud = FindMplsCloud(device))
            addAll(cloud->devices);
        break;
    case NeighborScope::Bgp:
        addAll(BgpNeighbors(model, device, ConfigTextOf(model, device)));
        break;
    }
    return out;
}

// Reads the text line by line and returns each peer address once, in the order of the
// configuration.
std::vector<std::uint32_t> BgpPeerAddresses(const std::string& configText)
{
    std::vector<std::uint32_t> out;
    std::istringstream lines(configText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, address, what;
        // Only the first three words count and leading blanks are skipped. A line such as
        // neighbor, address, remote-as, 65001 passes, while one with description as its third word
        // does not; the AS number is not read.
        if (!(words >> keyword >> address >> what) || keyword != "neighbor" || what != "remote-as")
            continue;
        const IpAddress peer(address);
        // The second word may be a peer group's name instead of an address, so it has to be
        // validated before its value is used.
        if (!IpAddress::isValidIpAddress(address) || peer.value() == 0)
            continue;
        if (std::find(out.begin(), out.end(), peer.value()) == out.end())
            out.push_back(peer.value());
    }
    return out;
}

std::vector<std::string> BgpNeighbors(const GlobalNetworkInfo& model, const std::string& device,
                                      const std::string& configText)
{
    std::vector<std::string> out;
    // Fetched once, because the list is scanned again for each peer. A peer whose address is on no
    // interface in the model adds nothing.
    const std::vector<AnInterfaceInfo*> interfaces = model.getInterfaces();
    for (const std::uint32_t peer : BgpPeerAddresses(configText))
        for (const AnInterfaceInfo* itf : interfaces)
            if (itf->getAddress() == peer)
                if (const RouterInfo* r = model.getRouter(itf->getRouterNumber(), false))
                    AddOnce(out, device, r->name);
    return out;
}

// The cloud belongs to the workspace's store; null means no workspace, an empty name or no such
// cloud.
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
        // Tells a router without neighbours from a device whose neighbours cannot be told: a
        // router with unconnected interfaces gives true and an empty list, a device without router
        // interfaces leaves the flag unset here.
        out.neighborsKnown = true;
        out.neighbors = IpNeighbors(*m_model, name, {});
    }
    return out;
}

} // namespace workspacemodel
