/*
 * Keeps a router's interfaces and switch ports in two owning lists, appended in call order.
 * Look-ups by name walk them and return the first exact match, so a later entry of the same name
 * is stored but not found that way.
 */
#include "outside/netfacts/RouterInfo.h"

RouterInfo::RouterInfo(const std::string& name, int number, int typeCode)
    : ConfDeviceInfo(typeCode == DeviceTypeCode::kFirewall ? DeviceTypeCode::kFirewallMainType
                                                           : DeviceTypeCode::kRouterMainType,
                     name),
      m_number(number)
{
}

AnInterfaceInfo* RouterInfo::addInterface(std::unique_ptr<AnInterfaceInfo> itf)
{
    m_interfaces.push_back(std::move(itf));
    return m_interfaces.back().get();
}

SwitchPort* RouterInfo::addSwitchPort(std::unique_ptr<SwitchPort> port)
{
    // A null port is kept as an empty entry, so only a real one can take the name.
    if (port)
        port->switchName = name;
    m_ports.push_back(std::move(port));
    return m_ports.back().get();
}

AnInterfaceInfo* RouterInfo::getInterface(const std::string& itfName) const
{
    for (const auto& i : m_interfaces)
        if (i && i->getName() == itfName)
            return i.get();
    return nullptr;
}

SwitchPort* RouterInfo::getSwitchPort(const std::string& portName) const
{
    for (const auto& p : m_ports)
        if (p && p->name == portName)
            return p.get();
    return nullptr;
}
