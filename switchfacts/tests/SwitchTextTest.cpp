// The switch text read back whole: escaped fields, short lines, communities
// and the key file, the cap on expanded port names, the management address.
#include <filesystem>
#include <memory>
#include <vector>

#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "L2WorkspaceFixture.h"

namespace {

// Adds ways to spoil or swap the cipher key and a builder for small texts, so a test spells out
// only the records it cares about.
class SwitchTextTest : public L2WorkspaceFixture {
protected:
    // A function and not a constant, because the home folder, and the key file with it, differs
    // from test to test.
    static std::string KeyPath() { return QXFileSystem::GetSystemConfFolder() + "ferranox.key"; }
    // The key file becomes one that cannot be read.
    static void BreakKey()
    {
        Write(KeyPath(), "not a key\n");
        // Without the reset, a key already held in memory would go on working and the broken file
        // would not be noticed.
        QXDes::ResetKey();
    }
    // Another installation: a fresh key replaces this one.
    static void OtherKey()
    {
        std::filesystem::remove(KeyPath());
        QXDes::ResetKey();
    }

    // Puts the general line and the VLAN section into a layout 2.2 text without ports. The general
    // line comes without its line end, which is added here. The VLAN section brings its own count
    // line and closing line end, as the default "0\n" shows.
    static std::string Head(const std::string& general, const std::string& vlans = "0\n")
    {
        return "#version:2.2\n#switch general information:\n" + general + "\n#switch vlan information:\n" + vlans +
               "#switch ports information:\n0\n";
    }
};

// Puts a comma into the text fields of the switch, the port and the VLAN. The comma separates
// fields, so a single one left unescaped would push each later field of its line one place along.
// In the text, "rack 4, row 2" becomes "rack 4$#%$ row 2".
TEST_F(SwitchTextTest, TextFieldsWithCommasReadBackWhole)
{
    SwitchInfo sw("core", false);
    sw.addressTriple = "10.0.0.1, 10.0.0.2, 10.0.0.3";
    sw.extraText = "extra, text";
    sw.iosVersion = "15.2(4), E";
    sw.timeStamp = "1 May 2026, 10:00";
    auto* p = new SwitchPort("Gi0/1");
    p->mode = "trunk, dynamic";
    p->trunkEncapsulation = "dot1q, isl";
    p->speedText = "1000, auto";
    p->switchName = "core, a";
    p->channelGroupName = "Po1, uplink";
    p->timeStamp = "t, 1";
    sw.addSwitchPort(p, false, nullptr);
    auto* v = new VlanInfo();
    v->vlanNumber = 10;
    v->name = "Servers, floor 2";
    v->vlanType = "ether, net";
    v->vlanStatus = "act, ive";
    v->switchName = "core, a";
    v->description = "rack 4, row 2";
    v->vlanMode = "mode, x";
    v->timeStamp = "t, 2";
    // In layout 2.2 member names stand on lines of their own, yet a comma inside one is still
    // escaped and has to come back.
    v->memberNames = {"Gi0/1", "odd,name"};
    sw.addVlan(v, false, nullptr);

    std::string text;
    ASSERT_TRUE(sw.Write(text)) << LastError();
    SwitchInfo back;
    ASSERT_TRUE(back.Read(text)) << LastError();
    EXPECT_EQ(back.addressTriple, sw.addressTriple);
    EXPECT_EQ(back.extraText, sw.extraText);
    EXPECT_EQ(back.iosVersion, sw.iosVersion);
    EXPECT_EQ(back.timeStamp, sw.timeStamp);
    const SwitchPort* q = back.getSwitchPort("Gi0/1");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->mode, p->mode);
    EXPECT_EQ(q->trunkEncapsulation, p->trunkEncapsulation);
    EXPECT_EQ(q->speedText, p->speedText);
    EXPECT_EQ(q->switchName, p->switchName);
    EXPECT_EQ(q->channelGroupName, p->channelGroupName);
    EXPECT_EQ(q->timeStamp, p->timeStamp);
    const VlanInfo* w = back.getVlan(10);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, v->name);
    EXPECT_EQ(w->vlanType, v->vlanType);
    EXPECT_EQ(w->vlanStatus, v->vlanStatus);
    EXPECT_EQ(w->switchName, v->switchName);
    EXPECT_EQ(w->description, v->description);
    EXPECT_EQ(w->vlanMode, v->vlanMode);
    EXPECT_EQ(w->timeStamp, v->timeStamp);
    EXPECT_EQ(w->memberNames, v->memberNames);
}

// Lines may end early. Fields that are not there leave the switch or VLAN at the value it had,
// which is the default for a new record and the stored value for a known one.
TEST_F(SwitchTextTest, ShortLinesFillOnlyTheFieldsTheyHave)
{
    struct Case { const char* line; const char* name; const char* type; const char* status; };
    for (const Case c : {Case{"5", "unsetname", "unsettype", "unsetstatus"},
                         Case{"5,v5", "v5", "unsettype", "unsetstatus"},
                         Case{"5,v5,ethernet,1500,100005", "v5", "ethernet", "unsetstatus"},
                         Case{"5,v5,ethernet,1500,100005,active", "v5", "ethernet", "active"}}) {
        SwitchInfo sw;
        // The section says one VLAN, then gives its line, then a count of 0 member names. Only the
        // VLAN line varies between cases.
        ASSERT_TRUE(sw.Read(Head("sw,7,10.0.0.1,255.0.0.0", std::string("1\n") + c.line + "\n0\n"))) << LastError();
        const VlanInfo* v = sw.getVlan(5);
        ASSERT_NE(v, nullptr) << c.line;
        EXPECT_EQ(v->name, c.name) << c.line;
        EXPECT_EQ(v->vlanType, c.type) << c.line;
        EXPECT_EQ(v->vlanStatus, c.status) << c.line;
    }

    // The general line stops after the mask, so the address triple keeps the default of a new
    // switch.
    SwitchInfo fresh;
    ASSERT_TRUE(fresh.Read(Head("sw,7,10.0.0.1,255.0.0.0"))) << LastError();
    EXPECT_EQ(fresh.addressTriple, "0.0.0.0 0.0.0.0 0.0.0.0");

    SwitchInfo known("sw", false);
    known.setSnmpString("public", "private");
    known.configFileName = "sw.cfg";
    known.addressTriple = "1.1.1.1 2.2.2.2 3.3.3.3";
    // The line has five fields. The fifth replaces the address triple, while the communities and
    // the file name, whose fields come later, keep what the switch already had.
    ASSERT_TRUE(known.Read(Head("sw,7,10.0.0.1,255.0.0.0,4.4.4.4 5.5.5.5 6.6.6.6"))) << LastError();
    EXPECT_EQ(known.addressTriple, "4.4.4.4 5.5.5.5 6.6.6.6");
    EXPECT_EQ(known.confSnmpRO, "public");
    EXPECT_EQ(known.confSnmpRW, "private");
    EXPECT_EQ(known.configFileName, "sw.cfg");
    EXPECT_EQ(known.getManageIP().getAddress().textForm(), "10.0.0.1");
}

TEST_F(SwitchTextTest, AManagementAddressOfAnOlderLayoutSurvivesSaveAndReload)
{
    // No version line, and a general line with the address alone.
    SwitchInfo sw("s1", false);
    // The first line is empty where a version would stand, and bare # lines head the three
    // sections. The address sits in the third field with no mask after it, and both counts are 0.
    ASSERT_TRUE(sw.Read("\n#\ns1,,1.0.0.5\n#\n0\n#\n0")) << LastError();
    ASSERT_EQ(sw.getManageIP().getAddress().textForm(), "1.0.0.5");
    ASSERT_TRUE(sw.saveConfigFileParsed(QXFileSystem::Instance())) << LastError();
    SwitchInfo back("s1", false);
    ASSERT_TRUE(back.loadDeviceInfo2(QXFileSystem::Instance(), false));
    EXPECT_EQ(back.getManageIP().getAddress().textForm(), "1.0.0.5");

    ASSERT_EQ(CL2InfoAccess::Instance()->SaveSwitchInfo(&sw, true, nullptr), 1) << LastError();
    // Carries the name alone, so the address can only have come from the stored row.
    SwitchInfo row("s1", false);
    ASSERT_EQ(CL2InfoAccess::Instance()->LoadSwitchInfo(nullptr, &row, true, nullptr), 1) << LastError();
    EXPECT_EQ(row.getManageIP().getAddress().textForm(), "1.0.0.5");
}

// Goes through two key states in turn. With another key, stored communities cannot be deciphered
// and reading fails. With an unreadable key, nothing can be enciphered and saving fails. In both
// cases the error has to name the key file.
TEST_F(SwitchTextTest, CommunitiesWithoutTheKeyFailTheSaveAndForeignOnesFailTheRead)
{
    SwitchInfo sw("s1", false);
    sw.setSnmpString("public", "private");
    std::string text;
    ASSERT_TRUE(sw.Write(text));
    ASSERT_EQ(CL2InfoAccess::Instance()->SaveSwitchInfo(&sw, true, nullptr), 1) << LastError();

    // The text and the database row above were written with the first key. From here on neither
    // can be deciphered.
    OtherKey();
    SwitchInfo keep("s1", false);
    keep.setSnmpString("mine", "mine too");
    EXPECT_FALSE(keep.Read(text));
    EXPECT_NE(LastError().find(KeyPath()), std::string::npos) << LastError();
    // The refused text also names the switch s1, yet the communities already held must survive it.
    EXPECT_EQ(keep.confSnmpRO, "mine");
    SwitchInfo row("s1", false);
    // The row itself is there, but a load that cannot decipher its communities returns 0 and does
    // not deliver the switch without them.
    EXPECT_EQ(CL2InfoAccess::Instance()->LoadSwitchInfo(nullptr, &row, true, nullptr), 0);
    EXPECT_NE(LastError().find(KeyPath()), std::string::npos) << LastError();
    // Clear communities of older writers are still taken as they are.
    SwitchInfo clear;
    ASSERT_TRUE(clear.Read(Head("s2,7,10.0.0.1,255.0.0.0,0.0.0.0 0.0.0.0 0.0.0.0,public,private,0"))) << LastError();
    EXPECT_EQ(clear.confSnmpRW, "private");

    BreakKey();
    // The failures above left an error that already names the key path. Without clearing it, the
    // check after Write could pass on that old text.
    QXLastError::Clear();
    EXPECT_FALSE(sw.Write(text));
    EXPECT_NE(LastError().find(KeyPath()), std::string::npos) << LastError();
    EXPECT_FALSE(sw.saveConfigFileParsed(QXFileSystem::Instance()));
    // The save has to fail before it creates the file, so that no partial one is left behind.
    EXPECT_FALSE(std::filesystem::exists(workspace + "Config/s1.confDevInfo"));
    EXPECT_EQ(CL2InfoAccess::Instance()->SaveSwitchInfo(&sw, true, nullptr), 0);
}

TEST_F(SwitchTextTest, PortListsThatExpandPastTheCapAreRefused)
{
    // Builds one ports field of 100 ranges joined by the escaped comma, as in
    // p0/0-4095$#%$p1/0-4095. Each range stands for 4096 names, 409600 together, from a text of a
    // few kilobytes.
    std::string ranges;
    for (int i = 0; i < 100; ++i)
        ranges += (i ? "$#%$p" : "p") + std::to_string(i) + "/0-4095";
    const std::string vlan = "1\n5,v5,ethernet,1500,100005,active,sw," + ranges + ",,,0,0,t\n0\n";
    SwitchInfo sw("keep", false);
    EXPECT_FALSE(sw.Read(Head("sw,7,10.0.0.1,255.0.0.0", vlan)));
    EXPECT_NE(LastError().find("more than"), std::string::npos) << LastError();
    // A refused text leaves no VLAN behind, not even the one whose list was being expanded.
    EXPECT_TRUE(sw.getVlans().empty());

    // Many lists together count as one text.
    std::string many = "40\n";
    // Each VLAN asks for 2 x 4096 = 8192 names, and forty of them for 327680. The count has to run
    // on across VLANs for this text to be refused.
    for (int n = 1; n <= 40; ++n)
        many += std::to_string(n) + ",v,e,1500,1,active,sw,a/0-4095$#%$b/0-4095,,,0,0,t\n0\n";
    EXPECT_FALSE(sw.Read(Head("sw,7,10.0.0.1,255.0.0.0", many)));
    EXPECT_TRUE(sw.getVlans().empty());
}

} // namespace

namespace {

// A switch with something in every field the text carries.
std::unique_ptr<SwitchInfo> fullSwitch()
{
    auto sw = std::make_unique<SwitchInfo>("edge(1), west", false);
    sw->id = 42;
    sw->setManagementIP("10.1.2.3", "255.255.0.0");
    sw->addressTriple = "10.0.0.1, 10.0.0.2";
    sw->setSnmpString("pub,lic", "priv");
    sw->configFileName = "edge.cfg";
    // The CR and the LF each become a space in the text, so the expected line has two spaces
    // between the words.
    sw->extraText = "extra\r\nline";
    sw->iosVersion = "15.2(4)E";
    sw->description = "a, b";
    sw->subType = 1009;
    sw->timeStamp = "2026-05-01 10:00:00";
    // The text lists ports in plain text order, so Gi0/10 comes before Gi0/2 although it is added
    // after it.
    for (const char* name : {"Gi0/2", "Gi0/10", "Po1"}) {
        auto* p = new SwitchPort(name);
        // Differs from the switch's own id 42 on purpose: the expected port lines carry 7, so
        // adding a port does not overwrite it.
        p->switchId = 7;
        p->mode = name[0] == 'P' ? "trunk" : "access";
        p->channelGroupMode = 2;
        p->trunkEncapsulation = "dot1q";
        p->auxFlag = name[0] == 'P';
        p->speedText = "1000";
        p->duplex = 2;
        p->setStpStatus("10,20$30");
        p->switchName = "edge(1), west";
        p->timeStamp = "t1";
        p->channelGroupName = "Po1";
        p->addExcludeVlanRange(1002, 1005);
        p->addVlanRange(1, 4094);
        // Lies inside 1 to 4094 but is kept as a range of its own, written as "1,4094,5,5,".
        p->addVlanRange(5, 5);
        p->belongedVlans = {10, 20};
        sw->addSwitchPort(p, false, nullptr);
    }
    // Added with 20 first. The text puts the VLANs in order of number, 10 before 20.
    for (int n : {20, 10}) {
        auto* v = new VlanInfo();
        v->vlanNumber = n;
        v->name = "v" + std::to_string(n);
        v->vlanType = "enet";
        v->mtu = 1500;
        v->said = 100000 + n;
        v->vlanStatus = "active";
        v->switchName = "edge(1), west";
        v->description = "d, " + std::to_string(n);
        v->vlanMode = "m";
        v->parentVlan = 3;
        v->timeStamp = "t2";
        v->memberNames = {"Gi0/10", "Gi0/2", "odd,name"};
        sw->addVlan(v, false, nullptr);
    }
    // The 12 does not appear in the expected transfer text.
    sw->flags.setFlags(12);
    return sw;
}

// The communities are enciphered afresh each time: checked, then replaced
// by their names.
std::string maskedCommunities(std::string text)
{
    // Steps over the version line and the section heading to the start of the general line.
    const std::size_t line = text.find('\n', text.find('\n') + 1) + 1;
    std::vector<std::size_t> commas;
    // Commas inside fields are escaped, so counting them finds the fields. The sixth field lies
    // between commas[4] and commas[5], the seventh between commas[5] and commas[6], and these two
    // hold the communities.
    for (std::size_t at = line; commas.size() < 7 && at < text.size(); ++at)
        if (text[at] == ',')
            commas.push_back(at);
    std::string ro, rw;
    if (commas.size() < 7 || !QXDes::Decrypt(text.substr(commas[4] + 1, commas[5] - commas[4] - 1), ro) ||
        !QXDes::Decrypt(text.substr(commas[5] + 1, commas[6] - commas[5] - 1), rw))
        return "communities missing";
    // Both fields become one, "pub,lic|priv", with the comma in clear. The result serves for
    // comparison and would not read back.
    text.replace(commas[4] + 1, commas[6] - commas[4] - 1, ro + "|" + rw);
    return text;
}

} // namespace

TEST_F(SwitchTextTest, TransferTextIsWrittenByteForByteAndReadsBackToTheSameText)
{
    std::unique_ptr<SwitchInfo> sw = fullSwitch();
    std::string text;
    ASSERT_TRUE(sw->Write(text)) << LastError();
    // A VLAN line is followed by the count of its members and their names, one to a line. A port
    // line is followed by the count of its VLAN ranges and their bounds, then by the count of the
    // VLANs it belongs to and their numbers. The run of commas closing each record line is part of
    // the layout.
    const std::string expected =
              "#version:2.2\n"
              "#switch general information:\n"
              "edge(1)$#%$ west,42,10.1.2.3,255.255.0.0,10.0.0.1$#%$ 10.0.0.2,pub,lic|priv,0,edge.cfg,extra  line,15.2(4)E,10.1.2.3,255.255.0.0,a$#%$ b,0,2026-05-01 10:00:00,1009,,,,,,,,\n"
              "#switch vlan information:\n"
              "2\n"
              "10,v10,enet,1500,100010,active,edge(1)$#%$ west,,d$#%$ 10,m,3,0,t2,,,,,,,,\n"
              "3\n"
              "Gi0/10\n"
              "Gi0/2\n"
              "odd$#%$name\n"
              "20,v20,enet,1500,100020,active,edge(1)$#%$ west,,d$#%$ 20,m,3,0,t2,,,,,,,,\n"
              "3\n"
              "Gi0/10\n"
              "Gi0/2\n"
              "odd$#%$name\n"
              "#switch ports information:\n"
              "3\n"
              "Gi0/10,7,access,2,dot1q,0,1000,2,10$#%$20$30,,edge(1)$#%$ west,0,t1,Po1,1002-1005,,,,,,,,\n"
              "2\n"
              "1,4094,5,5,\n"
              "2\n"
              "10,20,\n"
              "Gi0/2,7,access,2,dot1q,0,1000,2,10$#%$20$30,,edge(1)$#%$ west,0,t1,Po1,1002-1005,,,,,,,,\n"
              "2\n"
              "1,4094,5,5,\n"
              "2\n"
              "10,20,\n"
              "Po1,7,trunk,2,dot1q,1,1000,2,10$#%$20$30,,edge(1)$#%$ west,0,t1,Po1,1002-1005,,,,,,,,\n"
              "2\n"
              "1,4094,5,5,\n"
              "2\n"
              "10,20,\n";
    EXPECT_EQ(maskedCommunities(text), expected);
    SwitchInfo back;
    ASSERT_TRUE(back.Read(text)) << LastError();
    std::string again;
    ASSERT_TRUE(back.Write(again)) << LastError();
    // The second text comes from the switch that was read, so a field lost or changed on reading
    // would show here.
    EXPECT_EQ(maskedCommunities(again), expected);
}
