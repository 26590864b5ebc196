/*
 * Parses, prints and compares addresses with masks. fromText settles the address first, then takes
 * the mask from the text or from the address class, and the contains tests compare only the bits
 * the mask fixes.
 */
#include "outside/netaddrlib/IpLocation.h"

#include "outside/netaddrlib/IpMask.h"
#include "platform/core/Ipv4.h"

bool IpLocation::fromText(std::string_view text, IpLocation& out)
{
    const size_t slash = text.find('/');
    std::uint32_t address = 0;
    // Without a slash the count is npos, which takes the whole text.
    if (!platform::parseIpv4(text.substr(0, slash), address))
        return false;
    std::uint32_t mask = 0;
    if (slash == std::string_view::npos) {
        mask = IpMask::classMaskOf(address);
    } else {
        const std::string_view tail = text.substr(slash + 1);
        int len = 0;
        if (platform::parseMaskLength(tail, len)) {
            IpMask::maskFromLength(len, mask);
        } else if (!platform::parseIpv4(tail, mask) || !IpMask::isContiguous(mask)) {
            return false;
        }
    }
    // Written only once both parts have passed, so a failure leaves out alone.
    out = IpLocation(address, mask);
    return true;
}

std::string IpLocation::maskTextFrom(std::uint32_t mask)
{
    return platform::formatIpv4(mask);
}

std::string IpLocation::textForm(bool withMask) const
{
    return withMask ? m_address.textForm() + "/" + m_mask.textForm() : m_address.textForm();
}

std::string IpLocation::textFormByMaskLen() const
{
    return m_address.textForm() + "/" + std::to_string(getMaskLength());
}

bool IpLocation::contains(const IpAddress& address) const
{
    const std::uint32_t m = m_mask.value();
    return (address.value() & m) == (m_address.value() & m);
}

bool IpLocation::contains(const IpLocation& other) const
{
    const std::uint32_t m = m_mask.value();
    return (other.m_mask.value() & m) == m && contains(other.m_address);
}
