#include "platform/core/HostLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

TEST(HostLookup, ResolvesLocalhostToLoopback)
{
    const HostLookupResult r = lookupHostIpv4("localhost");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(std::find(r.addresses.begin(), r.addresses.end(), 0x7F000001u), r.addresses.end());
}

TEST(HostLookup, DottedQuadAnswersItself)
{
    const HostLookupResult r = lookupHostIpv4("10.20.30.40", std::chrono::milliseconds(1));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.addresses, std::vector<std::uint32_t>{0x0A141E28u});
}

TEST(HostLookup, RefusesInvalidNames)
{
    for (const char* loose : {"10.1.1", "127.1", "010.0.0.1", "0x7f.0.0.1", "2130706433"})
        EXPECT_FALSE(lookupHostIpv4(loose).ok) << loose;
    EXPECT_FALSE(lookupHostIpv4("").ok);
    EXPECT_FALSE(lookupHostIpv4(std::string(300, 'a')).ok);
    const HostLookupResult r = lookupHostIpv4(std::string("local\0host", 10));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST(HostLookup, LocalHostNameIsKnown)
{
    EXPECT_FALSE(localHostName().empty());
}
