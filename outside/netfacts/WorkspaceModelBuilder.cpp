/*
 * Turns a folder of configuration files into devices of the network model and then joins them by
 * subnet. Each file goes from the parser to AddDevice, which picks a switch or router record and
 * fills in its ports or interfaces; a failure lands in the report and the next file follows.
 * BuildLans needs the complete set of devices, because it groups their addresses by network before
 * it writes connections. The functions keep no state of their own: everything lives in the model
 * and the report that the caller passes in.
 */
#include "outside/netfacts/WorkspaceModelBuilder.h"

#include "outside/basekit/DefaultBandwidth.h"
#include "outside/confparse/ConfigParser.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string StemOf(const std::string& fileName)
{
    const fs::path p(fileName);
    return p.stem().string();
}

bool IsVlanInterface(const std::string& name)
{
    // The size test asks for something after the prefix: "Vlan10" matches, a bare "Vlan" does not.
    return name.size() > 4 && (name.compare(0, 4, "Vlan") == 0 || name.compare(0, 4, "vlan") == 0);
}

std::string CommunityOf(const ParsedConfig& config, bool readWrite)
{
    // The first community with the wanted access wins; without one the text is empty.
    for (const ::SnmpCommunity& c : config.snmpCommunities)
        if (c.readWrite == readWrite)
            return c.name;
    return std::string();
}

// The port of an interface block; its bandwidth is the configuration's
// bandwidth statement (0 when there is none), its status up unless shut down.
std::unique_ptr<SwitchPort> MakePort(const ParsedInterface& itf)
{
    auto port = std::make_unique<SwitchPort>(itf.name);
    port->speed = itf.bandwidth;
    port->liveStatus = itf.shutdown ? 0 : 1;
    port->status = itf.shutdown ? "down" : "up";
    // An integer division, so 100000 becomes "100". Without a bandwidth statement the text stays
    // as the constructor left it.
    if (itf.bandwidth > 0)
        port->speedText = std::to_string(itf.bandwidth / 1000);   // Mbit/s, as the port keeps it
    return port;
}

} // namespace

bool WorkspaceModelBuilder::BuildFromFolder(const std::string& configFolder, GlobalNetworkInfo& model,
                                            WorkspaceBuildReport& report)
{
    // True means that the folder was read, even if every file in it failed; the report tells the
    // two apart.
    if (!ReadFolder(configFolder, model, report))
        return false;
    BuildLans(model);
    return true;
}

bool WorkspaceModelBuilder::ReadFolder(const std::string& configFolder, GlobalNetworkInfo& model,
                                       WorkspaceBuildReport& report)
{
    std::error_code ec;
    if (!fs::is_directory(configFolder, ec))
        return false;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(configFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // An error from this test only skips the entry: the increment that follows resets ec.
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        if (it->path().extension() == kConfigExtension)
            files.push_back(it->path());
        else if (it->path().extension() != kSwitchRecordExtension && name[0] != '.')
            report.unread.push_back(name);   // hidden files are the writers' temporaries
    }
    // Reached with an error only when the listing could not be opened or advanced. No device has
    // been added yet, so the model is untouched.
    if (ec)
        return false;
    // Directory order is unspecified. Sorting makes the device order repeatable and decides which
    // of two files with the same host name wins: the first by path, while the other becomes a
    // failure.
    std::sort(files.begin(), files.end());
    std::sort(report.unread.begin(), report.unread.end());

    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        ParsedConfig config;
        std::string error;
        if (!ConfigParser::ParseFile(file.string(), config, error)) {
            report.failures.push_back({name, error});
            continue;
        }
        if (!AddDevice(config, name, model, error)) {
            report.failures.push_back({name, error});
            continue;
        }
        ++report.devices;
    }
    return true;
}

bool WorkspaceModelBuilder::AddDevice(const ParsedConfig& config, const std::string& fileName,
                                      GlobalNetworkInfo& model, std::string& error)
{
    // A file "r1.config" without a host name gives the device "r1".
    const std::string name = config.hostname.empty() ? StemOf(fileName) : config.hostname;
    if (name.empty()) {
        error = "the configuration names no device";
        return false;
    }
    // Tested before anything is added, so that a refused file leaves the model unchanged.
    if (model.getDevice(name, false)) {
        error = "a device named \"" + name + "\" is already in the workspace";
        return false;
    }

    ConfDeviceInfo* device = nullptr;
    if (config.kind == DeviceKind::L2Switch) {
        SwitchInfo* sw = model.addSwitch(name);
        if (!sw) {
            error = "the device \"" + name + "\" cannot be added";
            return false;
        }
        bool managed = false;
        for (const ParsedInterface& itf : config.interfaces) {
            if (IsVlanInterface(itf.name)) {
                // The first VLAN interface that has an address and is not shut down gives the
                // management address; later ones are ignored. No VLAN interface becomes a port,
                // whether it is used here or not.
                if (!managed && itf.hasAddress() && !itf.shutdown) {
                    sw->setManagementIP(itf.address.getAddress().textForm(), itf.address.getMask().textForm());
                    managed = true;
                }
                continue;
            }
            // The switch takes the raw pointer over only when addSwitchPort returns true.
            // Releasing it earlier would leak a refused port, and not releasing it after success
            // would free it twice.
            auto port = MakePort(itf);
            // A second block of the same name adds nothing.
            if (sw->addSwitchPort(port.get(), false, nullptr))
                port.release();
        }
        sw->clearFlags();   // as read from the configuration: nothing changed yet
        device = sw;
    } else {
        // A layer-3 switch starts as a plain router here, because the constructor knows only
        // router and firewall; its own type is set after the interfaces.
        const int code = config.kind == DeviceKind::Firewall ? DeviceTypeCode::kFirewall : DeviceTypeCode::kRouter;
        RouterInfo* router = model.addRouter(name, code);
        if (!router) {
            error = "the device \"" + name + "\" cannot be added";
            return false;
        }
        for (const ParsedInterface& itf : config.interfaces) {
            // Switch ports of a layer-3 switch carry no address of their own.
            if (config.kind == DeviceKind::L3Switch && !itf.hasAddress() && itf.mode != SwitchportMode::None) {
                router->addSwitchPort(MakePort(itf));
                continue;
            }
            // Added through the model and not directly to the router, since the model hands out
            // the interface number that BuildLans writes into point-to-point links.
            AnInterfaceInfo* added = model.addInterface(*router, itf.name);
            if (!added)
                continue;
            if (itf.hasAddress())
                added->setAddress(itf.address.getAddress().value(), itf.address.getMask().value());
            // The routing figure is the configuration's bandwidth statement,
            // else what the kind of interface has: the path graph divides by
            // it. The store's figure stays what the file says.
            added->setBandwidth(itf.bandwidth);
            added->setRoutingBandwidth(itf.bandwidth > 0 ? itf.bandwidth
                                                         : DefaultBandwidth::GetDefaultBandwidth(itf.name));
            added->setUp(!itf.shutdown);
        }
        // Must come before the sub type is filled in below, which copies the main type.
        if (config.kind == DeviceKind::L3Switch)
            router->setDeviceType(kLayer3SwitchType);
        device = router;
    }
    device->configFileName = fileName;
    // The main type's own sub type until a finer one is known.
    if (device->subType == 0)
        device->subType = device->getMainType();
    device->confSnmpRO = CommunityOf(config, false);
    device->confSnmpRW = CommunityOf(config, true);
    return true;
}

void WorkspaceModelBuilder::BuildLans(GlobalNetworkInfo& model)
{
    // (network, mask) -> the router interfaces and end hosts in it, in model order.
    struct Subnet {
        std::vector<AnInterfaceInfo*> interfaces;
        std::vector<EndhostServer*> hosts;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, Subnet> subnets;
    for (AnInterfaceInfo* itf : model.getInterfaces()) {
        if (itf->getAddress() == 0 || itf->getMask() == 0xFFFFFFFFu || !itf->isUp())
            continue;
        std::vector<AnInterfaceInfo*>& members = subnets[{itf->getAddress() & itf->getMask(), itf->getMask()}].interfaces;
        // Without this test, a router with two interfaces in one /30 would count as two members
        // below and be linked to itself.
        const bool deviceIn = std::any_of(members.begin(), members.end(), [itf](const AnInterfaceInfo* m) {
            return m->getRouterNumber() == itf->getRouterNumber();
        });
        if (!deviceIn)
            members.push_back(itf);
    }
    for (ConfDeviceInfo* device : model.getDevices(DeviceTypeCode::kEndHostMainType, 0)) {
        auto* host = dynamic_cast<EndhostServer*>(device);
        if (!host)
            continue;
        for (const EndhostInterface& itf : host->getInterfaces()) {
            if (itf.address == 0 || itf.mask == 0 || itf.mask == 0xFFFFFFFFu)
                continue;
            // A host with several interfaces in one subnet is listed once, so it connects to that
            // LAN once.
            std::vector<EndhostServer*>& hosts = subnets[{itf.address & itf.mask, itf.mask}].hosts;
            if (std::find(hosts.begin(), hosts.end(), host) == hosts.end())
                hosts.push_back(host);
        }
    }
    for (auto& [key, members] : subnets) {
        const auto [network, mask] = key;
        const int length = IpAddress::getMaskLength(mask);
        // An end host reaches the graph through LANs only, so a subnet it
        // shares is a LAN whatever its size.
        if (length >= 30 && members.interfaces.size() == 2 && members.hosts.empty()) {
            // Both interfaces get the same record, so a reader finds the far end by comparing its
            // own number with the two entries. Entry 0 is the interface that comes first in model
            // order.
            InterfaceConnection link;
            link.kind = 5;
            link.endInterface[0] = members.interfaces[0]->getNumber();
            link.endInterface[1] = members.interfaces[1]->getNumber();
            members.interfaces[0]->connections().push_back(link);
            members.interfaces[1]->connections().push_back(link);
            model.markChanged();
            continue;
        }
        const std::string lanName = "LAN " + IpAddress(network).textForm() + "/" + std::to_string(length);
        // Null when the name is already taken; the subnet's members then get no connection.
        LanInfo* lan = model.addLan(lanName, 7);
        if (!lan)
            continue;
        lan->networkAddress = network;
        for (AnInterfaceInfo* itf : members.interfaces) {
            InterfaceConnection c;
            c.kind = 7;
            c.lanName = lanName;
            itf->connections().push_back(c);
        }
        for (EndhostServer* host : members.hosts)
            host->addConnectedLan(lanName);
        // The connections and the network address were written through pointers, which the model
        // does not see, so the change has to be reported for its revision to move on.
        model.markChanged();
    }
}
