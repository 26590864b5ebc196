#include "outside/basekit/QXDeviceFactory.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace {
// Any thread may make the first one.
std::mutex g_currentLock;

std::unique_ptr<QXDeviceFactory>& Current()
{
    static std::unique_ptr<QXDeviceFactory> factory;
    return factory;
}

using Actions = std::uint64_t;

constexpr Actions Allow(std::initializer_list<int> actions)
{
    Actions bits = 0;
    for (const int a : actions)
        bits |= Actions(1) << a;
    return bits;
}

using F = QXDeviceFactory;

constexpr Actions kTools =
    Allow({F::kExternalTools, F::kExternalTools + 1, F::kExternalTools + 2, F::kLastExternalTool});
constexpr Actions kLive = Allow({F::kTelnetSsh, F::kPing, F::kTraceroute, F::kDeviceSettings});
// What a device with a configuration of its own in the workspace offers.
constexpr Actions kConfigured =
    Allow({F::kRemoveFromWorkspace, F::kConfigurationFile, F::kLiveConfiguration, F::kDesignReader,
           F::kDeviceGroups}) |
    kLive | kTools;

constexpr Actions kLayer3 = kConfigured | Allow({F::kExtendNeighbors, F::kExtendLanNeighbors, F::kExtendWanNeighbors,
                                                 F::kExtendBgpNeighbors, F::kExtendToDeviceGroup, F::kRoutingTable});
// A layer-2 switch is on LANs only and keeps no routes.
constexpr Actions kSwitch = kConfigured | Allow({F::kExtendNeighbors, F::kExtendLanNeighbors, F::kExtendToDeviceGroup});
// An end host is reached and looked at, not managed: the workspace keeps no
// configuration of it.
constexpr Actions kEndHost = Allow({F::kExtendNeighbors, F::kExtendLanNeighbors, F::kPing, F::kTraceroute}) | kTools;
// A generic device is described by hand: its sheet is modified; it has a
// configuration text but no design, and its removal comes with its main type.
constexpr Actions kGeneric = Allow({F::kExtendNeighbors, F::kConfigurationFile, F::kDeviceGroups, F::kModifyDevice}) |
                             kLive | kTools;
// A device known only by its IP address answers ping and traceroute.
constexpr Actions kUnknown = Allow({F::kPing, F::kTraceroute});

struct ActionRow {
    int type; // main type, or a type that is not registered
    Actions actions;
};

// Types without a row (hubs, clouds, LAN and WAN segments, VLANs, phones,
// switch ports) offer no device action: their menus are their own.
constexpr ActionRow kActionTable[] = {
    {1000, kLayer3},  // router
    {1001, kLayer3},  // layer-3 switch
    {1002, kLayer3},  // firewall
    {1030, kLayer3},  // layer-3 device that other libraries name
    {1009, kSwitch},  // layer-2 switch
    {1004, kEndHost}, // end system
    {1021, kGeneric}, // generic device
    {1036, kUnknown}, // IP-address object
};
} // namespace

QXDeviceFactory* QXDeviceFactory::Instance()
{
    std::lock_guard<std::mutex> guard(g_currentLock);
    std::unique_ptr<QXDeviceFactory>& factory = Current();
    if (!factory)
        factory = std::make_unique<QXDeviceFactory>();
    return factory.get();
}

void QXDeviceFactory::Destory()
{
    std::unique_ptr<QXDeviceFactory> gone;
    std::lock_guard<std::mutex> guard(g_currentLock);
    gone = std::move(Current());
}

QXDeviceFactory::QXDeviceFactory()
{
    static const struct {
        int type;
        const char* name;
    } mainTypes[] = {
        {0, "Hub"},
        {1000, "Layer-3 Device"},
        {1001, "Layer-3 Device"},
        {1002, "Layer-3 Device"},
        {1004, "End System"},
        {1009, "Switch"},
        {1021, "Device"},
        {1024, "Device"},
        {1027, "Device"},
        {1028, "Device"},
        {1033, "VLAN"},
        {1034, "Device"},
    };
    for (const auto& t : mainTypes)
        m_types[t.type] = std::make_unique<QXDevice>(t.type, t.type, t.name);
}

bool QXDeviceFactory::RegisterType(int subType, int mainType, const std::string& typeName)
{
    if (subType < 0)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    // Records keep the pointer CreateDevice gave them: a sub type that is
    // registered again keeps its object and takes the new values.
    std::unique_ptr<QXDevice>& slot = m_types[subType];
    if (slot)
        *slot = QXDevice(subType, mainType, typeName);
    else
        slot = std::make_unique<QXDevice>(subType, mainType, typeName);
    return true;
}

int QXDeviceFactory::GetMainType(int subType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? -1 : it->second->GetMainType();
}

std::vector<int> QXDeviceFactory::GetSubTypes(int mainType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<int> out;
    for (const auto& [sub, dev] : m_types)
        if (dev->GetMainType() == mainType)
            out.push_back(sub);
    return out;
}

std::string QXDeviceFactory::GetSubTypeName(int subType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? std::string() : it->second->GetTypeName();
}

QXDevice* QXDeviceFactory::CreateDevice(int subType)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? nullptr : it->second.get();
}

std::vector<QXDevice*> QXDeviceFactory::GetRegisters(int mainType)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<QXDevice*> out;
    for (const auto& [sub, dev] : m_types)
        if (dev->GetMainType() == mainType)
            out.push_back(dev.get());
    return out;
}

int QXDeviceFactory::GetTypeCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_types.size());
}

int QXDeviceFactory::GetDeviceTypeByIndex(int index) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (index < 0 || index >= static_cast<int>(m_types.size()))
        return -1;
    auto it = m_types.begin();
    std::advance(it, index);
    return it->first;
}

int QXDeviceFactory::GetImageIndex(int subType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? -1 : static_cast<int>(std::distance(m_types.begin(), it));
}

bool QXDeviceFactory::IsValidAction(int subType, int action) const
{
    if (action < 0 || action >= 64)
        return false;
    const int main = GetMainType(subType);
    const int row = main >= 0 ? main : subType;
    for (const ActionRow& r : kActionTable)
        if (r.type == row)
            return (r.actions >> action) & 1u;
    return false;
}
