#include "platform/core/Ipv4.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(Ipv4, ParsesStrictDottedQuads)
{
    const struct { const char* text; std::uint32_t value; } good[] = {
        {"0.0.0.0", 0u},
        {"10.1.2.3", 0x0A010203u},
        {"192.168.0.1", 0xC0A80001u},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"1.0.0.0", 0x01000000u},
    };
    for (const auto& c : good) {
        std::uint32_t v = 0;
        EXPECT_TRUE(parseIpv4(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(formatIpv4(v), c.text);
    }
}

TEST(Ipv4, RefusesLooseAndBrokenTexts)
{
    const char* bad[] = {
        "", "1.2.3", "1.2", "1", "1.2.3.4.5", "1.2.3.", ".1.2.3", "1..2.3",
        "256.1.1.1", "1.1.1.256", "1.1.1.1000", "01.2.3.4", "1.2.3.04", "00.0.0.0",
        " 1.2.3.4", "1.2.3.4 ", "1. 2.3.4", "+1.2.3.4", "-1.2.3.4", "0x7f.0.0.1",
        "a.b.c.d", "1.2.3.4/24", "1.2.3.4\n", "999999999999.1.1.1",
    };
    for (const char* text : bad) {
        std::uint32_t v = 42;
        EXPECT_FALSE(parseIpv4(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 42u) << "unchanged on failure: " << text;
    }
    EXPECT_FALSE(isIpv4(std::string(4096, '1')));
    EXPECT_FALSE(isIpv4(std::string_view("1.2.3.4\0", 8)));
}

TEST(Ipv4, NetworkOrderRoundTrips)
{
    const std::uint32_t a = 0x0A000001u;
    const std::uint32_t n = ipv4ToNetworkOrder(a);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&n)[0], 10);
    EXPECT_EQ(ipv4FromNetworkOrder(n), a);
}
