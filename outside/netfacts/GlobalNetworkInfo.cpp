#include "outside/netfacts/GlobalNetworkInfo.h"

#include <atomic>

namespace {
std::atomic<GlobalNetworkInfo*> g_current{nullptr};
}

GlobalNetworkInfo* GlobalNetworkInfo::instance() { return g_current.load(); }
void GlobalNetworkInfo::setInstance(GlobalNetworkInfo* model) { g_current.store(model); }

GlobalNetworkInfo::GlobalNetworkInfo() = default;

GlobalNetworkInfo::~GlobalNetworkInfo()
{
    GlobalNetworkInfo* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

bool GlobalNetworkInfo::nameFree(const std::string& name) const
{
    return !name.empty() && m_byName.find(name) == m_byName.end();
}

RouterInfo* GlobalNetworkInfo::addRouter(const std::string& name, int typeCode)
{
    ++m_revision;
    if (!nameFree(name))
        return nullptr;
    auto r = std::make_unique<RouterInfo>(name, m_nextRouterNumber++, typeCode);
    RouterInfo* p = r.get();
    m_byName[name] = p;
    m_devices.push_back(std::move(r));
    return p;
}

SwitchInfo* GlobalNetworkInfo::addSwitch(const std::string& name)
{
    ++m_revision;
    if (!nameFree(name))
        return nullptr;
    auto s = std::make_unique<SwitchInfo>(name, false);
    SwitchInfo* p = s.get();
    m_byName[name] = p;
    m_devices.push_back(std::move(s));
    return p;
}

EndhostServer* GlobalNetworkInfo::addEndhost(const std::string& name)
{
    ++m_revision;
    if (!nameFree(name))
        return nullptr;
    auto e = std::make_unique<EndhostServer>(name);
    EndhostServer* p = e.get();
    m_byName[name] = p;
    m_devices.push_back(std::move(e));
    return p;
}

LanInfo* GlobalNetworkInfo::addLan(const std::string& name, int kind)
{
    ++m_revision;
    if (name.empty())
        return nullptr;
    auto l = std::make_unique<LanInfo>();
    l->name = name;
    l->kind = kind;
    m_lans.push_back(std::move(l));
    return m_lans.back().get();
}

AnInterfaceInfo* GlobalNetworkInfo::addInterface(RouterInfo& router, const std::string& name)
{
    ++m_revision;
    const int number = m_nextInterfaceNumber++;
    AnInterfaceInfo* itf = router.addInterface(std::make_unique<AnInterfaceInfo>(number, name, router.getNumber()));
    m_byNumber[number] = itf;
    return itf;
}

std::vector<ConfDeviceInfo*> GlobalNetworkInfo::getDevices(int mainType, int) const
{
    std::vector<ConfDeviceInfo*> out;
    for (const auto& d : m_devices)
        if (mainType == 0 || d->getMainType() == mainType)
            out.push_back(d.get());
    return out;
}

ConfDeviceInfo* GlobalNetworkInfo::getDevice(const std::string& name, bool) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

std::vector<RouterInfo*> GlobalNetworkInfo::getRouters(int) const
{
    std::vector<RouterInfo*> out;
    for (const auto& d : m_devices)
        if (auto* r = dynamic_cast<RouterInfo*>(d.get()))
            out.push_back(r);
    return out;
}

std::vector<LanInfo*> GlobalNetworkInfo::getLans() const
{
    std::vector<LanInfo*> out;
    for (const auto& l : m_lans)
        out.push_back(l.get());
    return out;
}

RouterInfo* GlobalNetworkInfo::getRouter(int routerNumber, bool) const
{
    for (const auto& d : m_devices)
        if (auto* r = dynamic_cast<RouterInfo*>(d.get()); r && r->getNumber() == routerNumber)
            return r;
    return nullptr;
}

std::vector<AnInterfaceInfo*> GlobalNetworkInfo::getInterfaces() const
{
    std::vector<AnInterfaceInfo*> out;
    for (RouterInfo* r : getRouters(0))
        for (const auto& i : r->getInterfaces())
            if (i)
                out.push_back(i.get());
    return out;
}

AnInterfaceInfo* GlobalNetworkInfo::getInterface(int number) const
{
    const auto it = m_byNumber.find(number);
    return it == m_byNumber.end() ? nullptr : it->second;
}

AnInterfaceInfo* GlobalNetworkInfo::getInterface(const std::string& address) const
{
    for (AnInterfaceInfo* i : getInterfaces())
        if (i->getAddress() != 0 && i->getPrimaryIp() == address)
            return i;
    return nullptr;
}

AnInterfaceInfo* GlobalNetworkInfo::getInterface(const std::string& host, const std::string& name, bool) const
{
    auto* r = dynamic_cast<RouterInfo*>(getDevice(host, false));
    return r ? r->getInterface(name) : nullptr;
}

SwitchPort* GlobalNetworkInfo::getSwitchPort(const std::string& host, const std::string& name) const
{
    ConfDeviceInfo* d = getDevice(host, false);
    if (!d)
        return nullptr;
    if (auto* s = dynamic_cast<SwitchInfo*>(d))
        return s->getSwitchPort(name);
    if (auto* r = dynamic_cast<RouterInfo*>(d))
        return r->getSwitchPort(name);
    return nullptr;
}

std::vector<AnInterfaceInfo*> GlobalNetworkInfo::getRouterInterfaces(const std::string& host, bool) const
{
    std::vector<AnInterfaceInfo*> out;
    if (auto* r = dynamic_cast<RouterInfo*>(getDevice(host, false)))
        for (const auto& i : r->getInterfaces())
            if (i)
                out.push_back(i.get());
    return out;
}

std::string GlobalNetworkInfo::getManageAddress(const SwitchInfo& sw)
{
    const IpAddress& address = sw.managementLocation.getAddress();
    return address.value() != 0 ? address.textForm() : std::string();
}

std::string GlobalNetworkInfo::getManageMask(const SwitchInfo& sw)
{
    return sw.managementLocation.getAddress().value() != 0 ? sw.getManagementIpMask() : std::string();
}

void GlobalNetworkInfo::setInStore(const DeviceInfo& device, bool on)
{
    if (on)
        m_inStore.insert(&device);
    else
        m_inStore.erase(&device);
}

bool GlobalNetworkInfo::renameDevice(const std::string& oldName, const std::string& newName)
{
    const auto it = m_byName.find(oldName);
    if (it == m_byName.end() || !nameFree(newName))
        return false;
    ConfDeviceInfo* device = it->second;
    m_byName.erase(it);
    // A switch and a router hand the name on to their ports.
    if (auto* sw = dynamic_cast<SwitchInfo*>(device)) {
        sw->setName(newName);
    } else {
        device->name = newName;
        if (auto* r = dynamic_cast<RouterInfo*>(device))
            for (const auto& p : r->getSwitchPorts())
                if (p)
                    p->switchName = newName;
    }
    m_byName[newName] = device;
    markChanged();
    return true;
}
