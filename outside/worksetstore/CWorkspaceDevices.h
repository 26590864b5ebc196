#pragma once
// The device records (layer-2 library) of the workspace's devices, one per
// device of the network model, owned here: a configured device record for a
// router, firewall or layer-3 switch, a switch record with its ports for a
// layer-2 switch. Each carries its configuration file's name, its main type
// (its sub type is the main type's own until a finer one is known) and the
// configuration's SNMP communities. Kept apart from the model's header: the
// two libraries have classes of the same names.
#include <memory>
#include <string>
#include <vector>

class ConfDeviceInfo;
class SwitchInfo;

// A port of a layer-2 switch of the network model.
struct ModelPort {
    std::string name;
    int bandwidth = 0;   // kbit/s, 0 when the configuration gives none
    bool up = true;
};

// A device of the network model in plain values, for its device record.
struct ModelDevice {
    std::string name;
    int mainType = 0;
    std::string configFileName;
    std::string snmpRo;        // the configuration's communities
    std::string snmpRw;
    // Switches only.
    std::string manageIp;
    std::string manageMask;
    std::vector<ModelPort> ports;
};

class CWorkspaceDevices {
public:
    // Main types of the records.
    static constexpr int kRouter = 1000;
    static constexpr int kLayer3Switch = 1001;
    static constexpr int kFirewall = 1002;
    static constexpr int kSwitch = 1009;

    CWorkspaceDevices();
    ~CWorkspaceDevices();
    CWorkspaceDevices(const CWorkspaceDevices&) = delete;
    CWorkspaceDevices& operator=(const CWorkspaceDevices&) = delete;

    // One record per device of the model, in model order (replacing the old ones).
    void BuildFrom(const std::vector<ModelDevice>& devices);
    void Clear();

    std::size_t GetCount() const { return m_records.size(); }
    ConfDeviceInfo* GetAt(std::size_t index) const;
    ConfDeviceInfo* Find(const std::string& name) const;
    // The main type of a named device; -1 when there is none.
    int GetMainType(const std::string& name) const;
    // The switch record of a named layer-2 switch; null for none.
    SwitchInfo* FindSwitch(const std::string& name) const;
    // Makes the switch the record of the device of its name (a generic
    // device's layer-2 part), taking over the record's configuration data;
    // the old record is freed. Null (and the switch freed) when no device has
    // that name. Rebuilds keep such a switch while its device stays.
    SwitchInfo* AttachSwitch(std::unique_ptr<SwitchInfo> sw);

private:
    std::vector<std::unique_ptr<ConfDeviceInfo>> m_records;
};
