/*
 * Checks and converts IPv4 addresses, leaving the dotted text to the platform helpers.
 */
#include "outside/netaddrlib/IpAddress.h"

#include "platform/core/Ipv4.h"

IpAddress::IpAddress(const std::string& text)
{
    // The result can be ignored: on failure m_value keeps its initial 0.
    fromText(text);
}

bool IpAddress::isValidIpAddress(const std::string& text)
{
    return platform::isIpv4(text);
}

bool IpAddress::isValidIpAddressForHost(const std::string& text)
{
    IpAddress a;
    return a.fromText(text) && a.isValidForHost();
}

bool IpAddress::isValidForHost() const
{
    const std::uint32_t first = m_value >> 24;
    return first != 0 && first != 127 && first < 224;
}

int IpAddress::getMaskLength(std::uint32_t mask)
{
    int n = 0;
    // The bound comes first because a shift by 32 is undefined; a full mask ends here with 32.
    while (n < 32 && (mask & (0x80000000u >> n)))
        ++n;
    return n;
}

bool IpAddress::fromText(const std::string& text)
{
    return platform::parseIpv4(text, m_value);
}

std::string IpAddress::textForm() const
{
    return platform::formatIpv4(m_value);
}
