// Ports, VLANs, their change flags, list texts and the enum converter.
#include <gtest/gtest.h>

#include "switchfacts/SwitchPort.h"
#include "switchfacts/VlanInfo.h"
#include "switchfacts/VqfCovertHelper.h"

namespace {

// Each part of the stored "belonged:ranges:native" text goes through one of
// the three tokenizer actions.
TEST(L2ListText, TokenizerItemsReachEachAction)
{
    // The same text fills all three parts, so one row shows what each action makes of the same
    // tokens. The belonged set takes single numbers in ascending order, the ranges keep the order
    // of the text, and the native VLAN ends as the last token.
    struct Case { const char* text; const char* belonged; const char* ranges; int native; };
    // In "1,3-5,10" the belonged set skips the range and gives "1,10", while the native VLAN ends
    // at 10. An empty token between two commas counts as 0, sorted to the front of the belonged
    // set but left in the middle of the ranges. A comma at the end adds no token, and a number too
    // large for an int stops at 2147483647.
    const Case cases[] = {
        {"1,3-5,10", "1,10", "1,3-5,10", 10},
        {"1, 2", "1,2", "1,2", 2},
        {"1 ,2", "0,2", "0,2", 2},       // the blank drops the token 1
        {"10,", "10", "10", 10},
        {"1,,2", "0,1,2", "1,0,2", 2},
        {"99999999999999999999", "2147483647", "2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        SwitchPort p("Fa0/1");
        // A new port starts with native VLAN 1. Setting 0 first makes a parse that leaves the
        // field alone show up.
        p.nativeVlan = 0;
        p.parseVlans(std::string(c.text) + ":" + c.text + ":" + c.text);
        EXPECT_EQ(p.getBelongedVlans(), c.belonged) << c.text;
        EXPECT_EQ(SwitchPort::rangesText(p.vlanRanges), c.ranges) << c.text;
        EXPECT_EQ(p.nativeVlan, c.native) << c.text;
    }
    SwitchPort empty("Fa0/1");
    // An empty text leaves the belonged set empty rather than adding a 0 token, and the native
    // VLAN stays 1.
    empty.parseVlans("");
    EXPECT_TRUE(empty.belongedVlans.empty());
    EXPECT_EQ(empty.nativeVlan, 1);
}

// The stored spanning-tree text: one or two parts; a trailing "$" adds no
// part, and any other count clears both.
TEST(L2ListText, StpStatusTextSplitsIntoForwardingAndBlocking)
{
    struct Case { const char* text; const char* forwarding; const char* blocking; };
    // A "$" at the start does make an empty first part, so "$3" is blocking only. "1$$" still
    // counts as two parts once its last "$" is ignored, while "1$2$3" has three and leaves both
    // texts empty.
    const Case cases[] = {
        {"1,2$3", "1,2", "3"}, {"forwarding$", "forwarding", ""}, {"1", "1", ""}, {"$3", "", "3"},
        {"1$$", "1", ""},      {"1$2$3", "", ""},                 {"", "", ""},   {"$", "", ""},
    };
    for (const auto& c : cases) {
        SwitchPort p("Fa0/1");
        // Both texts start filled, so the cases that expect an empty text prove that the call
        // overwrites the earlier value and does not merely skip it.
        p.setStpStatus("old", "old");
        p.setStpStatus(std::string(c.text));
        EXPECT_EQ(p.stpForwarding, c.forwarding) << c.text;
        EXPECT_EQ(p.stpBlocking, c.blocking) << c.text;
    }
}

TEST(L2ListText, PortListsExpandAndAbsurdRangesAreRefused)
{
    struct Case { const char* text; std::set<std::string> names; };
    // A range repeats the text up to the last slash, so "Gi1/0/1-2" gives Gi1/0/1 and Gi1/0/2. The
    // hyphen in "p-channel1" does not start a range. Port numbers are rebuilt from their value,
    // which is why "Fa0/01" becomes Fa0/1 and cannot stand beside it as a second name.
    const Case cases[] = {
        {"Fa0/1-3,Gi0/1,Po1", {"Fa0/1", "Fa0/2", "Fa0/3", "Gi0/1", "Po1"}},
        {"p-channel1", {"p-channel1"}},
        {"Po1-2", {"2"}},
        {"Gi1/0/1-2", {"Gi1/0/1", "Gi1/0/2"}},
        {"Fa0/01", {"Fa0/1"}},
    };
    for (const auto& c : cases) {
        VlanInfo v;
        EXPECT_TRUE(v.setPortsString(c.text)) << c.text;
        EXPECT_EQ(v.getPortNames(), c.names) << c.text;
    }
    // Expanding this range would create over two billion names. The call reports false for it but
    // still reads the rest of the list, so a false result does not mean that the VLAN is left
    // without ports.
    VlanInfo v;
    EXPECT_FALSE(v.setPortsString("Fa0/1-2147483647,Gi0/1"));
    EXPECT_EQ(v.getPortNames(), std::set<std::string>{"Gi0/1"});
}

TEST(L2ListText, RangeAndVlanTexts)
{
    SwitchPort p("Fa0/1");
    // A port with nothing set shows VLAN 1 as its belonged VLAN. Its stored text "1::1" has an
    // empty middle part because there are no ranges.
    EXPECT_EQ(p.getBelongedVlans(), "1");
    EXPECT_EQ(p.getAllVlansString(), "1::1");
    // A range whose two ends are equal is printed as a single number, so (1, 1) and (3, 5) give
    // "1,3-5".
    p.addVlanRange(1, 1);
    p.addVlanRange(3, 5);
    p.addExcludeVlanRange(1, 1);
    p.addExcludeVlanRange(3, 5);
    EXPECT_EQ(p.getVlanRanges(), "1,3-5");
    EXPECT_EQ(p.getExcludeVlansString(), "1,3-5");
    // "ALL" is how a trunk without ranges shows itself. The stored text keeps the middle part
    // empty instead, so code that compares or saves these texts must not mix the two forms.
    SwitchPort trunk("Gi0/1");
    trunk.mode = "trunk";
    EXPECT_EQ(trunk.getVlanRanges(), "ALL");
    EXPECT_EQ(trunk.getAllVlansString(), "1::1");

    // The stored text must be readable by parseVlans with the same ranges as the result, since a
    // port's VLANs are rebuilt from it.
    SwitchPort copy("x");
    copy.parseVlans(p.getAllVlansString());
    EXPECT_EQ(copy.vlanRanges, p.vlanRanges);
}

TEST(L2ListText, SetVlansStringChangeBits)
{
    SwitchPort trunk("Gi0/1");
    trunk.mode = "trunk";
    // The marks are cleared first so that the checks see only bits set by the calls that follow.
    trunk.flags.clearFlags();
    // A trunk without ranges already reads as "ALL", so setting that text is no change. The bit is
    // set only when the new text differs from what the port has.
    trunk.setVlansString("ALL");
    EXPECT_FALSE(trunk.flags.hasFlag(L2ModifedFlags::VlansChanged));
    trunk.setVlansString("10-20");
    EXPECT_TRUE(trunk.flags.hasFlag(L2ModifedFlags::VlansChanged));
    // Without this clearing, the bit left by the first "10-20" would hide whether the repeated
    // call sets it again.
    trunk.flags.clearFlags();
    trunk.setVlansString("10-20");
    EXPECT_FALSE(trunk.flags.hasFlag(L2ModifedFlags::VlansChanged));

    SwitchPort access("Fa0/1");
    access.flags.clearFlags();
    // An access port takes the text as its VLAN. "1" is what a new port already shows, so only "5"
    // counts as a change.
    access.setVlansString("1");
    EXPECT_FALSE(access.flags.hasFlag(L2ModifedFlags::VlansChanged));
    access.setVlansString("5");
    EXPECT_TRUE(access.flags.hasFlag(L2ModifedFlags::VlansChanged));
    EXPECT_EQ(access.getVlansString(), "5");
}

TEST(L2Flags, WordRoundTripAndMergeTag)
{
    L2ModifedFlags f;
    // One word carries both the edit tag and the user level. Reading it must split them, and
    // writing it must join them again without loss.
    f.setFlags(L2ModifedFlags::UserEditTag | 2);
    EXPECT_EQ(f.userLevel, 2);
    EXPECT_TRUE(f.isUserEditTag());
    EXPECT_EQ(f.getFlags(), L2ModifedFlags::UserEditTag | 2);
    struct Case { int mine, theirs; bool notMerge; };
    // Among these pairs only level 2 against a lower level blocks the merge. Equal levels do not,
    // and neither do levels 1 and 3 against 0, so the rule is not simply "higher level wins".
    for (const Case c : {Case{2, 0, true}, Case{2, 1, true}, Case{2, 2, false}, Case{1, 0, false}, Case{3, 0, false}}) {
        L2ModifedFlags a, b;
        a.userLevel = c.mine;
        b.userLevel = c.theirs;
        EXPECT_EQ(a.notMergeTag(b), c.notMerge) << c.mine << "," << c.theirs;
    }
    L2ModifedFlags m;
    m.modified = false;
    // The edit tag alone does not mark the record as modified, whereas a change bit such as
    // ModeChanged does.
    m.setUserEditTag(true);
    EXPECT_FALSE(m.modified);
    m.setFlag(L2ModifedFlags::ModeChanged);
    EXPECT_TRUE(m.modified);
}

TEST(L2Port, NamesModesAndTips)
{
    // Only the Gigabit prefix is shortened here; the FastEthernet name comes back whole.
    EXPECT_EQ(SwitchPort("FastEthernet0/1").getShortName(), "FastEthernet0/1");
    EXPECT_EQ(SwitchPort("GigabitEthernet0/1").getShortName(), "Ge0/1");
    // The spelling counts: "VLAN1" and "vlan1" are virtual, "Vlan1" is not.
    for (const auto& [name, isVirtual] : std::vector<std::pair<std::string, bool>>{
             {"Vlan1", false}, {"VLAN1", true}, {"vlan1", true}, {"lo0", true}, {"Fa0/1", false}})
        EXPECT_EQ(SwitchPort::isVirtualPort(name, false), isVirtual) << name;
    // Whether a port-channel is virtual depends on the second argument, not on the name alone.
    EXPECT_TRUE(SwitchPort::isVirtualPort("p-channel1", true));
    EXPECT_FALSE(SwitchPort::isVirtualPort("p-channel1", false));

    SwitchPort access("Fa0/1");
    access.speedText = "100";
    EXPECT_EQ(access.getTip(), "Name: Fa0/1\r\nMode: access\r\nNative VLAN: 1\r\nAccess VLAN: 1\r\nDuplex: auto\r\n"
                               "Speed: 100\r\nSpanning Tree Status: \r\n  Blocking VLAN: \r\n  Forwarding VLAN: ");
    // The Port-channel line comes from channelGroupName and is absent from the access tip above. A
    // multi port lists both permitted and access VLANs, and its permitted list stays blank where a
    // trunk without ranges shows "ALL".
    SwitchPort multi("Fa0/2");
    multi.mode = "multi";
    multi.speedText = "100";
    multi.channelGroupName = "p-channel1";
    EXPECT_EQ(multi.getTip(), "Name: Fa0/2\r\nIn Port-channel: p-channel1\r\nMode: multi\r\nNative VLAN: 1\r\n"
                              "Permit VLAN: \r\nAccess VLAN: 1\r\nDuplex: auto\r\nSpeed: 100\r\n"
                              "Spanning Tree Status: \r\n  Blocking VLAN: \r\n  Forwarding VLAN: ");
    SwitchPort trunk("Gi0/1");
    trunk.mode = "trunk";
    trunk.speedText = "1000";
    EXPECT_NE(trunk.getTip().find("\r\nTrunk Encap: unknown\r\nNative VLAN: 1\r\nPermit VLAN: ALL\r\n"),
              std::string::npos);
}

TEST(L2Port, AssignmentEqualityAndMerge)
{
    SwitchPort a("Fa0/1");
    a.speedText = "100";
    a.description = "uplink";
    SwitchPort b("Fa0/2");
    // Assignment copies the settings but leaves the target's own name and description alone.
    // Equality ignores the same two fields, so the ports compare equal although both differ.
    b = a;
    EXPECT_EQ(b.name, "Fa0/2");
    EXPECT_TRUE(b.description.empty());
    EXPECT_TRUE(a == b);

    SwitchPort mine("Fa0/1");
    mine.speedText = "100";
    mine.flags.clearFlags();
    SwitchPort fresh("Fa0/1");
    fresh.speedText = "1000";
    // The third argument set to true marks the difference that the merge takes over: speed goes
    // from 100 to 1000 and SpeedChanged is set.
    mine.mergePort(&fresh, false, true);
    EXPECT_EQ(mine.speedText, "1000");
    EXPECT_TRUE(mine.flags.hasFlag(L2ModifedFlags::SpeedChanged));
    fresh.speedText = "10";
    mine.mergePort(&fresh, false, false);
    EXPECT_EQ(mine.speedText, "1000");   // the marked change stays
    fresh.speedText = "1000";
    // The incoming speed now equals the marked one, and with the second argument true the mark is
    // dropped while the value stays 1000.
    mine.mergePort(&fresh, true, false);
    EXPECT_FALSE(mine.flags.hasFlag(L2ModifedFlags::SpeedChanged));

    SwitchPort m("Fa0/1");
    m.flags.clearFlags();
    m.setMode("access");
    EXPECT_FALSE(m.flags.hasFlag(L2ModifedFlags::ModeChanged));
    m.setMode("trunk");
    EXPECT_TRUE(m.flags.hasFlag(L2ModifedFlags::ModeChanged));
}

TEST(VqfCovert, Table)
{
    // Raw numbers are cast to the enums so that the test pins the numeric mapping itself. Value 1
    // maps to 0, and 39, which has no counterpart, gives -1.
    EXPECT_EQ(VqfCovertHelper::covertEncapsulationType(VQF_EncapsulationType_E(1)), 0);
    EXPECT_EQ(VqfCovertHelper::covertEncapsulationType(VQF_EncapsulationType_E(39)), -1);
    EXPECT_EQ(VqfCovertHelper::getSwitchPortModeStr(switchport_mode(2)), "multi");
    // Text and number do not convert back in every case: mode 2 gives "multi", but "multi" gives
    // -1. Callers cannot rely on a round trip.
    EXPECT_EQ(VqfCovertHelper::getSwitchPortMode("multi"), -1);
    EXPECT_EQ(VqfCovertHelper::getSwitchPortMode("dynamic_desirable"), 5);
    EXPECT_EQ(VqfCovertHelper::getSwitchPortModeStr(switchport_mode(9)), "unknown_switchport_mode");
    // For trunk encapsulation the fallback is 5, not -1, both from a number and from the unknown
    // text.
    EXPECT_EQ(VqfCovertHelper::covertTrunkEncapsulationType(TrunkEncapsulationType(7)), 5);
    EXPECT_EQ(VqfCovertHelper::getTrunkEncapsulationType("unknowntrunkenc"), 5);
    EXPECT_EQ(VqfCovertHelper::covertTrunkEncapTypeStr(trunk_encapsulation_type(3)), "dot10");
    EXPECT_EQ(VqfCovertHelper::covertChannelGroupMode(ChannelGroupMode(4)), 5);
    EXPECT_EQ(VqfCovertHelper::getChannelGroupMode("nonegotiate"), 5);
    EXPECT_EQ(VqfCovertHelper::covertOspfNetworkType(VQF_IpOSPFNetworkCmd::VQF_NetworkType_E(3)), 4);
    EXPECT_EQ(VqfCovertHelper::covertIsisCircuitType(VQF_ISTypeCmd::VQF_ISISRouterLevel_E(2)), 3);
    EXPECT_EQ(VqfCovertHelper::covertRoutingProtoclType(VQF_RoutingProcess_E(12)), 6);
    EXPECT_EQ(VqfCovertHelper::covertRoutingProtoclType(VQF_RoutingProcess_E(1)), 0);
    EXPECT_EQ(VqfCovertHelper::getIpPimMode(VQF_IpPimModeCmd::Mode_E(2)), 3);
}

} // namespace
