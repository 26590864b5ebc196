#pragma once
// A router or firewall of the network model with its interfaces and switch
// ports, which it owns. The lists may hold empty entries (a record that
// failed to load); their readers skip them.
#include <memory>
#include <string>
#include <vector>

#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/DeviceInfo.h"
#include "outside/netfacts/SwitchPort.h"

class RouterInfo : public netfacts::DeviceInfo {
public:
    RouterInfo(std::string name, int number, int typeCode = kRouter);

    int getNumber() const { return m_number; }
    bool isInUse() const { return m_inUse; }
    void setInUse(bool on) { m_inUse = on; }

    // Adds an interface (null keeps an empty entry); returns it.
    AnInterfaceInfo* addInterface(std::unique_ptr<AnInterfaceInfo> itf);
    netfacts::SwitchPort* addSwitchPort(std::unique_ptr<netfacts::SwitchPort> port);

    const std::vector<std::unique_ptr<AnInterfaceInfo>>& getInterfaces() const { return m_interfaces; }
    const std::vector<std::unique_ptr<netfacts::SwitchPort>>& getSwitchPorts() const { return m_ports; }
    // By exact name; null when none.
    AnInterfaceInfo* getInterface(const std::string& name) const;
    netfacts::SwitchPort* getSwitchPort(const std::string& name) const;

    RouterInfo* asRouter() override { return this; }

private:
    int m_number;
    bool m_inUse = true;
    std::vector<std::unique_ptr<AnInterfaceInfo>> m_interfaces;
    std::vector<std::unique_ptr<netfacts::SwitchPort>> m_ports;
};
