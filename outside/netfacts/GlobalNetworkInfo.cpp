/*
 * Builds and queries the network model. Routers and end hosts are owned here, while switches and
 * the layer-2 parts of other devices are owned by the Switchfacts object; m_devices keeps the
 * devices in order and m_byName finds them by name, whoever owns them. A layer-2 part is in
 * neither index and is reached through Switchfacts under its device's name. Renaming, attaching
 * and adopting must therefore keep these places in step. When a model is rebuilt, takeOverFrom
 * moves switch records and layer-2 parts over from the earlier one.
 */
#include "outside/netfacts/GlobalNetworkInfo.h"

#include <algorithm>
#include <atomic>

#include "switchfacts/DeviceSetting.h"
#include "switchfacts/Switchfacts.h"

namespace {
std::atomic<GlobalNetworkInfo*> g_current{nullptr};
}

GlobalNetworkInfo* GlobalNetworkInfo::instance() { return g_current.load(); }
void GlobalNetworkInfo::setInstance(GlobalNetworkInfo* model) { g_current.store(model); }

GlobalNetworkInfo::GlobalNetworkInfo() : m_switchfacts(std::make_unique<Switchfacts>()) {}

GlobalNetworkInfo::~GlobalNetworkInfo()
{
    // The pointer is cleared only if this model is still the current one, so destroying an old
    // model leaves its successor in place. The local copy is needed because a failed exchange
    // writes the current value into it.
    GlobalNetworkInfo* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

bool GlobalNetworkInfo::nameFree(const std::string& name) const
{
    // Routers, switches and end hosts share one name space, so a router cannot take the name of an
    // end host.
    return !name.empty() && m_byName.find(name) == m_byName.end();
}

void GlobalNetworkInfo::adopt(std::unique_ptr<ConfDeviceInfo> device)
{
    // The raw pointers are taken before the move, which leaves device null. Switches do not come
    // through here, since m_owned would then be a second owner.
    m_byName[device->name] = device.get();
    m_devices.push_back(device.get());
    m_owned.push_back(std::move(device));
}

RouterInfo* GlobalNetworkInfo::addRouter(const std::string& name, int typeCode)
{
    // The revision rises even when the name is then refused.
    ++m_revision;
    if (!nameFree(name))
        return nullptr;
    // The number is drawn after the name check, so a refused router uses none up.
    auto r = std::make_unique<RouterInfo>(name, m_nextRouterNumber++, typeCode);
    RouterInfo* p = r.get();
    adopt(std::move(r));
    return p;
}

SwitchInfo* GlobalNetworkInfo::addSwitch(const std::string& name)
{
    ++m_revision;
    if (!nameFree(name))
        return nullptr;
    // The layer-2 model can hold a part under this name that m_byName does not list, so it is
    // asked as well.
    if (m_switchfacts->getDevice(name, false))
        return nullptr;
    auto s = std::make_unique<SwitchInfo>(name, false);
    // Built whole from the workspace: a look-up loads nothing into it.
    s->loaded = true;
    // The unique_ptr keeps ownership during the call: a refused switch is freed on return, and
    // only an accepted one is released.
    if (!m_switchfacts->addSwitch(s.get(), false, false, false))
        return nullptr;
    SwitchInfo* p = s.release();   // the layer-2 model owns it
    m_byName[name] = p;
    m_devices.push_back(p);
    return p;
}

EndhostServer* GlobalNetworkInfo::addEndhost(const std::string& name)
{
    ++m_revision;
    if (!nameFree(name))
        return nullptr;
    auto e = std::make_unique<EndhostServer>(name);
    EndhostServer* p = e.get();
    adopt(std::move(e));
    return p;
}

LanInfo* GlobalNetworkInfo::addLan(const std::string& name, int kind)
{
    ++m_revision;
    // LAN names are not checked for duplicates: two calls with one name make two LANs.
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
    // Interface numbers run across all routers of the model, so m_byNumber needs no router number
    // in its key.
    const int number = m_nextInterfaceNumber++;
    AnInterfaceInfo* itf = router.addInterface(std::make_unique<AnInterfaceInfo>(number, name, router.getNumber()));
    m_byNumber[number] = itf;
    return itf;
}

std::vector<ConfDeviceInfo*> GlobalNetworkInfo::getDevices(int mainType, int) const
{
    std::vector<ConfDeviceInfo*> out;
    // Main type 0 selects every device; otherwise the type must match exactly.
    for (ConfDeviceInfo* d : m_devices)
        if (mainType == 0 || d->getMainType() == mainType)
            out.push_back(d);
    return out;
}

ConfDeviceInfo* GlobalNetworkInfo::getDevice(const std::string& name, bool) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

DeviceSetting* GlobalNetworkInfo::getDeviceSetting(const std::string& name) const
{
    ConfDeviceInfo* device = getDevice(name, false);
    return device ? device->getDeviceSetting(nullptr) : nullptr;
}

std::vector<SwitchInfo*> GlobalNetworkInfo::getSwitchRecords() const
{
    std::vector<SwitchInfo*> out;
    for (ConfDeviceInfo* d : m_devices) {
        // Yields one record at most per device: the switch itself, or the layer-2 part of another
        // kind of device. A device without such a part is left out.
        if (d->isSwitchInfo())
            out.push_back(static_cast<SwitchInfo*>(d));
        else if (SwitchInfo* part = m_switchfacts->getOriginalSwitch(d->name))
            out.push_back(part);
    }
    return out;
}

std::vector<RouterInfo*> GlobalNetworkInfo::getRouters(int) const
{
    std::vector<RouterInfo*> out;
    for (ConfDeviceInfo* d : m_devices)
        if (auto* r = dynamic_cast<RouterInfo*>(d))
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
    for (ConfDeviceInfo* d : m_devices)
        if (auto* r = dynamic_cast<RouterInfo*>(d); r && r->getNumber() == routerNumber)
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

ConfDeviceInfo* GlobalNetworkInfo::getDeviceByAddress(const std::string& address) const
{
    // Router interfaces come first: if a router and an end host hold the same address, the router
    // is returned.
    if (const AnInterfaceInfo* itf = getInterface(address))
        if (RouterInfo* router = getRouter(itf->getRouterNumber(), false))
            return router;
    for (ConfDeviceInfo* d : m_devices)
        if (const auto* host = dynamic_cast<const EndhostServer*>(d); host && host->getInterface(address))
            return d;
    return nullptr;
}

AnInterfaceInfo* GlobalNetworkInfo::getInterface(const std::string& host, const std::string& name, bool) const
{
    // dynamic_cast passes null through, so an unknown host and a device that is no router both
    // give null.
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
    // The mask depends on the address, not on its own value, so both texts are empty when the
    // switch has no management address.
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
    // The checks come before any change, so a refused rename leaves the indexes intact. The old
    // name counts as taken, so renaming a device to its own name returns false.
    if (it == m_byName.end() || !nameFree(newName))
        return false;
    ConfDeviceInfo* device = it->second;
    if (m_switchfacts->getDevice(newName, false))
        return false;   // the layer-2 part of another device
    m_byName.erase(it);
    // A switch and a router hand the name on to their ports; a generic
    // device's layer-2 part goes with it.
    m_switchfacts->renameDevice(oldName, newName);
    if (!device->isSwitchInfo()) {
        device->name = newName;
        if (auto* r = dynamic_cast<RouterInfo*>(device))
            for (const auto& p : r->getSwitchPorts())
                if (p)
                    p->switchName = newName;
    }
    // The index is keyed by name, so the entry is erased and inserted anew; the device keeps its
    // place in m_devices.
    m_byName[newName] = device;
    markChanged();
    return true;
}

SwitchInfo* GlobalNetworkInfo::attachLayer2Part(std::unique_ptr<SwitchInfo> part)
{
    if (!part)
        return nullptr;
    ConfDeviceInfo* device = getDevice(part->name, false);
    // Only a router or an end host can be given a part; a switch is its own layer-2 record and is
    // replaced through adoptSwitchRecord.
    if (!device || device->isSwitchInfo())
        return nullptr;
    // The part it had goes from the model, not from the tables: what the new
    // part writes replaces its rows.
    delete m_switchfacts->releaseSwitch(part->name);
    // The device's configuration state is copied over, so that the part and its device agree on
    // it.
    part->isConfigured = device->isConfigured;
    part->configFileName = device->configFileName;
    part->loaded = true;
    if (!m_switchfacts->addSwitch(part.get(), false, false, false))
        return nullptr;
    markChanged();
    return part.release();   // the layer-2 model owns it
}

SwitchInfo* GlobalNetworkInfo::adoptSwitchRecord(std::unique_ptr<SwitchInfo> record)
{
    ConfDeviceInfo* device = record ? getDevice(record->name, false) : nullptr;
    // The record must replace a different switch of the same name. If it were already the model's
    // own, the delete below would destroy the record being kept.
    if (!device || !device->isSwitchInfo() || device == record.get())
        return nullptr;
    auto* built = static_cast<SwitchInfo*>(device);
    // The record takes what the configuration says now; its user's edits stay.
    record->mergeSwitch(built, true, false);
    record->isConfigured = built->isConfigured;
    record->configFileName = built->configFileName;
    record->loaded = true;
    // The merge and the copies above read from built, so it can go only now. It must leave before
    // kept is added, because both have the same name.
    delete m_switchfacts->releaseSwitch(built->name);
    SwitchInfo* kept = record.release();   // the layer-2 model owns it
    m_switchfacts->addSwitch(kept, false, false, false);
    m_byName[kept->name] = kept;
    // From here the old pointer is only compared, not followed. Replacing it in place keeps the
    // device order.
    std::replace(m_devices.begin(), m_devices.end(), device, static_cast<ConfDeviceInfo*>(kept));
    markChanged();
    return kept;
}

void GlobalNetworkInfo::takeOverFrom(GlobalNetworkInfo& before)
{
    // Taking over from itself would release the model's own records.
    if (&before == this)
        return;
    // The parts are collected before the loop below takes switches out of the earlier model. A
    // part qualifies when it belongs to a device other than itself and this model has a device of
    // that name that is no switch.
    std::vector<SwitchInfo*> parts;
    for (SwitchInfo* sw : before.getSwitchRecords()) {
        ConfDeviceInfo* owner = before.getDevice(sw->name, false);
        ConfDeviceInfo* now = getDevice(sw->name, false);
        if (owner != sw && now && !now->isSwitchInfo())
            parts.push_back(sw);
    }
    // The loop walks a copy because adoptSwitchRecord changes entries of m_devices.
    for (ConfDeviceInfo* device : std::vector<ConfDeviceInfo*>(m_devices)) {
        ConfDeviceInfo* old = before.getDevice(device->name, false);
        // A name that changed kind, such as a switch that is now a router, takes nothing over in
        // this loop.
        if (!old || old->isSwitchInfo() != device->isSwitchInfo())
            continue;
        if (!device->isSwitchInfo()) {
            device->shareSettingWith(*old);
            continue;
        }
        // The earlier model must forget the record in all three places, since this model may free
        // it. Here kept holds the record alive while its name is still read.
        std::unique_ptr<SwitchInfo> kept(before.m_switchfacts->releaseSwitch(old->name));
        before.m_byName.erase(old->name);
        before.m_devices.erase(std::remove(before.m_devices.begin(), before.m_devices.end(), old),
                               before.m_devices.end());
        adoptSwitchRecord(std::move(kept));
    }
    for (SwitchInfo* part : parts) {
        // Once released, the part has no owner until addSwitch accepts it, so a refused part is
        // deleted here.
        before.m_switchfacts->releaseSwitch(part->name);
        if (!m_switchfacts->addSwitch(part, false, false, false))
            delete part;
    }
}
