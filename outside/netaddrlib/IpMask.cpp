/*
 * Converts IPv4 masks between value, length and text, with the text forms built on the numeric
 * ones.
 */
#include "outside/netaddrlib/IpMask.h"

#include "platform/core/Ipv4.h"

std::uint32_t IpMask::classMaskOf(std::uint32_t address)
{
    const std::uint32_t first = address >> 24;
    if (first < 128)
        return 0xFF000000u;
    if (first < 192)
        return 0xFFFF0000u;
    if (first < 224)
        return 0xFFFFFF00u;
    return 0xFFFFFFFFu;
}

bool IpMask::maskFromLength(int length, std::uint32_t& mask)
{
    if (length < 0 || length > 32)
        return false;
    // A shift by 32 is undefined, so the full mask is spelt out.
    mask = length == 0 ? 0u : (length == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> length));
    return true;
}

int IpMask::lengthOfMask(std::uint32_t mask)
{
    const std::uint32_t inv = ~mask;
    if ((inv & (inv + 1)) != 0)
        return -1;
    int n = 0;
    while (n < 32 && (mask & (0x80000000u >> n)))
        ++n;
    return n;
}

std::string IpMask::textFromLength(int length)
{
    std::uint32_t m = 0;
    return maskFromLength(length, m) ? platform::formatIpv4(m) : std::string();
}

int IpMask::lengthFromText(const std::string& text)
{
    std::uint32_t m = 0;
    // Text that does not parse and a mask with gaps both give -1.
    return platform::parseIpv4(text, m) ? lengthOfMask(m) : -1;
}
