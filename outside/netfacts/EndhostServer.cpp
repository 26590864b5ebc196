/*
 * Fills an end host from dotted texts and finds its interfaces by address. Texts are validated
 * before they are converted to numbers, so a refused call leaves the lists as they were.
 */
#include "outside/netfacts/EndhostServer.h"

#include "outside/netaddrlib/IpAddress.h"
#include "outside/netaddrlib/IpMask.h"

#include <algorithm>

bool EndhostServer::addIpAndMac(const std::string& ifName, const std::string& address, const std::string& mask,
                                const std::string& mac)
{
    if (!IpAddress::isValidIpAddress(address) || !IpMask::isValidMaskText(mask))
        return false;
    // Growing the vector may move its elements, so a pointer from getInterface must not be kept
    // across this call.
    m_interfaces.push_back({ifName, IpAddress(address).value(), IpAddress(mask).value(), mac});
    return true;
}

const EndhostInterface* EndhostServer::getInterface(const std::string& address) const
{
    if (!IpAddress::isValidIpAddress(address))
        return nullptr;
    const std::uint32_t wanted = IpAddress(address).value();
    for (const EndhostInterface& itf : m_interfaces)
        if (itf.address != 0 && itf.address == wanted)
            return &itf;
    return nullptr;
}

bool EndhostServer::addStaticRouting(const std::string& destination, const std::string& mask,
                                     const std::string& gateway)
{
    if (!IpAddress::isValidIpAddress(destination) || !IpMask::isValidMaskText(mask)
        || !IpAddress::isValidIpAddress(gateway))
        return false;
    m_routes.push_back({IpAddress(destination).value(), IpAddress(mask).value(), IpAddress(gateway).value()});
    return true;
}

void EndhostServer::addConnectedLan(const std::string& lan)
{
    // The linear search keeps the LANs in the order they were first added.
    if (std::find(m_lans.begin(), m_lans.end(), lan) == m_lans.end())
        m_lans.push_back(lan);
}
