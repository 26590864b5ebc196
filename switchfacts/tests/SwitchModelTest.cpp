// The switch record, its ".confDevInfo" text and the layer-2 model's indexes.
#include <algorithm>

#include "outside/basekit/CConf.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "L2WorkspaceFixture.h"

namespace {

// Builds switches for the model tests. The workspace below it gives each test its own database
// with the layer-2 tables, so no test sees another's switches.
class SwitchModelTest : public L2WorkspaceFixture {
protected:
    // The switch comes back as a raw pointer that the caller owns until a model accepts it. Each
    // port gets its id as its object is made or added, so tests can read portId straight from the
    // result.
    static SwitchInfo* MakeSwitch(const std::string& name, const std::vector<std::string>& portNames)
    {
        auto* sw = new SwitchInfo(name, false);
        for (const auto& n : portNames)
            sw->addSwitchPort(new SwitchPort(n), false, nullptr);
        return sw;
    }
};

// Needs no workspace, hence TEST and not TEST_F. The cases fix the order of comparison: the first
// number outranks the type letters (Gi0/1 before Fa1/1), the letters outrank the later numbers
// (Fa0/2 before Gi0/1), and digits compare as numbers (9 before 10). Fa0/1 and Fa0/1/1 are not
// less than each other in either direction, so they tie.
TEST(PortNameOrder, NaturalOrderAndASortThatNeverBreaks)
{
    struct Case { const char* a; const char* b; bool less; };
    for (const Case c : {Case{"Gi0/1", "Fa1/1", true}, Case{"Fa0/2", "Gi0/1", true}, Case{"Fa0/9", "Fa0/10", true},
                         Case{"Gi1/0/2", "Gi1/0/10", true}, Case{"Fa0/1", "Fa0/1/1", false},
                         Case{"Fa0/1/1", "Fa0/1", false}, Case{"Fa0/1/1", "Fa0/1/2", true}, Case{"mgmt", "Fa1/0", true}})
        EXPECT_EQ(SwitchInfo::PortNameLess(c.a, c.b), c.less) << c.a << " < " << c.b;

    SwitchInfo sw("s", false);
    // Forty rounds of four names give 160 distinct ports. They mix plain, three-part and dotted
    // names, so the sort meets ties among names that are otherwise ordered.
    for (int i = 0; i < 40; ++i) {
        for (const std::string& n : {"Fa0/" + std::to_string(i), "Fa0/" + std::to_string(i) + "/1",
                                    "Fa0/" + std::to_string(i) + "/2", "Fa0/" + std::to_string(i) + ".100"})
            sw.addSwitchPort(new SwitchPort(n), false, nullptr);
    }
    const auto sorted = sw.getSortSwitchPorts(false);
    ASSERT_EQ(sorted.size(), 160u);
    // The neighbour check below accepts tied names in either order, so the first place is pinned
    // on its own.
    EXPECT_EQ(sorted[0]->name, "Fa0/0");
    // Asks that no port is less than the one before it. Demanding that each is greater would fail
    // on ties such as Fa0/1 and Fa0/1/1.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_FALSE(SwitchInfo::PortNameLess(sorted[i]->name, sorted[i - 1]->name)) << sorted[i]->name;
}

TEST_F(SwitchModelTest, ManagementAddressAndVlanCleanUp)
{
    SwitchInfo sw("s", false);
    // With an empty mask argument, the mask is taken from the second word of the address text. The
    // text as given stays in managementIpText.
    sw.setManagementIP("10.1.1.1 255.255.255.0", "");
    EXPECT_EQ(sw.getManageIP().getAddress().textForm(), "10.1.1.1");
    EXPECT_EQ(sw.getManagementIpMask(), "255.255.255.0");
    EXPECT_EQ(sw.managementIpText, "10.1.1.1 255.255.255.0");
    sw.setManagementIP("10.1.1.2 255.255.255.0", "255.255.0.0");
    EXPECT_EQ(sw.getManagementIpMask(), "255.255.0.0");

    for (const char* n : {"Fa0/1", "Fa0/2"}) {
        auto* p = new SwitchPort(n);
        // Membership is held on both sides, as numbers in the port and as port names in the VLAN.
        // The test fills both by hand so that they agree.
        p->belongedVlans = {10, 20};
        sw.addSwitchPort(p, false, nullptr);
    }
    auto* v10 = new VlanInfo();
    v10->vlanNumber = 10;
    v10->memberNames = {"Fa0/1"};
    auto* v20 = new VlanInfo();
    v20->vlanNumber = 20;
    v20->memberNames = {"Fa0/1", "Fa0/2"};
    ASSERT_TRUE(sw.addVlan(v10, false, nullptr));
    ASSERT_TRUE(sw.addVlan(v20, false, nullptr));
    EXPECT_EQ(v10->name, "unsetname");
    // Removing Fa0/1 empties VLAN 10, whose only member it was, and the VLAN goes with it. VLAN 20
    // still has Fa0/2 and stays. v10 must not be used after this line.
    EXPECT_TRUE(sw.delSwitchPort("Fa0/1", nullptr));
    EXPECT_EQ(sw.getVlan(10), nullptr);
    EXPECT_NE(sw.getVlan(20), nullptr);
    // An unknown port name gives an empty result, not an error.
    EXPECT_TRUE(sw.getPortVlans("nope").empty());
    EXPECT_EQ(sw.getPortTip("nope", ""), "");
}

TEST_F(SwitchModelTest, TransferTextRoundTripKeepsPortsVlansAndIosShift)
{
    // Both kinds run through the same text because the flag changes what comes back: the main type
    // is 1001 or 1009, and the configuration file name is kept only for the second kind.
    for (const bool ios : {false, true}) {
        // The comma in the name is also the field separator, so this name reads back only if it is
        // escaped in the text.
        SwitchInfo sw("core,1", ios);
        sw.configFileName = "core.cfg";
        sw.description = "floor 2, room 5";
        sw.setSnmpString("public", "private");
        sw.setManagementIP("10.0.0.9", "255.255.255.0");
        auto* p = new SwitchPort("Gi0/1");
        p->mode = "trunk";
        p->addVlanRange(1, 10);
        p->addVlanRange(20, 30);
        p->setStpStatus("1,2", "3");
        p->addExcludeVlanRange(5, 6);
        sw.addSwitchPort(p, false, nullptr);
        sw.addSwitchPort(new SwitchPort("Fa0/1"), false, nullptr);
        auto* v = new VlanInfo();
        v->vlanNumber = 10;
        v->name = "users";
        v->memberNames = {"Fa0/1", "Gi0/1"};
        sw.addVlan(v, false, nullptr);

        std::string text;
        ASSERT_TRUE(sw.Write(text));
        EXPECT_EQ(text.find("public"), std::string::npos) << "communities are enciphered";
        // Made without a name or kind, so whatever it holds afterwards came from the text.
        SwitchInfo back;
        ASSERT_TRUE(back.Read(text)) << LastError();
        EXPECT_EQ(back.name, "core,1");
        EXPECT_EQ(back.description, "floor 2, room 5");
        EXPECT_EQ(back.confSnmpRO, "public");
        EXPECT_EQ(back.isIOSSwitch, ios);
        EXPECT_EQ(back.getMainType(), ios ? 1001 : 1009);
        EXPECT_EQ(back.configFileName, ios ? "" : "core.cfg");
        EXPECT_EQ(back.getManagementIpMask(), "255.255.255.0");
        ASSERT_EQ(back.getPorts().size(), 2u);
        // Compares the port records through operator==. The switch sw still holds p here, so p
        // must be read before the round ends.
        EXPECT_TRUE(*back.getSwitchPort("Gi0/1") == *p);
        ASSERT_NE(back.getVlan(10), nullptr);
        EXPECT_EQ(back.getVlan(10)->memberNames, v->memberNames);
        EXPECT_EQ(back.getVlan(10)->name, "users");
    }
}

TEST_F(SwitchModelTest, FileKeepsFlagWordsAndGarbledTextsChangeNothing)
{
    SwitchInfo sw("s1", false);
    auto* p = new SwitchPort("Fa0/1");
    // Sets a named flag together with a plain bit, to show that the file keeps the whole flag word
    // and not just the flags it has names for.
    p->flags.setFlags(L2ModifedFlags::UserEditTag | 2);
    sw.addSwitchPort(p, false, nullptr);
    ASSERT_TRUE(sw.saveConfigFileParsed(QXFileSystem::Instance()));
    const std::string path = workspace + "Config/s1.confDevInfo";
    const std::string file = Read(path);
    // The saved file ends its lines with CR LF, while the transfer text uses a bare LF. The
    // fixture reads in binary mode, so the CR is still there to be found.
    EXPECT_NE(file.find("\r\n"), std::string::npos);

    SwitchInfo back("s1", false);
    ASSERT_TRUE(back.loadDeviceInfo2(QXFileSystem::Instance(), false));
    EXPECT_EQ(back.getSwitchPort("Fa0/1")->flags.getFlags(), L2ModifedFlags::UserEditTag | 2);
    // Filling a switch from its file does not count as a change to it.
    EXPECT_FALSE(back.flags.modified);

    std::string transfer;
    sw.Write(transfer);
    // Each entry damages a good text in one way, such as a count of 2000000000 with a single port
    // record behind it. The replacements search for exact pieces of the text. If the layout
    // changes and a piece is no longer found, the text stays good and the refusal below fails.
    const std::vector<std::pair<std::string, std::string>> garbled = {
        {"truncated", transfer.substr(0, transfer.size() - 10)},
        {"huge count", StlHelper::replaceString(std::string_view(transfer), "#switch ports information:\n1\n",
                                                "#switch ports information:\n2000000000\n")},
        {"unknown layout", StlHelper::replaceString(std::string_view(transfer), "#version:2.2", "#version:x.y")},
        {"long line", StlHelper::replaceString(std::string_view(transfer), "Fa0/1,", std::string(70000, 'F') + ",")},
        {"empty", ""},
    };
    for (const auto& [what, text] : garbled) {
        // The target starts with a name and one port, so a read that fails halfway would show.
        // Read has to take a text whole or leave the switch as it was.
        SwitchInfo target("keep", false);
        target.addSwitchPort(new SwitchPort("Gi9/9"), false, nullptr);
        EXPECT_FALSE(target.Read(text)) << what;
        EXPECT_FALSE(LastError().empty()) << what;
        EXPECT_EQ(target.name, "keep") << what;
        EXPECT_EQ(target.getPorts().size(), 1u) << what;
    }

    // Layout 2.1: members in the VLAN's ports text, port records after the count.
    const std::string v21 =
        "#version:2.1\n#switch general information:\n"
        "old,7,10.0.0.1,255.0.0.0,0.0.0.0 0.0.0.0 0.0.0.0,,,0,old.cfg,,,10.0.0.1,255.0.0.0,,0,t,,,,,,,,\n"
        "#switch vlan information:\n1\n"
        "5,v5,ethernet,1500,100005,active,old,Fa0/1-3,,,0,0,t,,,,,,,,\n0\n"
        "#switch ports information:\n0\n";
    SwitchInfo old;
    ASSERT_TRUE(old.Read(v21)) << LastError();
    // The range Fa0/1-3 in the ports column expands to three member names.
    EXPECT_EQ(old.getVlan(5)->memberNames, (std::set<std::string>{"Fa0/1", "Fa0/2", "Fa0/3"}));
    SwitchInfo noVersion;
    EXPECT_FALSE(noVersion.Read(StlHelper::replaceString(std::string_view(v21), "#version:2.1\n", "")));
}

TEST_F(SwitchModelTest, IndexesStayTrueThroughMergeDeleteRenameAndReset)
{
    Switchfacts model;
    SwitchInfo* sw = MakeSwitch("s1", {"Fa0/1", "Fa0/2"});
    sw->setManagementIP("10.0.0.1", "255.0.0.0");
    ASSERT_TRUE(model.addSwitch(sw, false, false, false));
    sw->loaded = true;
    // Ids are kept as numbers because the merge below may delete the port objects, and the lookup
    // must still be tried with the old id.
    const int gone = sw->getSwitchPort("Fa0/2")->portId;
    EXPECT_EQ(model.getSwitchPort(gone), sw->getSwitchPort("Fa0/2"));

    SwitchInfo* dup = MakeSwitch("s1", {"Fa0/1", "Fa0/3"});
    // A second switch of the same name is refused when the merge argument is false. The caller
    // still owns dup then, which is why it can be used again below.
    EXPECT_FALSE(model.addSwitch(dup, false, false, false));
    const int moved = dup->getSwitchPort("Fa0/3")->portId;
    ASSERT_TRUE(model.addSwitch(dup, false, true, false));   // dup is deleted
    EXPECT_EQ(model.getSwitch("s1"), sw);
    // The merge makes s1 match dup: Fa0/2 is gone from the port index, and Fa0/3 arrives under the
    // id it had in dup but now leads to sw.
    EXPECT_EQ(model.getSwitchPort(gone), nullptr);
    ASSERT_NE(model.getSwitchPort(moved), nullptr);
    EXPECT_EQ(model.getSwitch(moved), sw);

    // A new address after the switch came in: found under it, not the old one.
    sw->setManagementIP("10.0.0.2", "255.0.0.0");
    EXPECT_EQ(model.getDevice(IpAddress("10.0.0.1"), false), nullptr);
    EXPECT_EQ(model.getDevice(IpAddress("10.0.0.2"), false), sw);

    SwitchInfo* zero = MakeSwitch("s0", {});
    ASSERT_TRUE(model.addSwitch(zero, false, false, false));
    EXPECT_EQ(model.getDevice(IpAddress("0.0.0.0"), false), nullptr);

    ASSERT_TRUE(model.renameDevice("s1", "s1-new"));
    EXPECT_EQ(model.getOriginalSwitch("s1"), nullptr);
    EXPECT_EQ(model.getOriginalSwitch("s1-new"), sw);
    // The ports carry the name of their switch, so a rename has to reach them too.
    EXPECT_EQ(sw->getSwitchPort("Fa0/1")->switchName, "s1-new");

    // The reset hands out new ids. Ids read earlier, such as moved, stop resolving and have to be
    // fetched again from the port.
    model.ResetIdMapDevice();
    EXPECT_EQ(model.getSwitchPort(moved), nullptr);
    const int fresh = sw->getSwitchPort("Fa0/3")->portId;
    EXPECT_EQ(model.getSwitchPort(fresh), sw->getSwitchPort("Fa0/3"));
    EXPECT_EQ(model.getSwitchInfo(sw->id), sw);

    // Deleting the device clears its port, address and name entries together. sw is not used after
    // this.
    ASSERT_TRUE(model.delDevice("s1-new"));
    EXPECT_EQ(model.getSwitchPort(fresh), nullptr);
    EXPECT_EQ(model.getDevice(IpAddress("10.0.0.2"), false), nullptr);
    EXPECT_EQ(model.getOriginalSwitch("s1-new"), nullptr);
    // A port id that is not in the index reports duplex 2.
    EXPECT_EQ(model.getSwitchPortDuplex(fresh), 2);
    EXPECT_EQ(Switchfacts::getModifyDeviceName("core switch 1", "10.1.1.1"), "core_switch_1(10.1.1.1)");
}

// Ports can leave by two ways, through the switch itself or through the model. Either way their
// ids must stop resolving, or the index would lead to deleted ports.
TEST_F(SwitchModelTest, PortsRemovedThroughTheSwitchLeaveTheIndex)
{
    Switchfacts model;
    SwitchInfo* sw = MakeSwitch("s1", {"Fa0/1", "Fa0/2"});
    sw->loaded = true;
    ASSERT_TRUE(model.addSwitch(sw, false, false, false));
    const int id = sw->getSwitchPort("Fa0/1")->portId;
    sw->removeAllPorts();
    EXPECT_EQ(model.getSwitchPort(id), nullptr);
    auto* p = new SwitchPort("Gi0/1");
    // The model call below takes no switch argument, so the port has to name its switch
    // beforehand.
    p->switchId = sw->id;
    ASSERT_TRUE(model.addSwitchPort(p, false));
    // Copied because the delete below frees p, and the last check still needs the id.
    const int portId = p->portId;
    EXPECT_EQ(model.getSwitchPort(portId), p);
    EXPECT_TRUE(model.delSwitchPort(portId));  // deletes p
    EXPECT_EQ(model.getSwitchPort(portId), nullptr);
}

} // namespace
