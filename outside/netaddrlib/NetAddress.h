#pragma once
// A network end point as texts: an address and its dotted netmask. An empty
// NetAddress stands for "no address" (an unset gateway).
#include "outside/netaddrlib/IpLocation.h"

#include <string>

class NetAddress {
public:
    NetAddress() = default;
    // Reads the forms of IpLocation::fromText, except that an address alone is
    // a host (255.255.255.255). Unreadable text is kept as the address with an
    // empty netmask, and isValid() is false.
    explicit NetAddress(const std::string& text);
    NetAddress(const std::string& ipAddress, const std::string& netmask)
        : m_ipAddress(ipAddress), m_netmask(netmask) {}
    explicit NetAddress(const IpLocation& location);

    const std::string& getIpAddress() const { return m_ipAddress; }
    const std::string& getNetmask() const { return m_netmask; }
    bool isEmpty() const { return m_ipAddress.empty() && m_netmask.empty(); }
    // Both texts read: a dotted address and a contiguous dotted mask.
    bool isValid() const;
    // The location the texts give; false when !isValid().
    bool toLocation(IpLocation& out) const;

    bool operator==(const NetAddress& o) const
    {
        return m_ipAddress == o.m_ipAddress && m_netmask == o.m_netmask;
    }
    bool operator!=(const NetAddress& o) const { return !(*this == o); }

private:
    std::string m_ipAddress;
    std::string m_netmask;
};
