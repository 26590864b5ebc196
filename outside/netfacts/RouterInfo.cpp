#include "outside/netfacts/RouterInfo.h"

using netfacts::SwitchPort;

RouterInfo::RouterInfo(std::string name, int number, int typeCode)
    : DeviceInfo(std::move(name), kRouter, typeCode), m_number(number)
{
}

AnInterfaceInfo* RouterInfo::addInterface(std::unique_ptr<AnInterfaceInfo> itf)
{
    m_interfaces.push_back(std::move(itf));
    return m_interfaces.back().get();
}

SwitchPort* RouterInfo::addSwitchPort(std::unique_ptr<SwitchPort> port)
{
    m_ports.push_back(std::move(port));
    return m_ports.back().get();
}

AnInterfaceInfo* RouterInfo::getInterface(const std::string& name) const
{
    for (const auto& i : m_interfaces)
        if (i && i->getName() == name)
            return i.get();
    return nullptr;
}

SwitchPort* RouterInfo::getSwitchPort(const std::string& name) const
{
    for (const auto& p : m_ports)
        if (p && p->name == name)
            return p.get();
    return nullptr;
}
