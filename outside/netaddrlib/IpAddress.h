#pragma once
// An IPv4 address as a host-order 32-bit value. Ordered and compared by that
// value, so sets and maps of addresses run in numeric order.
#include <cstdint>
#include <string>

class IpAddress {
public:
    IpAddress() = default; // 0.0.0.0
    explicit IpAddress(std::uint32_t hostOrder) : m_value(hostOrder) {}
    // Strict "a.b.c.d"; any other text gives 0.0.0.0 (check with isValidIpAddress).
    explicit IpAddress(const std::string& text);

    // Strict dotted quad.
    static bool isValidIpAddress(const std::string& text);
    // A valid address that a single host can carry: not in 0/8, not loopback,
    // not multicast or reserved (224 and above).
    static bool isValidIpAddressForHost(const std::string& text);
    bool isValidForHost() const;

    // Number of leading one bits of a mask (255.255.0.255 gives 16).
    static int getMaskLength(std::uint32_t mask);
    int getMaskLength() const { return getMaskLength(m_value); }

    // Reads the text; false leaves the address unchanged.
    bool fromText(const std::string& text);
    std::string textForm() const;
    std::uint32_t value() const { return m_value; }
    bool isZero() const { return m_value == 0; }

    bool operator==(const IpAddress& o) const { return m_value == o.m_value; }
    bool operator!=(const IpAddress& o) const { return m_value != o.m_value; }
    bool operator<(const IpAddress& o) const { return m_value < o.m_value; }

private:
    std::uint32_t m_value = 0;
};
