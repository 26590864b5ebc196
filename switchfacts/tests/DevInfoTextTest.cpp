/*
 * Checks the text form of a device setting in both directions: what the reader accepts from each
 * layout version and what the writer produces. A text starts with a version line, then has one
 * data line of comma-separated columns, then the interface block and the device modes; the oldest
 * layouts differ. Most tests write or load a text, change one spot in it, and read it into a fresh
 * setting. Refused texts must leave the setting as it was and give a reason through the last
 * error. Secrets are enciphered differently on each write, so texts that hold them are compared by
 * their clear values.
 */
#include <algorithm>
#include <sstream>

#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "WorkspaceFixture.h"

namespace {

using DevInfoTextTest = WorkspaceFixture;

// The writer's result is dropped here, so this suits settings whose values can be written. Tests
// of a refusal call generateString themselves.
std::string textOf(const DeviceSetting& s, bool withoutCredentials = false)
{
    std::ostringstream out;
    s.generateString(out, withoutCredentials);
    return out.str();
}

SYSTEMTIME timeOf(int year, int month, int day, int hour, int minute, int second)
{
    // Zeroing first gives the fields without a parameter, such as the milliseconds, a fixed value.
    SYSTEMTIME t{};
    t.wYear = static_cast<std::uint16_t>(year);
    t.wMonth = static_cast<std::uint16_t>(month);
    t.wDay = static_cast<std::uint16_t>(day);
    t.wHour = static_cast<std::uint16_t>(hour);
    t.wMinute = static_cast<std::uint16_t>(minute);
    t.wSecond = static_cast<std::uint16_t>(second);
    return t;
}

// Goes through the stream overload. With keepCredentials set, credentials already in memory win
// over those in the text.
bool readText(DeviceSetting& s, const std::string& text, bool keepCredentials = false)
{
    std::istringstream in(text);
    return s.loadFromString(in, keepCredentials);
}

TEST_F(DevInfoTextTest, EveryVersionReads)
{
    struct Case {
        const char* file;
        int version;
        const char* liveHostName;
        const char* user;
        const char* password;
        const char* enable;
        const char* snmpRO;
        const char* address;
        int telnetPort;
        int sshPort;
        const char* proxy;
        const char* hostName;
        std::size_t interfaces;
        std::size_t modes;
    };
    // The host name column starts with version 200; before that the expected name is "dev", taken
    // from the device. An empty string means the sample gives no such value.
    const Case cases[] = {
        {"v100.devInfo", 100, "r100", "admin", "clearpw", "clearen", "public", "10.0.0.1", 23, 22, "", "dev", 3, 0},
        {"v101.devInfo", 101, "r101", "admin", "pw101", "en101", "ro101", "10.0.0.2", 23, 22, "", "dev", 1, 0},
        {"v110.devInfo", 110, "r110", "u110", "p110", "e110", "ro110", "10.1.1.10", 23, 22, "", "dev", 1, 0},
        {"v120.devInfo", 120, "r120", "u120", "p120", "", "ro120", "10.1.1.20", 2323, 2222, "jump1", "dev", 1, 1},
        {"v200.devInfo", 200, "r200", "u200", "p200", "", "ro200", "10.1.1.200", 23, 22, "", "r200-host", 0, 0},
        {"v201.devInfo", 201, "r201", "u201", "p201", "e201", "ro201", "10.1.1.201", 23, 22, "", "r201-host", 2, 2},
    };
    for (const Case& c : cases) {
        DeviceInfo d(1000, "dev");
        DeviceSetting s(&d);
        ASSERT_TRUE(readText(s, Fixture(c.file))) << c.file << ": " << LastError();
        EXPECT_EQ(s.getCurVersion(), c.version) << c.file;
        EXPECT_EQ(s.getLiveHostName(), c.liveHostName) << c.file;
        EXPECT_EQ(s.getUserName(), c.user) << c.file;
        EXPECT_EQ(s.getPassWord(), c.password) << c.file;
        EXPECT_EQ(s.getEnablePW(), c.enable) << c.file;
        EXPECT_EQ(s.getSnmpRO(), c.snmpRO) << c.file;
        EXPECT_EQ(s.getManageIpAddr().textForm(), c.address) << c.file;
        EXPECT_EQ(s.getTelnetPort(), c.telnetPort) << c.file;
        EXPECT_EQ(s.getSSHPort(), c.sshPort) << c.file;
        EXPECT_EQ(s.getProxy(), c.proxy) << c.file;
        EXPECT_EQ(s.getHostName(), c.hostName) << c.file;
        EXPECT_EQ(s.GetDeviceInterfaceSetting().size(), c.interfaces) << c.file;
        const std::string modes = s.getDeviceModeString();
        // The mode string starts with a header line that is there even without modes, so one line
        // end is taken off: two modes give three line ends, and 3 - 1 = 2.
        EXPECT_EQ(static_cast<std::size_t>(std::count(modes.begin(), modes.end(), '\n')) - 1, c.modes) << c.file;
        // Old layouts are stored again in the current one.
        EXPECT_EQ(s.isModified(), c.version <= 101) << c.file;
    }
}

TEST_F(DevInfoTextTest, OldLayoutDetails)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    // Set before reading to show what happens to a value that the text may not carry. The version
    // 101 part below checks it.
    s.setNonPrivilegePrompt("kept>");
    ASSERT_TRUE(readText(s, Fixture("v100.devInfo")));
    EXPECT_EQ(s.getVendor(), "Cisco");
    EXPECT_EQ(s.getModel(), "2811");
    EXPECT_EQ(s.getAccessMethod(), 1024);
    EXPECT_EQ(s.getSnmpRW(), "private");
    EXPECT_EQ(s.getLoginPrompt(), "login:");
    EXPECT_EQ(s.getPasswordPrompt(), "pass:");
    EXPECT_EQ(s.getTelnetProxyID(), 3);
    EXPECT_EQ(s.getKeyword(), "kw");
    EXPECT_EQ(s.getLastModifiedTime().wYear, 2004);
    EXPECT_EQ(s.getLastModifiedTime().wSecond, 9);
    // The second block does not replace what the first one gave.
    EXPECT_EQ(s.getInterfaceBandwidth("Fa0/1"), -1);
    // The stored record holds 100000 although the getter above answers -1 for the same interface,
    // so the two are not interchangeable.
    EXPECT_EQ(s.GetDeviceInterfaceSetting().at("Fa0/1")->bandwidth, 100000);
    EXPECT_EQ(s.GetDeviceInterfaceSetting().at("Se0/0")->mibIndex, 3);

    // Version 101 ends right after the privilege prompt.
    DeviceSetting t(&d);
    t.setNonPrivilegePrompt("kept>");
    ASSERT_TRUE(readText(t, Fixture("v101.devInfo")));
    EXPECT_EQ(t.getNonPrivilegePrompt(), "kept>");
    EXPECT_EQ(t.getSnmpRW(), "");
}

TEST_F(DevInfoTextTest, LaterLayoutDetails)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    ASSERT_TRUE(readText(s, Fixture("v110.devInfo")));
    // The getter returns a signed int. The cast lets the whole bit pattern be compared, the sign
    // bit included, and shows that no other bit is set.
    EXPECT_EQ(static_cast<std::uint32_t>(s.getUserSetBits()), DeviceSetting::UserSetManageIp);
    EXPECT_EQ(s.getKeyword(), "kw");
    EXPECT_EQ(s.getSNMPPort(), 1161);
    EXPECT_EQ(s.getEnPasswordPrompt(), "Secret:");
    EXPECT_EQ(s.GetDeviceInterfaceSetting().at("Gi0/1")->userModifiedFlags, 64);
    EXPECT_EQ(s.getInterfaceBandwidth("Gi0/1"), 1000);

    DeviceSetting v201(&d);
    ASSERT_TRUE(readText(v201, Fixture("v201.devInfo")));
    EXPECT_EQ(v201.getType(), 1009);
    EXPECT_EQ(v201.getCMDBServerID(), 77);
    EXPECT_EQ(v201.getInterfaceMacAddress("Gi0/2").TextForm(4), "001122334455");
    // An interface without an address reads as the zero address, not as an error.
    EXPECT_TRUE(v201.getInterfaceMacAddress("Gi0/1").IsZero());
    EXPECT_TRUE(v201.doesEnableLoginScript());
    ASSERT_NE(v201.getDeviceMode(0), nullptr);
    ASSERT_EQ(v201.getDeviceMode(0)->script.size(), 2u);
    EXPECT_TRUE(v201.getDeviceMode(0)->script[1].optional);
    // The previous mode is given by mode number, so this one is entered from mode 0.
    EXPECT_EQ(v201.getDeviceMode(1)->previousMode, 0);
}

TEST_F(DevInfoTextTest, TheTimeColumnReadsInItsOneForm)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    const std::string text = textOf(s);
    // The data line starts after the first line end. Each pass of the loop below steps over one
    // comma, so after 22 of them the position is the first character of column 23, and the next
    // comma ends it.
    const std::size_t line = text.find('\n') + 1;
    // The time is the 23rd column of the data line.
    std::size_t at = line;
    for (int c = 0; c < 22; ++c)
        at = text.find(',', at) + 1;
    const std::size_t end = text.find(',', at);
    // Blanks or a tab may come before the date and between date and time, and a plus sign may
    // precede a number. A missing blank, a "T", a blank at the end, a missing second, month 13 and
    // a number too large for an int are refused. An empty column is accepted and leaves the second
    // at 0.
    const struct {
        const char* time;
        bool reads;
        int second;
    } cases[] = {
        {"2024-2-29 23:59:58", true, 58}, {" 2024-02-29\t 23:59:07", true, 7}, {"2024-2-29 +23:59:01", true, 1},
        {"2024-2-2923:59:59", false, 0},   {"2024-2-29T23:59:58", false, 0},   {"2024-2-29 23:59:58 ", false, 0},
        {"2024-2-29 23:59", false, 0},     {"2024-13-1 0:0:0", false, 0},      {"2024-1-1 0:0:99999999999", false, 0},
        {"", true, 0},
    };
    for (const auto& c : cases) {
        std::string changed = text;
        // Only this column is replaced, so the rest of the line stays valid and the outcome
        // depends on the time alone.
        changed.replace(at, end - at, c.time);
        DeviceSetting r(&d);
        EXPECT_EQ(readText(r, changed), c.reads) << c.time;
        if (c.reads)
            EXPECT_EQ(r.getLastModifiedTime().wSecond, c.second) << c.time;
    }
}

TEST_F(DevInfoTextTest, RoundTripGivesBackEveryValue)
{
    // The sender is of type 1009 and the receiver below of type 1000, so the type checked later
    // must have travelled in the text.
    DeviceInfo d(1009, "sw1");
    DeviceSetting s(&d);
    s.setAccessMethod(0x1a00);
    s.setAccessAbility(3);
    s.setLiveStatus(1);
    s.setTelnetProxyID(5);
    s.setSnmpVersion(3);
    s.setIsApplianceUsed(true);
    s.setApplianceID(12);
    s.setVendor("Cisco");
    s.setModel("C2960");
    s.setKeyword("key");
    s.setSNMPPort(1610);
    s.setUserName("admin");
    s.setPassWord("p@ss word");
    s.setEnablePW("en");
    s.setSnmpRO("ro");
    s.setSnmpRW("rw");
    s.setLoginPrompt("login:");
    s.setPasswordPrompt("pw:");
    s.setEnPasswordPrompt("enpw:");
    s.setManageIp("192.168.1.9");
    s.setTelnetPort(2323);
    s.setSSHPort(2222);
    s.setSmartTelnetMethod(1);
    s.setBackTelnetMethod(2);
    s.setMonitorMethod(3);
    s.setProxy("jump");
    s.setCMDBServerID(8);
    // A leap day in the last minute of the day, with numbers near the top of their ranges.
    const SYSTEMTIME t = timeOf(2024, 2, 29, 23, 59, 58);
    s.setModifiedTime(t);
    s.setInterfaceStatus("Fa0/1", 0);
    s.setInterfaceMacAddress("Fa0/1", MacAddress(std::string("00:aa:bb:cc:dd:ee")));
    s.setInterfaceMIBIndex("Fa0/2", 4);
    s.defLoginScript("show version");
    const std::string text = textOf(s);
    EXPECT_EQ(text.rfind("version,201\n", 0), 0u);
    // The password has to be enciphered in the text, yet come back in clear after reading.
    EXPECT_EQ(text.find("p@ss"), std::string::npos);

    DeviceInfo other(1000, "sw1");
    DeviceSetting r(&other);
    ASSERT_TRUE(readText(r, text)) << LastError();
    EXPECT_EQ(r.getUserSetBits(), s.getUserSetBits());
    EXPECT_EQ(r.getAccessMethod(), 0x1a00);
    EXPECT_EQ(r.getApplianceField(), s.getApplianceField());
    EXPECT_EQ(r.getSNMPPort(), 1610);
    EXPECT_EQ(r.getPassWord(), "p@ss word");
    EXPECT_EQ(r.getEnablePW(), "en");
    EXPECT_EQ(r.getSnmpRW(), "rw");
    EXPECT_EQ(r.getEnPasswordPrompt(), "enpw:");
    // No line here sets this prompt directly. It is a value the sender came up with, and it must
    // still cross in the text.
    EXPECT_EQ(r.getPrivilegePrompt(), "> (enable)");
    EXPECT_EQ(r.getTelnetPort(), 2323);
    EXPECT_EQ(r.getBackTelnetMethod(), 2);
    EXPECT_EQ(r.getProxy(), "jump");
    EXPECT_EQ(r.getType(), 1009);
    EXPECT_EQ(r.getCMDBServerID(), 8);
    EXPECT_EQ(r.getLastModifiedTime(), t);
    EXPECT_EQ(r.getDeviceModeString(), s.getDeviceModeString());
    EXPECT_EQ(r.getInterfaceInfo(), s.getInterfaceInfo());
    // A text in the current layout needs no second save, unlike the oldest layouts, which leave
    // the setting modified.
    EXPECT_FALSE(r.isModified());

    DeviceSetting bare(&other);
    // Without keepCredentials the empty columns overwrite what is in memory, so "keep" is lost.
    // Only the user name and the two passwords are left out of such a text; the read-only
    // community is still written.
    bare.setUserName("keep");
    ASSERT_TRUE(readText(bare, textOf(s, true)));
    EXPECT_EQ(bare.getUserName(), "");
    EXPECT_EQ(bare.getPassWord(), "");
    EXPECT_EQ(bare.getEnablePW(), "");
    EXPECT_EQ(bare.getSnmpRO(), "ro");
}

TEST_F(DevInfoTextTest, KeepCredentialsHoldsTheOnesInMemory)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    // One credential in memory holds all three: the password and enable password stay empty
    // instead of being taken from the text, which would mix two accounts. The community string is
    // not part of that group and is read.
    s.setUserName("memory");
    ASSERT_TRUE(readText(s, Fixture("v201.devInfo"), true));
    EXPECT_EQ(s.getUserName(), "memory");
    EXPECT_EQ(s.getPassWord(), "");
    EXPECT_EQ(s.getEnablePW(), "");
    EXPECT_EQ(s.getSnmpRO(), "ro201");

    // With no credentials in memory there is nothing to keep, so those of the text are used.
    DeviceSetting empty(&d);
    ASSERT_TRUE(readText(empty, Fixture("v201.devInfo"), true));
    EXPECT_EQ(empty.getUserName(), "u201");
}

TEST_F(DevInfoTextTest, AVersionKeptFromTheDatabaseStaysForA201Text)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    // Here the older version comes from a text read first. The second text then loads, but the
    // setting stays at version 120.
    ASSERT_TRUE(readText(s, Fixture("v120.devInfo")));
    ASSERT_EQ(s.getCurVersion(), 120);
    ASSERT_TRUE(readText(s, Fixture("v201.devInfo")));
    EXPECT_EQ(s.getCurVersion(), 120);
    // The version 201 text names another host and the server ID 77. Both are ignored while the
    // setting is at version 120.
    EXPECT_EQ(s.getHostName(), "dev");
    EXPECT_EQ(s.getCMDBServerID(), 0);
}

TEST_F(DevInfoTextTest, BadTextsChangeNothing)
{
    const std::string good = Fixture("v201.devInfo");
    // Everything between the first and the second line end, without either of them.
    const std::string dataLine = good.substr(good.find('\n') + 1, good.find('\n', good.find('\n') + 1) - good.find('\n') - 1);
    // This part begins with the line end of the data line, so the cases below can append it
    // straight after a changed line.
    const std::string rest = good.substr(good.find('\n', good.find('\n') + 1));
    std::string thirtyColumns = dataLine;
    // Drop the three empty columns and the last value: 30 columns.
    thirtyColumns.erase(thirtyColumns.rfind(",77,,,"));
    thirtyColumns += ",77";
    thirtyColumns.erase(thirtyColumns.rfind(','));
    std::string nonNumeric = dataLine;
    // A word in place of a number must fail the whole text and not be read as 0.
    nonNumeric.replace(nonNumeric.find(",1024,"), 6, ",telnet,");
    std::string badAddress = dataLine;
    badAddress.replace(badAddress.find("10.1.1.201"), 10, "10.1.1.999");
    std::string badCipher = dataLine;
    // The search text is six characters long, so the change starts right after the comma that
    // follows the user name and damages the enciphered column there.
    badCipher.replace(badCipher.find(",u201,") + 6, 4, "zz");

    // Most cases alter one thing in a text that loads otherwise, so the failure can be put down to
    // that one thing. The old-layout cases have no version line and fall to the parser for the
    // oldest texts.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"no data line", "version,201\n"},
        {"unknown version", "version,3.0\n" + dataLine + rest},
        {"30 columns", "version,201\n" + thirtyColumns + rest},
        {"non-numeric column", "version,201\n" + nonNumeric + rest},
        {"bad address", "version,201\n" + badAddress + rest},
        {"undecipherable secret", "version,201\n" + badCipher + rest},
        {"over-long line", "version,201\n" + dataLine + std::string(1100, 'x') + rest},
        {"old layout, 16 columns", "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p\n"},
        {"old layout without commas", "garbage\n"},
        {"bad interface count", "version,201\n" + dataLine + "\nmany\n"},
    };
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    // The setting starts with a user name, an interface and a modified flag of its own, so that a
    // half-applied text would show.
    s.setUserName("before");
    s.setInterfaceStatus("Gi9/9", 1);
    const std::string before = textOf(s);
    const bool modifiedBefore = s.isModified();
    for (const auto& [what, text] : cases) {
        // Cleared in each round, so the reason found below was set by this read and is not left
        // from the one before.
        QXLastError::Clear();
        EXPECT_FALSE(readText(s, text)) << what;
        EXPECT_FALSE(LastError().empty()) << what;
        EXPECT_EQ(s.getCurVersion(), 201) << what;
        EXPECT_EQ(s.getUserName(), "before") << what;
        EXPECT_EQ(s.isModified(), modifiedBefore) << what;
    }
    // The cipher text differs each time; compare the clear values instead.
    DeviceSetting again(&d);
    // Reading the earlier text into a fresh setting gives the interfaces as they were, to compare
    // with those after all the failures.
    ASSERT_TRUE(readText(again, before));
    EXPECT_EQ(again.getInterfaceInfo(), s.getInterfaceInfo());

    // 31 columns are enough.
    EXPECT_TRUE(readText(s, "version,201\n" + thirtyColumns + ",77" + rest)) << LastError();
}

TEST_F(DevInfoTextTest, UnusableInterfaceAndModeLinesAreSkipped)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    const std::string good = Fixture("v201.devInfo");
    // The version line and the data line, with the line end of the second, so that new interface
    // and mode blocks can follow.
    const std::string head = good.substr(0, good.find('\n', good.find('\n') + 1) + 1);
    const std::string mac40(40, 'A');
    // The count of 4 includes the blank line and the two other unusable ones; were they not
    // counted, the mode header would be taken for an interface. Gi0/1 falls out over its "x",
    // while Gi0/2 stays but loses its over-long address. Of the modes, "bad" is skipped, and mode
    // 6 is kept although its one script step lacks its last field.
    ASSERT_TRUE(readText(s, head + "4\n\nnocomma\nGi0/1,x,1,1,1,\nGi0/2,0,1,1,1," + mac40 +
                                "\ndevice modes,3,1\n5,-1,a>,x,y,1,\nbad,0,p>,\n6,5,b>,u,v\n"))
        << LastError();
    EXPECT_EQ(s.GetDeviceInterfaceSetting().size(), 1u);
    EXPECT_TRUE(s.getInterfaceMacAddress("Gi0/2").IsZero());
    // Modes are looked up by the number at the start of their line, not by position: two are left,
    // numbered 5 and 6.
    ASSERT_NE(s.getDeviceMode(5), nullptr);
    EXPECT_EQ(s.getDeviceMode(5)->script.size(), 1u);
    ASSERT_NE(s.getDeviceMode(6), nullptr);
    EXPECT_EQ(s.getDeviceMode(6)->script.size(), 0u);
}

TEST_F(DevInfoTextTest, TheWriterRefusesValuesThatWouldBreakTheText)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting s(&d);
    // The comma separates columns and has no escape, so writing this vendor would shift every
    // column after it.
    s.setVendor("Acme, Inc.");
    std::ostringstream out;
    EXPECT_FALSE(s.generateString(out, false));
    EXPECT_NE(LastError().find("comma"), std::string::npos);
    // The refusal has to come before the file is created, or an empty or partial one would be left
    // behind.
    EXPECT_FALSE(s.saveFile((DevInfoFolder() + "dev.devInfo").c_str(), false, true));
    EXPECT_FALSE(std::filesystem::exists(DevInfoFolder() + "dev.devInfo"));

    // Values joined with "&&&" that would split elsewhere when read.
    struct Case { const char* keyword; const char* prompt; bool writable; };
    // Keyword and port share a column, as do the two password prompts, and the reader splits at
    // the first "&&&". "kw&" would be written as "kw&&&&1610" and come back as "kw" and "&1610".
    // An ampersand at the start does no harm: "&kw&&&1610" still splits after "&kw".
    for (const Case c : {Case{"kw&", "Password:", false}, Case{"k&&&w", "Password:", false},
                         Case{"kw", "&", false}, Case{"kw", "a&&&b", false}, Case{"&kw", "&Password:", true}}) {
        DeviceSetting t(&d);
        t.setKeyword(c.keyword);
        t.setPasswordPrompt(c.prompt);
        // This starts with an ampersand and follows the separator, so the text holds four in a
        // row, and the split must still fall after the first three.
        t.setEnPasswordPrompt("&en");
        t.setSNMPPort(1610);
        std::ostringstream text;
        QXLastError::Clear();
        EXPECT_EQ(t.generateString(text, false), c.writable) << c.keyword << " " << c.prompt;
        if (!c.writable) {
            EXPECT_NE(LastError().find("&&&"), std::string::npos) << LastError();
            continue;
        }
        DeviceSetting back(&d);
        ASSERT_TRUE(readText(back, text.str())) << LastError();
        EXPECT_EQ(back.getKeyword(), c.keyword);
        EXPECT_EQ(back.getPasswordPrompt(), c.prompt);
        EXPECT_EQ(back.getEnPasswordPrompt(), "&en");
        EXPECT_EQ(back.getSNMPPort(), 1610);
    }
}

} // namespace

// A file of the current version written in place by a program that was
// killed holds a prefix of the text: every prefix is refused, so a cut file
// never loads as a setting with part of its interfaces or modes.
TEST_F(DevInfoTextTest, ACurrentTextCutAnywhereIsRefused)
{
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setVendor("Cisco");
    s.setInterfaceInfo("Fa0/0,0,100000,1,1,");
    s.setInterfaceInfo("Fa0/1,0,100000,2,1,");
    // The header is accepted with a leading "#" here, and without one in other tests.
    std::istringstream modes("#device modes,2,1\n1,0,>,Username:,admin,0\n2,1,#,,,0\n");
    s.loadDeviceMode(modes);
    const std::string text = textOf(s);
    // Make sure that both blocks are in the text; otherwise the cuts below would not pass through
    // them.
    ASSERT_NE(text.find("Fa0/1"), std::string::npos);
    ASSERT_NE(text.find("2,1,#"), std::string::npos) << text;
    {
        // The uncut text must load, or the refusals below would prove nothing about cutting.
        DeviceInfo o(1000, "r1");
        DeviceSetting whole(&o);
        ASSERT_TRUE(readText(whole, text)) << LastError();
    }
    // The longest prefix lacks only the last line end and must be refused too, since a cut inside
    // the last line could otherwise pass for a shorter value.
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        DeviceInfo o(1000, "r1");
        DeviceSetting back(&o);
        EXPECT_FALSE(readText(back, text.substr(0, cut))) << "cut at " << cut << ": " << text.substr(0, cut);
        EXPECT_TRUE(back.GetDeviceInterfaceSetting().empty()) << "cut at " << cut;
    }
}

namespace {

// The text of a setting with its cipher texts, which differ from one
// enciphering to the next, left out; the clear secrets after it.
std::string clearTextOf(DeviceSetting& s)
{
    std::string text = textOf(s);
    const std::size_t data = text.find('\n') + 1;
    std::size_t at = data;
    // Twelve commas lead to the start of column 13, the first of four enciphered columns.
    for (int column = 0; column < 12; ++column)
        at = text.find(',', at) + 1;
    // Four nested searches find the commas that end columns 13 to 16. The erased range stops
    // before the last of them, so the column that follows stays separated.
    const std::size_t end = text.find(',', text.find(',', text.find(',', text.find(',', at) + 1) + 1) + 1);
    text.erase(at, end - at);
    return text + s.getPassWord() + "|" + s.getEnablePW() + "|" + s.getSnmpRO() + "|" + s.getSnmpRW();
}

// A text read from memory gives what the same text read from a stream
// gives, failures and their reasons too.
TEST_F(DevInfoTextTest, ATextInMemoryReadsAsFromAStream)
{
    std::vector<std::string> texts;
    for (const char* file : {"v100.devInfo", "v101.devInfo", "v110.devInfo", "v120.devInfo", "v200.devInfo",
                             "v201.devInfo"}) {
        const std::string text = Fixture(file);
        texts.push_back(text);
        // The same text with two-character line ends, which both readers must treat alike.
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        texts.push_back(crlf);
        texts.push_back(text.substr(0, text.size() - 1));   // the last line end cut off
        // Ends after the second line, so the blocks after the data line are absent.
        texts.push_back(text.substr(0, text.find('\n', text.find('\n') + 1) + 1));   // two lines
    }
    // Texts with little or nothing in them: empty, a lone line end, an unknown version, no data
    // line and too few columns.
    for (const char* other : {"", "\n", "version,999\n1,2\n", "version,201\n", "version,201\n1,2,3\n0\n"})
        texts.emplace_back(other);
    for (const std::string& text : texts) {
        DeviceInfo d(1000, "dev");
        // Both settings start out equal on the same device, so a difference afterwards can come
        // only from the way of reading.
        DeviceSetting fromStream(&d), fromMemory(&d);
        QXLastError::Clear();
        const bool streamed = readText(fromStream, text);
        const std::string streamReason = QXLastError::GetQXError()->GetStr();
        QXLastError::Clear();
        // The explicit string_view picks the overload for text in memory.
        EXPECT_EQ(fromMemory.loadFromString(std::string_view(text), false), streamed) << text;
        EXPECT_EQ(QXLastError::GetQXError()->GetStr(), streamReason) << text;
        // Compared after refused texts as well, where both settings must still hold their starting
        // values.
        EXPECT_EQ(clearTextOf(fromMemory), clearTextOf(fromStream)) << text;
        EXPECT_EQ(fromMemory.getCurVersion(), fromStream.getCurVersion()) << text;
    }
}

} // namespace

namespace {

// The text a peer reads, byte for byte: every column, the interfaces and the
// device modes.
TEST_F(DevInfoTextTest, TheTextOfASettingIsWrittenByteForByte)
{
    DeviceInfo d(1000, "core-1");
    DeviceSetting s(&d);
    s.setHostName("core-1");
    s.setLiveHostName("core-1.lab");
    s.setVendor("Cisco");
    s.setModel("ISR4331");
    s.setKeyword("kw");
    s.setSNMPPort(1161);
    s.setUserName("admin");
    s.setLoginPrompt("login:");
    s.setPasswordPrompt("pass:");
    s.setEnPasswordPrompt("enable:");
    s.setManageIp("10.1.2.3");
    s.setTelnetPort(2323);
    s.setSSHPort(2222);
    // Written in decimal: 0x1a00 appears as 6656 in the second column.
    s.setAccessMethod(0x1a00);
    s.setTelnetProxyID(7);
    s.setSnmpVersion(2);
    s.setSmartTelnetMethod(1);
    s.setBackTelnetMethod(2);
    s.setMonitorMethod(3);
    s.setProxy("px");
    s.setType(1003);
    s.setCMDBServerID(9);
    // Month, minute and second are written without leading zeros, as 2-29 and 5:7.
    s.setModifiedTime(timeOf(2024, 2, 29, 23, 5, 7));
    // The address goes in with small letters and is written with capitals. The second interface
    // has none and is written as twelve zeros.
    s.setInterfaceInfo("Fa0/0,3,100000,1,1,00000c123456");
    s.setInterfaceInfo("Se0/1,0,1544,-2,0,");
    // The last mode line comes in without a closing comma and is written with one, so the output
    // is not a plain copy of the input.
    std::istringstream modes("device modes,2,1\n1,0,>,Username:,admin,0,Password:,pw,1,\n2,1,#,,,0\n");
    s.loadDeviceMode(modes);
    // Written without credentials, since enciphered columns would differ on each run. The user
    // name set above therefore shows up as an empty column.
    EXPECT_EQ(textOf(s, true),
              "version,201\n"
              "-2147483648,6656,0,-1,7,2,0,core-1.lab,Cisco,ISR4331,kw&&&1161,,,,,,login:,pass:&&&enable:,#,>,10.1.2.3,"
              "2323,2024-2-29 23:5:7,1,2,3,2222,px,core-1,1003,9,,,\n"
              "2\nFa0/0,3,100000,1,1,00000C123456\nSe0/1,0,1544,-2,0,000000000000\n"
              "device modes,2,1\n1,0,>,Username:,admin,0,Password:,pw,1,\n2,1,#,,,0,\n");
}

} // namespace

namespace {

// Needs no fixture: the function works on the text alone, with no setting, device or database.
TEST(DevInfoHostNameTest, TheHostNameOfATextIsReadFromItsDataLineAlone)
{
    // Twenty-eight filled columns, each with its comma, so whatever is appended starts column 29,
    // the host name.
    const std::string columns28 = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,";
    struct Case {
        std::string text;
        bool found;
        const char* name;
    };
    // The name may be the last column, with either kind of line end, and an empty one still counts
    // as found. Version 120 has no such column, so the same text position is not taken for a name
    // there. A short data line or a missing one gives false.
    const Case cases[] = {
        {"version,201\n" + columns28 + "core-1,1000,0,,,\n0\n", true, "core-1"},
        {"version,200\r\n" + columns28 + "edge\r\n", true, "edge"},
        {"version,201\n" + columns28 + ",1000\n", true, ""},
        {"version,120\n" + columns28 + "core-1,1000\n", false, ""},
        {"version,201\n0,1,2\n", false, ""},
        {"version,201", false, ""},
    };
    for (const Case& c : cases) {
        // A marker value, so that an empty name in a found case is known to have been written by
        // the call.
        std::string name = "unchanged";
        EXPECT_EQ(DeviceSetting::hostNameOfText(c.text, name), c.found) << c.text;
        if (c.found)
            EXPECT_EQ(name, c.name) << c.text;
    }
}

} // namespace

namespace {

// A number column reads as a whole decimal int, blanks around it allowed.
TEST_F(DevInfoTextTest, NumberColumnsReadOnlyWholeDecimalInts)
{
    DeviceInfo d(1000, "dev");
    DeviceSetting source(&d);
    source.setHostName("dev");
    const std::string text = textOf(source, true);
    // The first column runs from the start of the data line to its first comma. It holds the
    // user-set bits, which can be read back through a getter.
    const std::size_t data = text.find('\n') + 1;
    const std::size_t comma = text.find(',', data);
    struct Case {
        const char* column;
        bool reads;
        int bits;
    };
    // An empty or blank column counts as 0, and one sign is allowed. Both ends of the int range
    // still fit, while 2147483648 is one too many and is refused, not wrapped or clipped. A lone
    // sign, a hexadecimal prefix or anything after the digits other than blanks fails the text.
    const Case cases[] = {{"7", true, 7},           {" 7\t", true, 7},           {"+7", true, 7},
                          {"-7", true, -7},         {"", true, 0},               {"  ", true, 0},
                          {"007", true, 7},         {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
                          {"2147483648", false, 0}, {"99999999999999999999", false, 0}, {"7x", false, 0},
                          {"7 7", false, 0},        {"+", false, 0},             {"-", false, 0},
                          {"0x7", false, 0},        {"++7", false, 0}};
    for (const Case& c : cases) {
        const std::string changed = text.substr(0, data) + c.column + text.substr(comma);
        DeviceSetting s(&d);
        EXPECT_EQ(readText(s, changed), c.reads) << "\"" << c.column << "\"";
        if (c.reads)
            EXPECT_EQ(s.getUserSetBits(), c.bits) << "\"" << c.column << "\"";
    }
}

} // namespace
