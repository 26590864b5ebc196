/*
 * Checks how IPv4 addresses are read, written, classified, measured as masks and ordered. Most
 * tests run a table of edge cases and print the failing input.
 */
#include "outside/netaddrlib/IpAddress.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(IpAddress, ReadsAndWritesDottedText)
{
    const IpAddress a(std::string("192.168.1.20"));
    // The first octet is the highest byte: 192, 168, 1 and 20 are C0, A8, 01 and 14 in hex.
    EXPECT_EQ(a.value(), 0xC0A80114u);
    EXPECT_EQ(a.textForm(), "192.168.1.20");
    EXPECT_FALSE(a.isZero());
    EXPECT_TRUE(IpAddress().isZero());
    EXPECT_EQ(IpAddress().textForm(), "0.0.0.0");

    // Unreadable texts give zero; fromText leaves the address as it was.
    for (const char* bad : {"", "1.2", "1.2.3.4.", "010.0.0.1", "256.0.0.1", "1.2.3.4 ", "host"}) {
        EXPECT_TRUE(IpAddress(std::string(bad)).isZero()) << bad;
        // A non-zero start value is needed here, since with zero an untouched address would look
        // the same as a cleared one.
        IpAddress kept(0x0A000001u);
        EXPECT_FALSE(kept.fromText(bad)) << bad;
        EXPECT_EQ(kept.value(), 0x0A000001u) << bad;
        EXPECT_FALSE(IpAddress::isValidIpAddress(bad)) << bad;
    }
    // A very long run of digits must be refused as well, not only short malformed texts.
    EXPECT_FALSE(IpAddress::isValidIpAddress(std::string(1 << 16, '1')));
}

TEST(IpAddress, HostAddressesExcludeUnusableRanges)
{
    const struct { const char* text; bool host; } cases[] = {
        {"10.0.0.1", true}, {"1.0.0.0", true}, {"223.255.255.254", true}, {"172.16.5.4", true},
        {"0.0.0.0", false}, {"0.1.2.3", false}, {"127.0.0.1", false}, {"224.0.0.5", false},
        {"239.1.1.1", false}, {"255.255.255.255", false}, {"240.0.0.1", false},
        {"10.0.0", false}, {"R1#", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IpAddress::isValidIpAddressForHost(c.text), c.host) << c.text;
}

TEST(IpAddress, MaskLengthCountsLeadingOnes)
{
    const struct { std::uint32_t mask; int length; } cases[] = {
        {0u, 0}, {0xFFFFFFFFu, 32}, {0xFFFFFF00u, 24}, {0x80000000u, 1}, {0xFFFFFFFEu, 31},
        {0xFFFF00FFu, 16}, {0x7FFFFFFFu, 0}, // non-contiguous: only the leading run counts
    };
    // The static and the member form must agree. 0x7FFFFFFF gives 0 because its top bit is clear.
    for (const auto& c : cases) {
        EXPECT_EQ(IpAddress::getMaskLength(c.mask), c.length) << std::hex << c.mask;
        EXPECT_EQ(IpAddress(c.mask).getMaskLength(), c.length);
    }
}

TEST(IpAddress, OrdersNumericallyNotByText)
{
    const std::set<IpAddress> s = {IpAddress(std::string("10.0.0.10")), IpAddress(std::string("10.0.0.9")),
                                   IpAddress(std::string("9.255.255.255")), IpAddress(std::string("200.0.0.1"))};
    std::string order;
    for (const IpAddress& a : s)
        order += a.textForm() + " ";
    EXPECT_EQ(order, "9.255.255.255 10.0.0.9 10.0.0.10 200.0.0.1 ");
    EXPECT_EQ(IpAddress(std::string("1.2.3.4")), IpAddress(0x01020304u));
    EXPECT_NE(IpAddress(std::string("1.2.3.4")), IpAddress());
}
