#pragma once
// A router or firewall of the network model (main type 1000, 1001 for a
// layer-3 switch, 1002 for a firewall) with its interfaces and switch ports,
// which it owns. The lists may hold empty entries (a record that failed to
// load); their readers skip them.
#include <memory>
#include <string>
#include <vector>

#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/DeviceTypeCode.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/SwitchPort.h"

class RouterInfo : public ConfDeviceInfo {
public:
    // The type code (DeviceTypeCode::kRouter or kFirewall) gives the main type.
    RouterInfo(const std::string& name, int number, int typeCode = DeviceTypeCode::kRouter);
    RouterInfo(const RouterInfo&) = delete;
    RouterInfo& operator=(const RouterInfo&) = delete;

    bool isRouterInfo() override { return true; }

    int getNumber() const { return m_number; }
    bool isInUse() const { return m_inUse; }
    void setInUse(bool on) { m_inUse = on; }

    // Adds an interface (null keeps an empty entry); returns it.
    AnInterfaceInfo* addInterface(std::unique_ptr<AnInterfaceInfo> itf);
    // The port takes the router's name as its switch name.
    SwitchPort* addSwitchPort(std::unique_ptr<SwitchPort> port);

    const std::vector<std::unique_ptr<AnInterfaceInfo>>& getInterfaces() const { return m_interfaces; }
    const std::vector<std::unique_ptr<SwitchPort>>& getSwitchPorts() const { return m_ports; }
    // By exact name; null when none.
    AnInterfaceInfo* getInterface(const std::string& name) const;
    SwitchPort* getSwitchPort(const std::string& name) const;

private:
    int m_number;
    bool m_inUse = true;
    std::vector<std::unique_ptr<AnInterfaceInfo>> m_interfaces;
    std::vector<std::unique_ptr<SwitchPort>> m_ports;
};
