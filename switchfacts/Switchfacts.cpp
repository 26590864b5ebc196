/*
 * Keeps six maps over one set of heap objects: devicesById decides what gets deleted, and the
 * other maps are further views of the same devices and of the switches' ports. Adding, removing
 * and renaming therefore change several maps in one go, and an entry is mostly erased only after
 * checking that it still points to the object at hand. A switch reports port and address changes
 * through its model pointer, which is set when it is added and cleared when it is released.
 * Look-ups that need details pass through loaded(), which reads a switch of main type 1009 from
 * the access entry's file system.
 */
#include "switchfacts/Switchfacts.h"

#include "outside/basekit/StlHelper.h"
#include "platform/core/TextHelpers.h"
#include "switchfacts/AdaptL3AccessEntry.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/HubInfo.h"
#include "switchfacts/IdManager.h"
#include "switchfacts/SwitchInfo.h"

Switchfacts::Switchfacts() = default;

// Deletes the devices still held; a switch handed out by releaseSwitch is no longer among them.
Switchfacts::~Switchfacts()
{
    Cleanup();
}

// The maps are emptied and the devices moved to a local map before the first delete, so nothing
// can find a half-deleted device through the model.
bool Switchfacts::Cleanup()
{
    portsById.clear();
    std::map<int, DeviceInfo*> owned;
    owned.swap(devicesById);
    devicesByName.clear();
    switchesByName.clear();
    switchesById.clear();
    switchesByAddress.clear();
    // A switch with a model takes its ports out of that model as it is destroyed. The port table
    // is already empty here, so the link is cut first.
    for (auto& [id, device] : owned) {
        if (device->isSwitchInfo())
            static_cast<SwitchInfo*>(device)->model = nullptr;
        delete device;
    }
    return true;
}

// --- index upkeep, called by the switches ---

void Switchfacts::portAdded(SwitchInfo*, SwitchPort* port)
{
    indexPort(port);
}

// When two ports carry the same id, the one indexed last holds the entry. That is why removals
// compare the pointer and not just the id.
void Switchfacts::indexPort(SwitchPort* port)
{
    // New ports mostly take the highest id yet: the end is tried first.
    portsById.insert_or_assign(portsById.end(), port->portId, port);
}

void Switchfacts::portRemoved(SwitchPort* port)
{
    const auto it = portsById.find(port->portId);
    if (it != portsById.end() && it->second == port)
        portsById.erase(it);
}

// Walks the whole map by value, since the key may no longer match the switch's current address.
// The iterator is taken from erase() because the erased one is invalid.
void Switchfacts::eraseAddressOf(SwitchInfo* sw)
{
    for (auto it = switchesByAddress.begin(); it != switchesByAddress.end();) {
        if (it->second == sw)
            it = switchesByAddress.erase(it);
        else
            ++it;
    }
}

void Switchfacts::addressChanged(SwitchInfo* sw, const IpAddress& oldAddress)
{
    const auto it = switchesByAddress.find(oldAddress);
    if (it != switchesByAddress.end() && it->second == sw)
        switchesByAddress.erase(it);
    const IpAddress now = sw->managementLocation.getAddress();
    // An address that another switch has already keeps its entry.
    if (!now.isZero())
        switchesByAddress.emplace(now, sw);
}

// Null passes through, and a switch of another main type is returned as it is. Without an access
// entry, load gets a null file system. The same pointer comes back whatever load did, so callers
// can wrap a look-up in this call.
SwitchInfo* Switchfacts::loaded(SwitchInfo* sw)
{
    if (sw && sw->getMainType() == 1009)
        sw->load(accessEntry ? accessEntry->getFileSystem() : nullptr, this, nullptr);
    return sw;
}

// --- files ---

int Switchfacts::loadFromFiles(QXFileSystem* fileSystem)
{
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    return access->LoadSwitchfacts(fileSystem, this) + access->LoadSwitchfacts(fileSystem, this, true, true);
}

bool Switchfacts::saveToFiles(QXFileSystem* fileSystem)
{
    // One failed file does not stop the loop; the remaining switches are still saved and the
    // failure shows in the result.
    bool all = true;
    for (auto& [n, sw] : switchesByName) {
        if (sw->isGenericDevice())
            sw->saveNonCiscoToFile(fileSystem);
        else if (!sw->saveConfigFileParsed(fileSystem))
            all = false;
    }
    return all;
}

// --- adding and removing ---

bool Switchfacts::addSwitch(SwitchInfo* sw, bool save, bool merge, bool markPorts)
{
    // Each false result comes before the model has stored anything, so the caller still owns the
    // switch.
    if (!sw || sw->name.empty())
        return false;
    const auto found = switchesByName.find(sw->name);
    if (found == switchesByName.end()) {
        if (devicesByName.count(sw->name))
            return false;   // a hub of that name
        // An id read from a file may be one that another device has already.
        if (devicesById.count(sw->id)) {
            // The id has to be settled before the ports and maps below are filled. Ports lead back
            // to their switch through switchId, so they must follow the change, or getSwitch(int)
            // would end at the other device. This relies on getNextDeviceId giving an id that no
            // device here holds.
            sw->id = IdManager::Instance()->getNextDeviceId();
            for (auto& [n, p] : sw->getPorts())
                p->switchId = sw->id;
        }
        // The ports getSwitchPorts(true) gives, in its order.
        for (const auto& [portName, p] : sw->getPorts()) {
            // Virtual ports are not entered here, so a look-up by interface id does not find them
            // through this step; they stay reachable by name through the switch.
            if (SwitchPort::isVirtualPort(portName, false))
                continue;
            if (markPorts)
                p->setModifedFlags();
            indexPort(p);
        }
        switchesByName[sw->name] = sw;
        switchesById[sw->id] = sw;
        devicesByName[sw->name] = sw;
        devicesById[sw->id] = sw;
        // emplace leaves an existing entry alone, so the first switch with an address keeps it.
        // Zero addresses are skipped, otherwise all switches without an address would compete for
        // one key.
        if (!sw->managementLocation.getAddress().isZero())
            switchesByAddress.emplace(sw->managementLocation.getAddress(), sw);
        // From here on the switch reports its changes to this model; the ports it brought along
        // were indexed by the loop above.
        sw->model = this;
        if (accessEntry)
            accessEntry->onDeviceAdded(sw);
        sw->setAdaptL3AccessEntry(accessEntry);
        if (save)
            CL2InfoAccess::Instance()->SaveSwitchInfo(sw, false, nullptr);
        return true;
    }
    if (!merge)
        return false;
    // Details are loaded first, so that the merge works on the full switch and not on a bare
    // entry. The save and markPorts arguments play no part on this path.
    SwitchInfo* stored = loaded(found->second);
    // Compared before mergeSwitch, after which the two locations may no longer differ. The address
    // entry must point to the stored switch, because the incoming one is deleted below.
    if (stored->managementLocation != sw->managementLocation) {
        eraseAddressOf(stored);
        if (!sw->managementLocation.getAddress().isZero())
            switchesByAddress.emplace(sw->managementLocation.getAddress(), stored);
    }
    stored->mergeSwitch(sw, true, false);
    delete sw;
    return true;
}

// A hub whose id is taken is refused, whereas addSwitch gives a switch a new id. After false the
// hub still belongs to the caller.
bool Switchfacts::addHub(HubInfo* hub)
{
    if (!hub || hub->name.empty() || devicesByName.count(hub->name) || devicesById.count(hub->id))
        return false;
    devicesByName[hub->name] = hub;
    devicesById[hub->id] = hub;
    hub->setAdaptL3AccessEntry(accessEntry);
    if (!hub->loading && accessEntry)
        accessEntry->getFileSystem();
    return true;
}

bool Switchfacts::addSwitchPort(SwitchPort* port, bool save)
{
    if (!port || portsById.count(port->portId))
        return false;
    // This look-up loads the switch, so the name check below also sees ports that come from its
    // file. The port reaches portsById through the switch, which calls portAdded.
    SwitchInfo* sw = getSwitchInfo(port->switchId);
    if (!sw || sw->getSwitchPort(port->name))
        return false;
    sw->addSwitchPort(port, save, nullptr);
    return true;
}

bool Switchfacts::delSwitchPort(int interfaceId)
{
    const auto it = portsById.find(interfaceId);
    if (it == portsById.end())
        return false;
    SwitchPort* port = it->second;
    // The removal goes by name, so the name must lead back to this very port; otherwise a
    // different port of the same name would be deleted.
    const auto sw = switchesById.find(port->switchId);
    if (sw == switchesById.end() || sw->second->getSwitchPort(port->name) != port)
        return false;
    sw->second->delSwitchPort(port->name, nullptr);
    // Erased by id and not through the iterator: the switch may already have reported the removal,
    // which leaves the iterator and the port pointer invalid. Erasing an absent id does nothing.
    portsById.erase(interfaceId);
    return true;
}

bool Switchfacts::delDevice(const std::string& name)
{
    const auto it = devicesByName.find(name);
    if (it == devicesByName.end())
        return false;
    DeviceInfo* device = it->second;
    if (device->getMainType() == 1009 && device->isSwitchInfo())
        loaded(static_cast<SwitchInfo*>(device));
    if (device->isSwitchInfo()) {
        auto* sw = static_cast<SwitchInfo*>(device);
        // The stored rows are deleted only when the id still leads to this switch, so another
        // switch's entry under that id stays.
        const auto byId = switchesById.find(sw->id);
        if (byId != switchesById.end() && byId->second == sw) {
            CL2InfoAccess::Instance()->DeleteSwitchInfo(sw->rowId, sw->name, nullptr);
            switchesById.erase(byId);
        }
        switchesByName.erase(name);
        // By pointer: the address may have changed since the switch came in.
        eraseAddressOf(sw);
    }
    // The name, id and address maps let go of the device before it is deleted. A switch keeps its
    // model pointer, unlike in Cleanup, because its destructor needs it to clear the port entries.
    devicesByName.erase(it);
    const auto byId = devicesById.find(device->id);
    if (byId != devicesById.end() && byId->second == device)
        devicesById.erase(byId);
    delete device;   // a switch takes its ports out of portsById
    return true;
}

// The switch lives on, so no destructor clears its entries and each map is cleaned by hand. It is
// returned without being loaded.
SwitchInfo* Switchfacts::releaseSwitch(const std::string& name)
{
    const auto it = switchesByName.find(name);
    if (it == switchesByName.end())
        return nullptr;
    SwitchInfo* sw = it->second;
    switchesByName.erase(it);
    devicesByName.erase(name);
    const auto byId = switchesById.find(sw->id);
    if (byId != switchesById.end() && byId->second == sw)
        switchesById.erase(byId);
    const auto device = devicesById.find(sw->id);
    if (device != devicesById.end() && device->second == sw)
        devicesById.erase(device);
    eraseAddressOf(sw);
    // Ports that were never indexed, or whose id another port holds, are passed over by the
    // pointer check.
    for (const auto& [portName, port] : sw->getPorts()) {
        const auto p = portsById.find(port->portId);
        if (p != portsById.end() && p->second == port)
            portsById.erase(p);
    }
    // Later changes made by the new owner no longer reach this model.
    sw->model = nullptr;
    return sw;
}

// Hubs and switches share one set of names, so a new name is checked against both. Renaming a
// device to its present name counts as taken and gives false. oldName must not refer to the
// device's own name field, which changes before onDeviceRenamed reads it.
bool Switchfacts::renameDevice(const std::string& oldName, const std::string& newName)
{
    const auto it = devicesByName.find(oldName);
    if (newName.empty() || it == devicesByName.end() || devicesByName.count(newName))
        return false;
    DeviceInfo* device = it->second;
    devicesByName.erase(it);
    devicesByName[newName] = device;
    if (device->isSwitchInfo()) {
        auto* sw = static_cast<SwitchInfo*>(device);
        switchesByName.erase(oldName);
        switchesByName[newName] = sw;
        sw->setName(newName);
    } else {
        device->name = newName;
    }
    if (accessEntry)
        accessEntry->onDeviceRenamed(device, oldName);
    return true;
}

// --- look-ups ---

DeviceInfo* Switchfacts::getDevice(const IpAddress& address, bool load)
{
    // Only switches are indexed by address, so a hub is not found this way.
    const auto it = switchesByAddress.find(address);
    if (it == switchesByAddress.end())
        return nullptr;
    return load ? loaded(it->second) : it->second;
}

DeviceInfo* Switchfacts::getDevice(const std::string& name, bool load)
{
    const auto it = devicesByName.find(name);
    if (it == devicesByName.end())
        return nullptr;
    if (load && it->second->isSwitchInfo())
        loaded(static_cast<SwitchInfo*>(it->second));
    return it->second;
}

DeviceInfo* Switchfacts::getDevice(int deviceId, bool load)
{
    const auto it = devicesById.find(deviceId);
    if (it == devicesById.end())
        return nullptr;
    if (load && it->second->isSwitchInfo())
        loaded(static_cast<SwitchInfo*>(it->second));
    return it->second;
}

// A mainType of 0 selects every type. The result is in ascending id order and leaves out devices
// whose isValidInfoFile() is false; nothing is loaded.
std::vector<DeviceInfo*> Switchfacts::getDevices(int mainType, int)
{
    std::vector<DeviceInfo*> out;
    for (auto& [id, d] : devicesById)
        if ((mainType == 0 || d->getMainType() == mainType) && d->isValidInfoFile())
            out.push_back(d);
    return out;
}

// Inherits the order and the validity filter of getDevices, so it can return fewer switches than
// switchesByName holds.
std::vector<SwitchInfo*> Switchfacts::getSwitchs()
{
    std::vector<SwitchInfo*> out;
    for (DeviceInfo* d : getDevices(0))
        if (d->isSwitchInfo())
            out.push_back(static_cast<SwitchInfo*>(d));
    return out;
}

SwitchInfo* Switchfacts::getSwitch(const std::string& name)
{
    return loaded(getOriginalSwitch(name));
}

// Gives the switch as it stands, without the loading that getSwitch does.
SwitchInfo* Switchfacts::getOriginalSwitch(const std::string& name) const
{
    const auto it = switchesByName.find(name);
    return it == switchesByName.end() ? nullptr : it->second;
}

SwitchInfo* Switchfacts::getSwitchInfo(int deviceId)
{
    const auto it = switchesById.find(deviceId);
    return it == switchesById.end() ? nullptr : loaded(it->second);
}

// Takes an interface id, while getSwitchInfo takes a device id. Both are int, so the compiler does
// not catch a mix-up.
SwitchInfo* Switchfacts::getSwitch(int interfaceId)
{
    const SwitchPort* port = getSwitchPort(interfaceId);
    return port ? getSwitchInfo(port->switchId) : nullptr;
}

SwitchPort* Switchfacts::getSwitchPort(int interfaceId) const
{
    const auto it = portsById.find(interfaceId);
    return it == portsById.end() ? nullptr : it->second;
}

// An unknown port reads as 2, here and in the overload by names, so callers cannot tell it from a
// port whose duplex is 2.
int Switchfacts::getSwitchPortDuplex(int interfaceId) const
{
    const SwitchPort* p = getSwitchPort(interfaceId);
    return p ? p->duplex : 2;
}

std::string Switchfacts::getSwitchPortSpeed(int interfaceId) const
{
    const SwitchPort* p = getSwitchPort(interfaceId);
    return p ? p->speedText : std::string();
}

std::string Switchfacts::getSwitchPortTip(int interfaceId, const std::string& text) const
{
    const SwitchPort* p = getSwitchPort(interfaceId);
    return p ? p->getTip(text) : std::string();
}

// Look-ups by name load the switch first; those by interface id are const and see only ports
// already indexed.
SwitchPort* Switchfacts::getSwitchPort(const std::string& switchName, const std::string& portName)
{
    SwitchInfo* sw = getSwitch(switchName);
    return sw ? sw->getSwitchPort(portName) : nullptr;
}

int Switchfacts::getSwitchPortDuplex(const std::string& switchName, const std::string& portName)
{
    const SwitchPort* p = getSwitchPort(switchName, portName);
    return p ? p->duplex : 2;
}

std::string Switchfacts::getSwitchPortSpeed(const std::string& switchName, const std::string& portName)
{
    const SwitchPort* p = getSwitchPort(switchName, portName);
    return p ? p->speedText : std::string();
}

std::string Switchfacts::getSwitchPortTip(const std::string& switchName, const std::string& portName,
                                          const std::string& text)
{
    const SwitchPort* p = getSwitchPort(switchName, portName);
    return p ? p->getTip(text) : std::string();
}

std::vector<SwitchPort*> Switchfacts::getSwitchPorts(const std::string& switchName, bool withChannels)
{
    SwitchInfo* sw = getSwitch(switchName);
    return sw ? sw->getSwitchPorts(withChannels) : std::vector<SwitchPort*>();
}

std::vector<SwitchPort*> Switchfacts::getSortSwitchPorts(const std::string& switchName, bool withChannels)
{
    SwitchInfo* sw = getSwitch(switchName);
    return sw ? sw->getSortSwitchPorts(withChannels) : std::vector<SwitchPort*>();
}

// For an unknown switch the result is 0 and out is left untouched.
int Switchfacts::getTrunkPorts(const std::string& switchName, std::vector<SwitchPort*>& out)
{
    SwitchInfo* sw = getSwitch(switchName);
    return sw ? sw->getTrunkPorts(out) : 0;
}

int Switchfacts::getUnTrunkPorts(const std::string& switchName, std::vector<SwitchPort*>& out)
{
    SwitchInfo* sw = getSwitch(switchName);
    return sw ? sw->getUnTrunkPorts(out) : 0;
}

std::set<SwitchPort*> Switchfacts::getVlanPorts(const std::string& switchName, int vlanNumber)
{
    SwitchInfo* sw = getSwitch(switchName);
    return sw ? sw->getVlanPorts(vlanNumber) : std::set<SwitchPort*>();
}

// Can return null although the port was found at first, when loading leaves no port under that id.
// Pointers to ports taken before this call may be stale after it.
SwitchPort* Switchfacts::getPortAndDevice(int interfaceId, DeviceInfo*)
{
    SwitchPort* p = getSwitchPort(interfaceId);
    if (!p)
        return nullptr;
    const auto it = devicesById.find(p->switchId);
    if (it != devicesById.end() && it->second->getMainType() == 1009 && it->second->isSwitchInfo()) {
        loaded(static_cast<SwitchInfo*>(it->second));
        // Loading may have replaced the port.
        return getSwitchPort(interfaceId);
    }
    return p;
}

NetworkPort* Switchfacts::getPort(const std::string& deviceName, const std::string& portName)
{
    DeviceInfo* d = getDevice(deviceName, true);
    if (!d || !d->isSwitchInfo())
        return nullptr;
    return static_cast<SwitchInfo*>(d)->getSwitchPort(portName);
}

// Scans the switches in id order and compares paths without regard to case; the first configured
// match wins. No switch is loaded for this.
DeviceInfo* Switchfacts::getDeviceByConfig(const char* path)
{
    if (!path)
        return nullptr;
    QXFileSystem* fs = accessEntry ? accessEntry->getFileSystem() : nullptr;
    for (auto& [id, sw] : switchesById)
        if (sw->isConfigured && platform::iequals(sw->getFullPath(fs, false), path))
            return sw;
    return nullptr;
}

std::string Switchfacts::getModifyDeviceName(const std::string& name, const std::string& suffix)
{
    std::string out;
    for (const auto& part : StlHelper::splitString(name)) {
        if (!out.empty())
            out += "_";
        out += part;
    }
    return out + "(" + suffix + ")";
}

// The map is sorted by id, so its last key is the highest.
int Switchfacts::getMaxDeviceId() const
{
    return devicesById.empty() ? 0 : devicesById.rbegin()->first;
}

void Switchfacts::ResetIdMapDevice()
{
    std::map<int, DeviceInfo*> old;
    // The old table is set aside so that new ids cannot clash with old ones not yet visited. With
    // devices 5 and 6, a new id 6 for the first would otherwise overwrite the second. The name and
    // address maps hold pointers and need no change.
    old.swap(devicesById);
    switchesById.clear();
    portsById.clear();
    IdManager* ids = IdManager::Instance();
    for (auto& [oldId, d] : old) {
        d->id = ids->getNextDeviceId();
        devicesById[d->id] = d;
        if (d->isSwitchInfo()) {
            auto* sw = static_cast<SwitchInfo*>(d);
            // The device id is already the new one here, and the cleared port table is handed over
            // to be refilled under the new port ids.
            sw->onResetID(sw->id, portsById);
            switchesById[sw->id] = sw;
        }
    }
}
