/*
 * Checks address-and-mask pairs and the mask helpers they go with: text forms, comparison,
 * parsing, containment and classful defaults. A small helper builds the pairs from dotted texts.
 * Failed conversions are run on preset values, so the tests also show that the output is left
 * alone.
 */
#include "outside/netaddrlib/IpLocation.h"
#include "outside/netaddrlib/IpMask.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Both texts must be readable, since an unreadable one turns into zero without an error and would
// change what a test checks.
IpLocation loc(const char* a, const char* m) { return IpLocation(IpAddress(std::string(a)), IpAddress(std::string(m))); }
} // namespace

TEST(IpLocation, DefaultIsZeroOverZero)
{
    // The same zero pair serves later as the network that holds every address.
    const IpLocation l;
    EXPECT_TRUE(l.getAddress().isZero());
    EXPECT_TRUE(l.getMask().isZero());
    EXPECT_EQ(l.textForm(), "0.0.0.0/0.0.0.0");
    EXPECT_EQ(l.textFormByMaskLen(), "0.0.0.0/0");
    EXPECT_EQ(l, loc("0.0.0.0", "0.0.0.0"));
}

TEST(IpLocation, TextForms)
{
    const IpLocation l = loc("10.1.2.3", "255.255.255.0");
    EXPECT_EQ(l.textForm(), "10.1.2.3/255.255.255.0");
    EXPECT_EQ(l.textForm(false), "10.1.2.3");
    EXPECT_EQ(l.textFormByMaskLen(), "10.1.2.3/24");
    EXPECT_EQ(l.maskTextFrom(), "255.255.255.0");
    EXPECT_EQ(IpLocation::maskTextFrom(0xFFFFFFFFu), "255.255.255.255");
    EXPECT_EQ(l.network().textForm(), "10.1.2.0");
    EXPECT_EQ(loc("10.1.2.3", "255.255.255.255").textFormByMaskLen(), "10.1.2.3/32");
}

TEST(IpLocation, EqualityComparesAddressAndMask)
{
    EXPECT_EQ(loc("10.1.1.1", "255.0.0.0"), loc("10.1.1.1", "255.0.0.0"));
    EXPECT_NE(loc("10.1.1.1", "255.0.0.0"), loc("10.1.1.2", "255.0.0.0"));
    EXPECT_NE(loc("10.1.1.1", "255.0.0.0"), loc("10.1.1.1", "255.255.0.0"));
    // With equal addresses the mask decides the order, and the numerically smaller mask comes
    // first.
    EXPECT_LT(loc("10.1.1.1", "255.0.0.0"), loc("10.1.1.1", "255.255.0.0"));
}

TEST(IpLocation, ReadsTheThreeTextForms)
{
    const struct { const char* text; const char* expect; } good[] = {
        {"10.1.1.1", "10.1.1.1/255.0.0.0"},         // class A
        {"172.16.1.1", "172.16.1.1/255.255.0.0"},   // class B
        {"192.168.1.1", "192.168.1.1/255.255.255.0"}, // class C
        {"224.0.0.5", "224.0.0.5/255.255.255.255"},
        {"10.1.1.1/0", "10.1.1.1/0.0.0.0"},
        {"10.1.1.1/32", "10.1.1.1/255.255.255.255"},
        {"10.1.1.1/23", "10.1.1.1/255.255.254.0"},
        {"10.1.1.1/255.255.255.252", "10.1.1.1/255.255.255.252"},
        {"0.0.0.0/0.0.0.0", "0.0.0.0/0.0.0.0"},
    };
    for (const auto& c : good) {
        IpLocation l;
        ASSERT_TRUE(IpLocation::fromText(c.text, l)) << c.text;
        EXPECT_EQ(l.textForm(), c.expect) << c.text;
    }
    // These cover lengths out of range, a leading zero, a mask with a gap, a short address, an
    // extra part and a blank used as separator.
    const char* bad[] = {"", "10.1.1.1/33", "10.1.1.1/40", "10.1.1.1/-1", "10.1.1.1/", "10.1.1.1/024",
                         "10.1.1.1/255.0.255.0", "10.1.1/24", "10.1.1.1/24/1", "/24", "10.1.1.1 255.0.0.0"};
    for (const char* text : bad) {
        // The preset value differs from anything the bad texts could suggest, so a partial write
        // would show.
        IpLocation l = loc("1.1.1.1", "255.255.255.255");
        EXPECT_FALSE(IpLocation::fromText(text, l)) << text;
        EXPECT_EQ(l, loc("1.1.1.1", "255.255.255.255")) << text;
    }
}

TEST(IpLocation, ContainsAddressesAtTheBoundaries)
{
    // The location is given by an address inside the network: 77 masked with 192 is 64, so
    // containment must mask both sides.
    const IpLocation net = loc("10.1.1.77", "255.255.255.192"); // 10.1.1.64 - 10.1.1.127
    const struct { const char* address; bool inside; } cases[] = {
        {"10.1.1.64", true}, {"10.1.1.127", true}, {"10.1.1.63", false}, {"10.1.1.128", false},
        {"10.1.2.64", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net.contains(IpAddress(std::string(c.address))), c.inside) << c.address;

    // A zero mask clears all the bits of both addresses, so they compare equal whatever they were.
    EXPECT_TRUE(IpLocation().contains(IpAddress(0xFFFFFFFFu))); // 0/0 holds everything
    const IpLocation host = loc("10.1.1.1", "255.255.255.255");
    EXPECT_TRUE(host.contains(IpAddress(std::string("10.1.1.1"))));
    EXPECT_FALSE(host.contains(IpAddress(std::string("10.1.1.0"))));
}

TEST(IpLocation, ContainsNetworksOnlyWhollyInside)
{
    const IpLocation net = loc("10.1.0.0", "255.255.0.0");
    EXPECT_TRUE(net.contains(loc("10.1.0.0", "255.255.0.0")));
    EXPECT_TRUE(net.contains(loc("10.1.255.0", "255.255.255.0")));
    EXPECT_TRUE(net.contains(loc("10.1.2.3", "255.255.255.255")));
    // Matching addresses are not enough: the inner mask must be at least as long as the outer one.
    EXPECT_FALSE(net.contains(loc("10.0.0.0", "255.0.0.0")));   // wider
    EXPECT_FALSE(net.contains(loc("10.1.0.0", "255.254.0.0")));  // wider, same start
    EXPECT_FALSE(net.contains(loc("10.2.0.0", "255.255.255.0"))); // elsewhere
    EXPECT_TRUE(IpLocation().contains(loc("10.0.0.0", "255.0.0.0")));
    EXPECT_FALSE(loc("10.0.0.0", "255.0.0.0").contains(IpLocation()));
}

TEST(IpMask, ConversionsAndClassMasks)
{
    const struct { int length; const char* text; } lengths[] = {
        {0, "0.0.0.0"}, {1, "128.0.0.0"}, {8, "255.0.0.0"}, {24, "255.255.255.0"}, {31, "255.255.255.254"},
        {32, "255.255.255.255"}, {33, ""}, {-1, ""},
    };
    for (const auto& c : lengths) {
        EXPECT_EQ(IpMask::textFromLength(c.length), c.text) << c.length;
        // The lengths 33 and -1 give an empty text, which has no length to convert back.
        if (*c.text) {
            EXPECT_EQ(IpMask::lengthFromText(c.text), c.length) << c.text;
        }
    }
    // The 7 is a marker that must survive the refused length.
    std::uint32_t m = 7;
    EXPECT_FALSE(IpMask::maskFromLength(33, m));
    EXPECT_EQ(m, 7u);
    EXPECT_TRUE(IpMask::maskFromLength(32, m));
    EXPECT_EQ(m, 0xFFFFFFFFu);

    for (const char* bad : {"255.0.255.0", "0.0.0.255", "255.255.255.253", "255.255.255", "x"})
        EXPECT_FALSE(IpMask::isValidMaskText(bad)) << bad;
    // This is stricter than IpAddress::getMaskLength, which answers 16 for the same mask by
    // counting the leading ones.
    EXPECT_EQ(IpMask::lengthOfMask(0xFFFF00FFu), -1);

    const struct { std::uint32_t address; std::uint32_t mask; } classes[] = {
        {0x00000000u, 0xFF000000u}, {0x7F000001u, 0xFF000000u}, {0x80000000u, 0xFFFF0000u},
        {0xBFFFFFFFu, 0xFFFF0000u}, {0xC0000000u, 0xFFFFFF00u}, {0xDFFFFFFFu, 0xFFFFFF00u},
        {0xE0000000u, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : classes)
        EXPECT_EQ(IpMask::classMaskOf(c.address), c.mask) << std::hex << c.address;
}
