/*
 * Stores an interface's address and mask as numbers and converts them from and to dotted text
 * through the platform's IPv4 helpers.
 */
#include "outside/netfacts/AnInterfaceInfo.h"

#include "platform/core/Ipv4.h"

AnInterfaceInfo::AnInterfaceInfo(int number, std::string name, int routerNumber)
    : m_number(number), m_name(std::move(name)), m_routerNumber(routerNumber)
{
}

void AnInterfaceInfo::setAddress(std::uint32_t address, std::uint32_t mask)
{
    m_address = address;
    m_mask = mask;
}

bool AnInterfaceInfo::setAddress(const std::string& address, const std::string& mask)
{
    // Both texts are parsed into locals first, so a good address with a bad mask cannot leave the
    // interface half changed.
    std::uint32_t a = 0, m = 0;
    if (!platform::parseIpv4(address, a) || !platform::parseIpv4(mask, m))
        return false;
    setAddress(a, m);
    return true;
}

std::string AnInterfaceInfo::getPrimaryIp() const { return platform::formatIpv4(m_address); }
std::string AnInterfaceInfo::getMaskText() const { return platform::formatIpv4(m_mask); }
