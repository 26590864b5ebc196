/*
 * Keeps a layer-2 switch's management address and its ports, appended in call order; the look-up
 * by name skips empty entries and returns the first exact match, which the switch still owns.
 */
#include "outside/netfacts/SwitchInfo.h"

namespace netfacts {

SwitchInfo::SwitchInfo(std::string name) : DeviceInfo(std::move(name), kLayer2Switch, kLayer2Switch) {}

void SwitchInfo::setManageAddress(const std::string& address, const std::string& mask)
{
    m_manageIp = address;
    m_manageMask = mask;
}

SwitchPort* SwitchInfo::addSwitchPort(std::unique_ptr<SwitchPort> port)
{
    m_ports.push_back(std::move(port));
    return m_ports.back().get();
}

SwitchPort* SwitchInfo::getSwitchPort(const std::string& name) const
{
    for (const auto& p : m_ports)
        if (p && p->name == name)
            return p.get();
    return nullptr;
}

} // namespace netfacts
