/*
 * Checks the conversion between type numbers and names for LAN and WAN ports, and how a neighbour
 * record changes as its setters are called. LAN names are compared with a fixed table, while WAN
 * names go through a round trip over a number range. The neighbour test reuses one record, so
 * later setters work on fields that earlier ones filled.
 */
#include <gtest/gtest.h>

#include "netlattice/LanType.h"
#include "netlattice/PortNeighbor.h"
#include "netlattice/WanType.h"

TEST(LanTypeTest, NamesBothWays)
{
    const struct { int type; const char* name; } rows[] = {
        {-1, "unknown"}, {0, "ethernet"}, {1, "tokenring"}, {2, "fddi"}, {3, "extended_lan"},
        {4, "virtual_tokenring"}, {5, "atm"}, {6, "wan_cloud"}, {7, "channel"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LanType::ToString(row.type), row.name);
        EXPECT_EQ(LanType::StringTo(row.name), row.type) << row.name;
    }
    // Aliases work one way only: they all give 0, but 0 is written as ethernet. An unrecognised
    // spelling or null gives -1, the same number as the name unknown.
    EXPECT_EQ(LanType::StringTo("Vlan"), 0);
    EXPECT_EQ(LanType::StringTo("FAST_ETHERNET"), 0);
    EXPECT_EQ(LanType::StringTo("gigabite_ethernet"), 0);
    EXPECT_EQ(LanType::StringTo("gigabit_ethernet"), -1);
    EXPECT_EQ(LanType::StringTo(nullptr), -1);
    // An out-of-range LAN number gives an empty string, whereas the WAN conversion below answers
    // unknown.
    EXPECT_EQ(LanType::ToString(9), "");
}

TEST(WanTypeTest, BlanksOutUnderscoresIn)
{
    // The round trip also proves the 38 names distinct, since two numbers sharing a name could not
    // both come back.
    for (int t = -1; t <= 36; ++t) {
        std::string joined = WanType::ToString(t);
        for (char& c : joined)
            if (c == ' ')
                c = '_';
        EXPECT_EQ(WanType::StringTo(joined.c_str()), t) << joined;
    }
    EXPECT_EQ(WanType::ToString(WanType::WAN_ENCAP_FRAME_RELAY_CISCO), "frame relay cisco");
    EXPECT_EQ(WanType::ToString(WanType::WAN_ENCAP_X25_DCE_IETF), "X25 DCE IETF");
    EXPECT_EQ(WanType::StringTo("x25_dte_bfe"), WanType::WAN_ENCAP_X25_DTE_BFE);
    EXPECT_EQ(WanType::StringTo("frame relay"), -1);
    EXPECT_EQ(WanType::ToString(99), "unknown");
    EXPECT_EQ(WanType::ToString(-2), "unknown");
}

TEST(PortNeighborTest, Kinds)
{
    PortNeighbor n;
    EXPECT_EQ(n.neighborKind, -1);
    EXPECT_TRUE(n.IsNotLanOrWan());
    n.SetLanNeighbor("lan1", "office");
    EXPECT_EQ(n.neighborName, "lan1");
    EXPECT_EQ(n.neighborInterface, "");
    EXPECT_EQ(n.neighborText, "office");
    EXPECT_FALSE(n.IsNotLanOrWan());
    n.SetWanNeighbor("cloud", "");
    EXPECT_EQ(n.neighborKind, 108);
    EXPECT_FALSE(n.IsNotLanOrWan());
    n.SetDeviceNeighbor("r2", "Serial0/0", "core", 2);
    const PortNeighbor copy = n;
    EXPECT_EQ(copy.neighborInterface, "Serial0/0");
    EXPECT_EQ(copy.neighborKind, 2);
    // Kind 2 replaces the 108 left by the WAN setter, so the record counts as neither LAN nor WAN
    // again.
    EXPECT_TRUE(copy.IsNotLanOrWan());
}
