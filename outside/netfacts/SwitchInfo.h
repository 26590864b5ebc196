#pragma once
// A layer-2 switch of the network model with its ports, which it owns.
#include <memory>
#include <string>
#include <vector>

#include "outside/netfacts/DeviceInfo.h"
#include "outside/netfacts/SwitchPort.h"

// The device records live in namespace netfacts: the layer-2 library has
// device records of the same names, and a program links both.
namespace netfacts {

class SwitchInfo : public DeviceInfo {
public:
    explicit SwitchInfo(std::string name);

    const std::string& getManageIp() const { return m_manageIp; }
    const std::string& getManageMask() const { return m_manageMask; }
    void setManageAddress(const std::string& address, const std::string& mask);

    SwitchPort* addSwitchPort(std::unique_ptr<SwitchPort> port);
    const std::vector<std::unique_ptr<SwitchPort>>& getSwitchPorts() const { return m_ports; }
    SwitchPort* getSwitchPort(const std::string& name) const;

    SwitchInfo* asSwitch() override { return this; }

private:
    std::string m_manageIp;
    std::string m_manageMask;
    std::vector<std::unique_ptr<SwitchPort>> m_ports;
};

} // namespace netfacts
