#pragma once
// The in-memory layer-2 model of one workspace. It owns its switches and
// hubs (every device of devicesById) and indexes them by name, id and
// management address, and the switches' ports by interface id. Switches
// report ports that come and go and address changes to the model that holds
// them, so no index outlives what it points to. The model owns objects and
// is therefore not copyable. Used on one thread at a time.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "outside/netaddrlib/IpAddress.h"
#include "switchfacts/SwitchfactsExport.h"

class AdaptL3AccessEntry;
class DeviceInfo;
class HubInfo;
class NetworkPort;
class QXFileSystem;
class SwitchInfo;
class SwitchPort;

class SWITCHFACTS_EXPORT Switchfacts {
public:
    Switchfacts();
    Switchfacts(const Switchfacts&) = delete;
    Switchfacts& operator=(const Switchfacts&) = delete;
    virtual ~Switchfacts();

    void setAdaptL3AccessEntry(AdaptL3AccessEntry* entry) { accessEntry = entry; }
    AdaptL3AccessEntry* getAdaptL3AccessEntry() const { return accessEntry; }
    std::map<IpAddress, SwitchInfo*>& getlanSwitchList() { return switchesByAddress; }
    std::map<int, SwitchPort*>& getPortsById() { return portsById; }
    // Deletes every device and empties every table; the access entry stays.
    bool Cleanup();

    // Switches of the ".confDevInfo" files (merged into the tables), then of
    // the ".config" files not held yet: the number of switches written.
    int loadFromFiles(QXFileSystem* fileSystem);
    // Every switch's file; false when one could not be written.
    bool saveToFiles(QXFileSystem* fileSystem);

    // Takes the switch (true), merges it into the stored one of its name and
    // deletes it (true, with merge), or leaves it to the caller (false).
    bool addSwitch(SwitchInfo* sw, bool save, bool merge, bool markPorts);
    bool addHub(HubInfo* hub);
    bool addSwitchPort(SwitchPort* port, bool save);
    bool delSwitchPort(int interfaceId);
    // Deletes the device (and a switch's rows); false when there is none.
    bool delDevice(const std::string& name);
    // Takes the switch out of the model without touching its rows: the
    // caller owns it now. Null when the model holds no switch of that name.
    SwitchInfo* releaseSwitch(const std::string& name);
    // A new name for a device; false when the new name is empty or taken.
    bool renameDevice(const std::string& oldName, const std::string& newName);

    bool addLinkSwitchToSwitch(const std::string&, const std::string&, const std::string&, const std::string&,
                               int, std::string&) { return true; }
    bool addLinkSwitchToRouter(const std::string&, const std::string&, const std::string&, const std::string&,
                               int, std::string&) { return true; }
    bool addLinkSwitchToInterface(const std::string&, const std::string&, const std::string&, const std::string&,
                                  int, std::string&) { return true; }
    bool addLinkSwitchToServer(const std::string&, const std::string&, const std::string&, const std::string&,
                               int, std::string&) { return true; }
    bool delLinkSwitchToSwitch(const std::string&, const std::string&, const std::string&, const std::string&)
    { return true; }
    bool delLinkSwitchToRouter(const std::string&, const std::string&, const std::string&, const std::string&)
    { return true; }
    bool delLinkSwitchToInterface(const std::string&, const std::string&, const std::string&, const std::string&)
    { return true; }
    bool delLinkSwitchToServer(const std::string&, const std::string&, const std::string&, const std::string&)
    { return true; }
    bool addLinkHubToHuborEndhost(int, int, int, std::string&) { return true; }
    bool delLinkHubToHuborEndhost(int, int) { return true; }

    // Look-ups; with load a switch's details are loaded first.
    DeviceInfo* getDevice(const IpAddress& address, bool load);
    DeviceInfo* getDevice(const std::string& name, bool load);
    DeviceInfo* getDevice(int deviceId, bool load);
    std::vector<DeviceInfo*> getDevices(int mainType, int unused = 0);
    std::vector<SwitchInfo*> getSwitchs();
    SwitchInfo* getSwitch(const std::string& name);
    SwitchInfo* getOriginalSwitch(const std::string& name) const;
    SwitchInfo* getSwitchInfo(int deviceId);
    SwitchInfo* getSwitch(int interfaceId);

    SwitchPort* getSwitchPort(int interfaceId) const;
    int getSwitchPortDuplex(int interfaceId) const;
    std::string getSwitchPortSpeed(int interfaceId) const;
    std::string getSwitchPortTip(int interfaceId, const std::string& text) const;
    SwitchPort* getSwitchPort(const std::string& switchName, const std::string& portName);
    int getSwitchPortDuplex(const std::string& switchName, const std::string& portName);
    std::string getSwitchPortSpeed(const std::string& switchName, const std::string& portName);
    std::string getSwitchPortTip(const std::string& switchName, const std::string& portName,
                                 const std::string& text);
    std::vector<SwitchPort*> getSwitchPorts(const std::string& switchName, bool withChannels);
    std::vector<SwitchPort*> getSortSwitchPorts(const std::string& switchName, bool withChannels);
    int getTrunkPorts(const std::string& switchName, std::vector<SwitchPort*>& out);
    int getUnTrunkPorts(const std::string& switchName, std::vector<SwitchPort*>& out);
    std::set<SwitchPort*> getVlanPorts(const std::string& switchName, int vlanNumber);
    SwitchPort* getPortAndDevice(int interfaceId, DeviceInfo* unused);
    NetworkPort* getPort(const std::string& deviceName, const std::string& portName);
    DeviceInfo* getDeviceByConfig(const char* path);
    // "core switch 1" with "10.1.1.1" gives "core_switch_1(10.1.1.1)".
    static std::string getModifyDeviceName(const std::string& name, const std::string& suffix);
    // 0 for an empty model.
    int getMaxDeviceId() const;
    // Fresh ids for every device, port and VLAN; names and addresses stay.
    void ResetIdMapDevice();

private:
    friend class SwitchInfo;
    void portAdded(SwitchInfo* sw, SwitchPort* port);
    void portRemoved(SwitchPort* port);
    void indexPort(SwitchPort* port);
    void addressChanged(SwitchInfo* sw, const IpAddress& oldAddress);
    void eraseAddressOf(SwitchInfo* sw);
    SwitchInfo* loaded(SwitchInfo* sw);

    std::map<int, SwitchPort*> portsById;
    std::map<std::string, DeviceInfo*> devicesByName;
    std::map<int, DeviceInfo*> devicesById;
    std::map<std::string, SwitchInfo*> switchesByName;
    std::map<int, SwitchInfo*> switchesById;
    std::map<IpAddress, SwitchInfo*> switchesByAddress;
    AdaptL3AccessEntry* accessEntry = nullptr;
};
