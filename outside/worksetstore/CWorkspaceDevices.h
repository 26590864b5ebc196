#pragma once
// The device records of the workspace's devices as the network model holds
// them: a view, no records of its own. A router, firewall or layer-3 switch
// is a configured device record, a layer-2 switch a switch record with its
// ports; each carries its configuration file's name, its main and sub type
// and the configuration's SNMP communities. The network (CNetworkBase) owns
// the view and points it at each model it builds, so that a reader that
// keeps the view sees the current model.
#include <memory>
#include <string>

class ConfDeviceInfo;
class GlobalNetworkInfo;
class SwitchInfo;

class CWorkspaceDevices {
public:
    // Main types of the records.
    static constexpr int kRouter = 1000;
    static constexpr int kLayer3Switch = 1001;
    static constexpr int kFirewall = 1002;
    static constexpr int kSwitch = 1009;

    CWorkspaceDevices() = default;
    CWorkspaceDevices(const CWorkspaceDevices&) = delete;
    CWorkspaceDevices& operator=(const CWorkspaceDevices&) = delete;

    void SetModel(GlobalNetworkInfo* model) { m_model = model; }

    // In model order.
    std::size_t GetCount() const;
    ConfDeviceInfo* GetAt(std::size_t index) const;
    ConfDeviceInfo* Find(const std::string& name) const;
    // The main type of a named device; -1 when there is none.
    int GetMainType(const std::string& name) const;
    // The switch record of a named layer-2 switch, or the layer-2 part of a
    // generic device; null for none.
    SwitchInfo* FindSwitch(const std::string& name) const;
    // Makes the switch the layer-2 part of the device of its name (a generic
    // device), in place of the part it had. Null (and the switch freed) when
    // no device that is no switch has that name.
    SwitchInfo* AttachSwitch(std::unique_ptr<SwitchInfo> sw);

private:
    GlobalNetworkInfo* m_model = nullptr;
};
