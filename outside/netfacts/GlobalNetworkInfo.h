#pragma once
// The network model of the open workspace: its devices (routers and
// firewalls with their interfaces, layer-2 switches with their ports, end
// hosts) and its LANs. The devices are switchfacts' records: RouterInfo and
// EndhostServer are configured device records (ConfDeviceInfo), a layer-2
// switch is switchfacts' SwitchInfo with its SwitchPorts. The model owns
// every record; callers get pointers that stay valid while the model lives and
// the record is not removed. The switches live in the model's layer-2 model
// (getSwitchfacts), which owns them, so that its look-ups by name, id and
// address answer the model's switches; it also holds the layer-2 parts of
// generic devices (attachLayer2Part), which are no devices of their own.
//
// instance() is the workspace's model, installed by whoever builds it (the
// workspace opener, a test) and cleared before that model goes; null while
// no workspace is open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <set>

#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/DeviceTypeCode.h"
#include "outside/netfacts/EndhostServer.h"
#include "outside/netfacts/LanInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "switchfacts/SwitchInfo.h"

class DeviceSetting;
class Switchfacts;

class GlobalNetworkInfo {
public:
    static GlobalNetworkInfo* instance();
    static void setInstance(GlobalNetworkInfo* model);

    GlobalNetworkInfo();
    ~GlobalNetworkInfo();
    GlobalNetworkInfo(const GlobalNetworkInfo&) = delete;
    GlobalNetworkInfo& operator=(const GlobalNetworkInfo&) = delete;

    // --- building (null when the name is empty or taken) ---
    RouterInfo* addRouter(const std::string& name, int typeCode = DeviceTypeCode::kRouter);
    // A switch that is no IOS switch; its ports are added to it
    // (SwitchInfo::addSwitchPort with no saving).
    SwitchInfo* addSwitch(const std::string& name);
    EndhostServer* addEndhost(const std::string& name);
    LanInfo* addLan(const std::string& name, int kind = 7);
    // A new interface of the router under the next interface number.
    AnInterfaceInfo* addInterface(RouterInfo& router, const std::string& name);

    // --- changes ---
    // Counts every change of the model: each record added, and each change
    // that a builder reports with markChanged. A model built to replace
    // another continues its count (continueRevision), so that readers that
    // keep what they derived from a revision see the replacement as new.
    unsigned long long getRevision() const { return m_revision; }
    void markChanged() { ++m_revision; }
    void continueRevision(const GlobalNetworkInfo& before) { m_revision += before.m_revision + 1; }
    // Gives a device another name (and its layer-2 part); false (unchanged)
    // when there is no device of the old name or the new one is empty or taken.
    bool renameDevice(const std::string& oldName, const std::string& newName);
    // A generic device's layer-2 part: the switch record of the name of a
    // device of the model that is no switch, registered with the layer-2 model
    // in place of the part it had. Null (and the switch freed) when the model
    // has no such device.
    SwitchInfo* attachLayer2Part(std::unique_ptr<SwitchInfo> part);
    // A switch record of the name of a switch of the model (one read back
    // from the workspace's tables) takes that switch's place, with what the
    // model's switch says merged in where the record's user changed nothing.
    // Null (and the record freed) when the model has no switch of that name.
    SwitchInfo* adoptSwitchRecord(std::unique_ptr<SwitchInfo> record);
    // For a model built to replace another: every device that stays (same
    // name, switch or not as before) keeps its access setting, a switch its
    // record with what was changed in it and not saved (the new build's
    // configuration data merged in), a generic device its layer-2 part.
    // The other model gives them up.
    void takeOverFrom(GlobalNetworkInfo& before);

    // Marks a device that the object store has taken in.
    bool isInStore(const DeviceInfo& device) const { return m_inStore.count(&device) != 0; }
    void setInStore(const DeviceInfo& device, bool on);

    // --- look-ups ---
    // Devices in the order they were added whose main type equals the given
    // one (every device for 0).
    std::vector<ConfDeviceInfo*> getDevices(int mainType, int unused) const;
    const std::vector<ConfDeviceInfo*>& getAllDevices() const { return m_devices; }
    // By exact name. The flag asks the model to load the device's files; this
    // model is built whole, so it loads nothing.
    ConfDeviceInfo* getDevice(const std::string& name, bool load) const;
    // The device's access setting (made and loaded on first request); null
    // when there is no such device.
    DeviceSetting* getDeviceSetting(const std::string& name) const;
    // The layer-2 model: the model's switches and the generic devices'
    // layer-2 parts. Never null.
    Switchfacts* getSwitchfacts() const { return m_switchfacts.get(); }
    // Every switch of the model and every layer-2 part, in device order.
    std::vector<SwitchInfo*> getSwitchRecords() const;
    std::vector<RouterInfo*> getRouters(int unused) const;
    std::vector<LanInfo*> getLans() const;
    RouterInfo* getRouter(int routerNumber, bool load) const;

    // Every interface of every router in router order (no empty entries).
    std::vector<AnInterfaceInfo*> getInterfaces() const;
    // Interfaces by number, in number order.
    const std::map<int, AnInterfaceInfo*>& getInterfaceList() const { return m_byNumber; }
    AnInterfaceInfo* getInterface(int number) const;
    // The first interface whose primary address is the dotted text.
    AnInterfaceInfo* getInterface(const std::string& address) const;
    // The device holding the dotted address: the router of that interface,
    // else the first end host with an interface of that address; null when none.
    ConfDeviceInfo* getDeviceByAddress(const std::string& address) const;
    AnInterfaceInfo* getInterface(const std::string& host, const std::string& name, bool load) const;
    // A port of the switch or router named host.
    SwitchPort* getSwitchPort(const std::string& host, const std::string& name) const;
    // The router's interfaces in its order (no empty entries); none when host
    // is no router.
    std::vector<AnInterfaceInfo*> getRouterInterfaces(const std::string& host, bool load) const;
    // The switch's management address and mask as dotted texts; both empty
    // when it has no address.
    static std::string getManageAddress(const SwitchInfo& sw);
    static std::string getManageMask(const SwitchInfo& sw);

private:
    bool nameFree(const std::string& name) const;
    void adopt(std::unique_ptr<ConfDeviceInfo> device);

    std::unique_ptr<Switchfacts> m_switchfacts;
    std::vector<std::unique_ptr<ConfDeviceInfo>> m_owned;   // every device but the switches
    std::vector<ConfDeviceInfo*> m_devices;                  // every device, in the order added
    std::map<std::string, ConfDeviceInfo*> m_byName;
    std::set<const DeviceInfo*> m_inStore;
    std::vector<std::unique_ptr<LanInfo>> m_lans;
    std::map<int, AnInterfaceInfo*> m_byNumber;
    int m_nextRouterNumber = 1;
    int m_nextInterfaceNumber = 1;
    unsigned long long m_revision = 0;
};
