/*
 * Keeps an address and its mask as text, which may be invalid until isValid or toLocation checks
 * it.
 */
#include "outside/netaddrlib/NetAddress.h"

#include "outside/netaddrlib/IpMask.h"

NetAddress::NetAddress(const std::string& text)
{
    IpLocation loc;
    // Tested first, because IpLocation::fromText would give a bare address its class mask instead
    // of the host mask.
    if (text.find('/') == std::string::npos && IpAddress::isValidIpAddress(text)) {
        m_ipAddress = text;
        m_netmask = "255.255.255.255";
    } else if (IpLocation::fromText(text, loc)) {
        m_ipAddress = loc.textForm(false);
        m_netmask = loc.maskTextFrom();
    } else {
        // The text is kept as given; isValid refuses it later.
        m_ipAddress = text;
    }
}

NetAddress::NetAddress(const IpLocation& location)
    : m_ipAddress(location.textForm(false)), m_netmask(location.maskTextFrom())
{
}

bool NetAddress::isValid() const
{
    return IpAddress::isValidIpAddress(m_ipAddress) && IpMask::isValidMaskText(m_netmask);
}

bool NetAddress::toLocation(IpLocation& out) const
{
    // Needed before the conversion, as IpAddress silently turns bad text into 0.0.0.0.
    if (!isValid())
        return false;
    out = IpLocation(IpAddress(m_ipAddress), IpAddress(m_netmask));
    return true;
}
