/*
 * Pins down how the address functions treat valid, malformed and null text. Most tests run a table
 * of cases and print the text of a failing one. Null pointers are tested separately, because the
 * tables' failure messages stream the text.
 */
#include "outside/basekit/AddressText.h"

#include <gtest/gtest.h>

#include <string>

TEST(AddressText, StrIsIPAcceptsOnlyStrictDottedQuads)
{
    for (const char* good : {"0.0.0.0", "10.1.1.1", "255.255.255.255"})
        EXPECT_TRUE(StrIsIP(good)) << good;
    for (const char* bad : {"", "10.1.1", "10.1.1.1.", "010.1.1.1", "256.1.1.1", " 10.1.1.1", "10.1.1.1/24", "host"})
        EXPECT_FALSE(StrIsIP(bad)) << bad;
    EXPECT_FALSE(StrIsIP(static_cast<const char*>(nullptr)));
    // A very long run of digits must be refused like any other bad text, without overflowing a
    // number on the way.
    EXPECT_FALSE(StrIsIP(std::string(100000, '9')));
}

TEST(AddressText, StrIsIPMaskNeedsALengthFrom0To32)
{
    for (const char* good : {"10.1.1.0/24", "0.0.0.0/0", "10.1.1.1/32", "1.2.3.4/9"})
        EXPECT_TRUE(StrIsIPMask(good)) << good;
    // The length must be plain decimal from 0 to 32: a leading zero, a sign, a blank inside, a
    // second slash or a dotted mask is refused.
    for (const char* bad : {"10.1.1.0/33", "10.1.1.0/", "10.1.1.0/024", "10.1.1.0/-1", "10.1.1.0/2 4",
                            "10.1.1.0", "10.1.1/24", "10.1.1.0/24/24", "10.1.1.0/255.255.255.0", "/24"})
        EXPECT_FALSE(StrIsIPMask(bad)) << bad;
    EXPECT_FALSE(StrIsIPMask(static_cast<const char*>(nullptr)));
}

TEST(AddressText, StrIsMaskGivesTheLengthOfContiguousMasks)
{
    const struct { const char* text; int length; } cases[] = {
        {"255.255.255.0", 24}, {"255.255.255.255", 32}, {"0.0.0.0", 0}, {"128.0.0.0", 1},
        {"255.255.255.254", 31}, {"255.255.254.0", 23},
        {"255.0.255.0", -1}, {"0.255.255.255", -1}, {"255.255.255.1", -1}, // not contiguous
        {"255.255.255", -1}, {"", -1}, {"mask", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrIsMask(c.text), c.length) << c.text;
    EXPECT_EQ(StrIsMask(static_cast<const char*>(nullptr)), -1);
}

TEST(AddressText, StrHasIpFindsTheFirstAddressAndItsPosition)
{
    const struct { const char* text; int pos; const char* address; } cases[] = {
        {"10.1.1.1", 0, "10.1.1.1"},
        {"ip 10.1.1.1/24 up", 3, "10.1.1.1"},
        {"version 12.4 then 192.168.1.254.", 18, "192.168.1.254"}, // sentence dot is not part of it
        {"..1.2.3.4", 2, "1.2.3.4"},
        {"1.2.3.4.5 and 6.7.8.9", 14, "6.7.8.9"}, // five parts are no address
        {"x256.1.1.1", -1, ""},
        {"no address here", -1, ""},
        {"", -1, ""},
    };
    for (const auto& c : cases) {
        // The starting value 99 matches no expected position, so a call that leaves pos unset
        // fails the test even when nothing is found.
        int pos = 99;
        std::string address = "old";
        EXPECT_EQ(StrHasIp(c.text, pos, address), c.pos >= 0) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
        // The address is compared only after a find; its content after a failed search is left
        // open.
        if (c.pos >= 0) {
            EXPECT_EQ(address, c.address) << c.text;
        }
    }
    int pos = 5;
    EXPECT_FALSE(StrHasIp(static_cast<const char*>(nullptr), pos));
    EXPECT_EQ(pos, -1);
}
