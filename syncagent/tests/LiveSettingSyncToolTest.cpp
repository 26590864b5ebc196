/*
 * Checks the text lines that carry setting records: generateString turns a record into fields that
 * each end in a comma, and serializeString fills a record from such a line. jumpBox supplies a
 * record with empty and negative fields, and roundTrip starts from a zeroed record, so what is
 * read back can be compared with the source or with zero. The tests go from exact text, through
 * refused and overlong input, to how single numbers and stray commas are read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "syncagent/LiveSettingSyncTool.h"

namespace {

using datasteward::CopyText;

LATQ_TelnetProxy jumpBox()
{
    LATQ_TelnetProxy r{};
    r.ID = 7;
    CopyText(r.Name, "jb1");
    r.Type = 100;
    CopyText(r.IPAddress, "10.0.0.1");
    r.Port = 22;
    r.Number5 = 3;
    CopyText(r.UserName, "root");
    CopyText(r.Password, "s3cret");
    CopyText(r.Text10, "x");
    r.Number12 = -5;
    return r;
}

template <class R>
R roundTrip(const std::string& line)
{
    R r{};
    LiveSettingSyncTool::serializeString(line, &r);
    return r;
}

} // namespace

TEST(LiveSettingSyncTool, LinesOfEveryKind)
{
    const LATQ_TelnetProxy jb = jumpBox();
    LATQ_Appliance ap{};
    ap.ID = -1;
    CopyText(ap.Name, "proxy");
    CopyText(ap.Description, "");
    CopyText(ap.User, "ops");
    ap.Home = 1;
    ap.Modified = 1;
    LATQ_CMDBServer cm{1, "cmdb", "10.1.1.1", 2, 3, 9};
    LATQ_TelnetInfo ti{4, "lab", 0, "admin", "pw", 0};
    LATQ_EnablePasswd en{5, "en1", "en2", 0};
    LATQ_SnmpRoInfo sn{0, "public", 0};
    DeviceItemFromServer dev{"r1", 1021, -1};
    DeviceSettingGroupFromServer grp{"core", -1, 1};

    // With false as second argument the jump box line leaves user name and password empty but
    // keeps their commas, so later fields hold their positions. The ID of -1 in the ProxyServer
    // line is written unsigned, as 4294967295, while -5 in the jump box stays signed. A null
    // record gives an empty line.
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {LiveSettingSyncTool::generateString(&jb, true), "JumpBox:7,jb1,100,10.0.0.1,22,3,root,s3cret,,,x,,-5,,,,,"},
        {LiveSettingSyncTool::generateString(&jb, false), "JumpBox:7,jb1,100,10.0.0.1,22,3,,,,,x,,-5,,,,,"},
        {LiveSettingSyncTool::generateString(&ap), "ProxyServer:4294967295,proxy,,ops,0,1,0,1,"},
        {LiveSettingSyncTool::generateString(&cm), "CMDBServer:1,cmdb,10.1.1.1,2,3,9,"},
        {LiveSettingSyncTool::generateString(&ti), "TelnetInfo:4,lab,0,admin,pw,0,"},
        {LiveSettingSyncTool::generateString(&en), "EnablePW:5,en1,en2,0,"},
        {LiveSettingSyncTool::generateString(&sn), "SNMPRO:0,public,0,"},
        {LiveSettingSyncTool::generateString(&dev), "r1,1021,-1,"},
        {LiveSettingSyncTool::generateString(&grp), "core,-1,1,"},
        {LiveSettingSyncTool::generateString(static_cast<const LATQ_SnmpRoInfo*>(nullptr)), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, c.expected);

    // Every line reads back into the record it came from.
    EXPECT_EQ(0, std::memcmp(&jb, &static_cast<const LATQ_TelnetProxy&>(roundTrip<LATQ_TelnetProxy>(cases[0].line)),
                             sizeof jb));
    // The unsigned 4294967295 in the line has to come back as the signed -1.
    const LATQ_Appliance ap2 = roundTrip<LATQ_Appliance>(cases[2].line);
    EXPECT_EQ(ap2.ID, -1);
    EXPECT_STREQ(ap2.User, "ops");
    EXPECT_EQ(0, std::memcmp(&cm, &static_cast<const LATQ_CMDBServer&>(roundTrip<LATQ_CMDBServer>(cases[3].line)),
                             sizeof cm));
    EXPECT_STREQ(roundTrip<LATQ_TelnetInfo>(cases[4].line).Password, "pw");
    EXPECT_STREQ(roundTrip<LATQ_EnablePasswd>(cases[5].line).Text2, "en2");
    EXPECT_STREQ(roundTrip<LATQ_SnmpRoInfo>(cases[6].line).Community, "public");
    // Lines of this kind have no "Kind:" prefix; the first field is the name itself.
    DeviceItemFromServer dev2;
    LiveSettingSyncTool::serializeString(cases[7].line, &dev2);
    EXPECT_EQ(dev2.name, "r1");
    EXPECT_EQ(dev2.second, -1);
}

TEST(LiveSettingSyncTool, WrongOrShortLinesLeaveTheRecordAlone)
{
    // A jump box line has seventeen fields, and this one stops after sixteen.
    const std::string sixteen = "JumpBox:7,jb1,100,10.0.0.1,22,3,root,s3cret,,,x,,-5,,,,";
    const LATQ_TelnetProxy zero{};
    // One line is a field short, one has the prefix of another kind and one is empty. Comparing
    // with an all-zero record shows that not even the readable leading fields are stored.
    for (const std::string& line : {sixteen, std::string("ProxyServer:1,p,,u,0,0,0,0,"), std::string("")}) {
        const LATQ_TelnetProxy r = roundTrip<LATQ_TelnetProxy>(line);
        EXPECT_EQ(0, std::memcmp(&r, &zero, sizeof r)) << line;
    }
    // The non-zero start values tell an untouched record from one that was cleared; "r1,5" lacks
    // the third field.
    DeviceItemFromServer row{"keep", 1, 2};
    LiveSettingSyncTool::serializeString("r1,5", &row);
    EXPECT_EQ(row.name, "keep");
    EXPECT_EQ(row.first, 1);
}

TEST(LiveSettingSyncTool, OverlongTextsAreCutInsideTheirField)
{
    const std::string longName(100, 'n');
    // Forty characters are cut to 31, and the 2 after them must still reach its own field, so the
    // cut must not move the reading position.
    const LATQ_SnmpRoInfo sn = roundTrip<LATQ_SnmpRoInfo>("SNMPRO:1," + std::string(40, 'c') + ",2,");
    EXPECT_EQ(std::string(sn.Community), std::string(31, 'c'));
    EXPECT_EQ(sn.Number, 2);
    const LATQ_Appliance ap = roundTrip<LATQ_Appliance>("ProxyServer:1," + longName + ",d," + longName + ",4,5,6,7,");
    EXPECT_EQ(std::string(ap.Name), std::string(31, 'n'));
    EXPECT_EQ(std::string(ap.User), std::string(15, 'n'));
    EXPECT_EQ(ap.Number, 4);
    EXPECT_EQ(ap.Modified, 7);
}

TEST(LiveSettingSyncTool, NumbersAndCommas)
{
    // 4294967295 wraps to -1 and "12abc" stops at the first letter, but 99999999999 does not fit
    // 32 bits and gives 0, not a wrapped remainder.
    const struct {
        const char* text;
        int value;
    } numbers[] = {{"4294967295", -1}, {"-1", -1}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"99999999999", 0}};
    for (const auto& n : numbers)
        EXPECT_EQ(LiveSettingSyncTool::parseNumber(n.text), n.value) << n.text;
    // A comma inside a text shifts the later fields: lines carry no escape.
    const LATQ_TelnetInfo ti = roundTrip<LATQ_TelnetInfo>("TelnetInfo:4,la,b,0,admin,pw,0,");
    // The extra comma makes seven fields where the record has six. Group gets "b", which reads as
    // 0, and UserName gets the "0" that stood for the group.
    EXPECT_STREQ(ti.Name, "la");
    EXPECT_EQ(ti.Group, 0);
    EXPECT_STREQ(ti.UserName, "0");
}
