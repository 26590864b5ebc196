#pragma once
// An IPv4 address with its mask, as an interface or a route destination
// carries it. The address is kept as given (a host address stays a host
// address); network() gives the address of its network.
#include "outside/netaddrlib/IpAddress.h"

#include <cstdint>
#include <string>
#include <string_view>

class IpLocation {
public:
    IpLocation() = default; // 0.0.0.0 / 0.0.0.0
    IpLocation(const IpAddress& address, const IpAddress& mask) : m_address(address), m_mask(mask) {}
    IpLocation(std::uint32_t address, std::uint32_t mask) : m_address(address), m_mask(mask) {}

    // Reads "a.b.c.d" (with the class mask of the address), "a.b.c.d/len"
    // (len 0 to 32) or "a.b.c.d/m.m.m.m" (a contiguous mask). False leaves
    // `out` unchanged.
    static bool fromText(std::string_view text, IpLocation& out);

    const IpAddress& getAddress() const { return m_address; }
    const IpAddress& getMask() const { return m_mask; }
    int getMaskLength() const { return m_mask.getMaskLength(); }
    IpAddress network() const { return IpAddress(m_address.value() & m_mask.value()); }

    // The mask as dotted text.
    std::string maskTextFrom() const { return maskTextFrom(m_mask.value()); }
    static std::string maskTextFrom(std::uint32_t mask);
    // "a.b.c.d/m.m.m.m", or only "a.b.c.d" without the mask.
    std::string textForm(bool withMask = true) const;
    // "a.b.c.d/len"; the length counts the leading one bits of the mask.
    std::string textFormByMaskLen() const;

    // The address lies in this location's network.
    bool contains(const IpAddress& address) const;
    // The other network lies wholly inside this one (every bit this mask
    // fixes, the other fixes too, to the same values).
    bool contains(const IpLocation& other) const;

    bool operator==(const IpLocation& o) const { return m_address == o.m_address && m_mask == o.m_mask; }
    bool operator!=(const IpLocation& o) const { return !(*this == o); }
    // By address, then mask.
    bool operator<(const IpLocation& o) const
    {
        return m_address != o.m_address ? m_address < o.m_address : m_mask < o.m_mask;
    }

private:
    IpAddress m_address;
    IpAddress m_mask;
};
