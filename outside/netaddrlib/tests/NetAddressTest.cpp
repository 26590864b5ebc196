/*
 * Checks how address text becomes an address and netmask, and how subnets sort in a set. The first
 * test runs a table of texts through NetAddress, then crosses to IpLocation and back. The second
 * relies on std::set, whose size and iteration order show both equality and ordering of
 * SubnetEntry.
 */
#include "outside/netaddrlib/NetAddress.h"
#include "outside/netaddrlib/SubnetEntry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(NetAddress, SplitsTextIntoAddressAndNetmask)
{
    const struct { const char* text; const char* ip; const char* mask; bool valid; } cases[] = {
        {"10.1.1.1", "10.1.1.1", "255.255.255.255", true},
        {"10.1.1.0/24", "10.1.1.0", "255.255.255.0", true},
        {"10.1.1.0/255.255.0.0", "10.1.1.0", "255.255.0.0", true},
        {"10.1.1.0/33", "10.1.1.0/33", "", false},
        {"server-a", "server-a", "", false},
    };
    for (const auto& c : cases) {
        const NetAddress n{std::string(c.text)};
        EXPECT_EQ(n.getIpAddress(), c.ip) << c.text;
        EXPECT_EQ(n.getNetmask(), c.mask) << c.text;
        EXPECT_EQ(n.isValid(), c.valid) << c.text;
        IpLocation l;
        EXPECT_EQ(n.toLocation(l), c.valid) << c.text;
    }
    EXPECT_TRUE(NetAddress().isEmpty());
    EXPECT_FALSE(NetAddress().isValid());

    IpLocation l;
    ASSERT_TRUE(NetAddress("10.2.0.0", "255.255.0.0").toLocation(l));
    EXPECT_EQ(l.textFormByMaskLen(), "10.2.0.0/16");
    EXPECT_FALSE(NetAddress("10.2.0.0", "255.0.255.0").isValid());
    EXPECT_EQ(NetAddress(l), NetAddress("10.2.0.0", "255.255.0.0"));
}

TEST(SubnetEntry, OrdersByAddressThenMaskUnsigned)
{
    std::set<SubnetEntry> s;
    s.insert({0xC0A80000u, 0xFFFFFF00u});
    s.insert({0x0A000000u, 0xFFFFFF00u});
    s.insert({0x0A000000u, 0xFF000000u});
    s.insert({0xC0A80000u, 0xFFFFFF00u, 2, IpAddress(1u), "duplicate"}); // same subnet: not added
    ASSERT_EQ(s.size(), 3u);
    auto it = s.begin();
    EXPECT_EQ(it->mask, 0xFF000000u);
    EXPECT_EQ((++it)->mask, 0xFFFFFF00u);
    EXPECT_EQ((++it)->addr, 0xC0A80000u); // above 0x80000000: compared unsigned
    EXPECT_EQ(it->text, "");

    const SubnetEntry zero{};
    EXPECT_EQ(zero.number, 0);
    EXPECT_TRUE(zero.ipAddress.isZero());
    EXPECT_TRUE(zero.text.empty());
}
