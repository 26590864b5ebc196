/*
 * Tests the values a DeviceSetting holds in memory: defaults taken from its owner, marks for what
 * the user set, the login script built from device modes, interface values, and merging. Several
 * values share packed fields or flag bits, so the tests often check a getter together with the
 * bits behind it. A setting goes back to its owner for such things as the host name, the
 * communities of the configuration file and port speeds, so the owner is declared before the
 * setting and outlives it.
 */
#include <map>

#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/NetworkPort.h"
#include "WorkspaceFixture.h"

namespace {

using DeviceSettingTest = WorkspaceFixture;

// A configured device with ports, as the layer-2 records are.
class PortedDevice : public ConfDeviceInfo {
public:
    PortedDevice(int mainType, const std::string& name) : ConfDeviceInfo(mainType, name) {}
    NetworkPort* getPort(const std::string& portName) override
    {
        const auto it = ports.find(portName);
        // The result points into the map. std::map does not move its elements, so the pointer
        // stays valid when other ports are added; an unknown name gives null.
        return it == ports.end() ? nullptr : &it->second;
    }
    IpLocation getManageIP() override { return IpLocation(IpAddress(std::string("10.0.0.9")), IpAddress()); }
    std::map<std::string, NetworkPort> ports;
};

TEST_F(DeviceSettingTest, DefaultsFollowTheOwner)
{
    DeviceInfo router(1000, "r1");
    DeviceSetting r(&router);
    EXPECT_EQ(r.getTelnetPort(), 23);
    EXPECT_EQ(r.getSSHPort(), 22);
    EXPECT_EQ(r.getSNMPPort(), 161);
    EXPECT_EQ(r.getAccessMethod(), 0x1800);
    EXPECT_EQ(r.getLiveStatus(), -1);
    EXPECT_EQ(r.getCurVersion(), 201);
    EXPECT_EQ(r.getType(), 1000);
    EXPECT_EQ(r.getHostName(), "r1");
    EXPECT_EQ(r.getLiveHostName(), "r1");
    EXPECT_EQ(r.getLoginPrompt(), "Username:");
    // The password prompt and the enable prompt are joined by "&&&", in that order.
    EXPECT_EQ(r.getPassWordsPrompt(), "Password:&&&Password:");
    EXPECT_EQ(r.getPrivilegePrompt(), "#");
    EXPECT_EQ(r.getNonPrivilegePrompt(), ">");
    EXPECT_EQ(r.getKeywordString(), "&&&161");
    EXPECT_TRUE(r.getNeedSave());
    EXPECT_FALSE(r.isModified());

    DeviceInfo sw(1009, "core(stack 1)");
    DeviceSetting s(&sw);
    EXPECT_EQ(s.getPrivilegePrompt(), "> (enable)");
    // The live name stops at the parenthesis, so "core(stack 1)" becomes "core", while the host
    // name keeps the whole text.
    EXPECT_EQ(s.getLiveHostName(), "core");
    EXPECT_EQ(s.getHostName(), "core(stack 1)");
    s.setLiveHostName("");
    // With the live name emptied, the real name is worked out from the host name, again without
    // the part in parentheses.
    EXPECT_EQ(s.getRealHostName(), "core");

    DeviceInfo firewall(1002, "fw");
    EXPECT_FALSE(DeviceSetting(&firewall).isLiveAccessable());
    EXPECT_TRUE(r.isLiveAccessable());
}

TEST_F(DeviceSettingTest, CommunitiesFollowTheConfigurationFileUnlessTheUserSetThem)
{
    ConfDeviceInfo d(1000, "r1");
    d.confSnmpRO = "conf-ro";
    d.confSnmpRW = "conf-rw";
    DeviceSetting s(&d);
    const auto bits = [&s] { return static_cast<std::uint32_t>(s.getUserSetBits()); };

    s.setSnmpRO("mine");
    EXPECT_TRUE(bits() & DeviceSetting::UserSetSnmpRO);
    EXPECT_EQ(s.getSnmpRO(), "mine");
    s.setSnmpRO("conf-ro");
    // A value equal to the one in the configuration file is no longer the user's own, so the mark
    // goes and the community follows the file again.
    EXPECT_FALSE(bits() & DeviceSetting::UserSetSnmpRO);
    const auto before = bits();
    s.setSnmpRO("");
    // Setting an empty read community leaves the marks as they were, and the getter still answers
    // with the file's value.
    EXPECT_EQ(bits(), before);
    EXPECT_EQ(s.getSnmpRO(), "conf-ro");

    // Not user-set and different: refreshed from the file, and stored.
    DeviceSetting fresh(&d);
    EXPECT_EQ(fresh.getSnmpRO(), "conf-ro");
    EXPECT_EQ(fresh.getSnmpRW(), "conf-rw");
    // No save is called anywhere in this test. The row is there because reading a community that
    // is taken from the file also stores the setting, so these getters can write to the database.
    EXPECT_TRUE(DeviceSetting::isExistDeviceSettingInDB(&db, "r1"));

    // A user-set write community stays even when empty.
    DeviceSetting rw(&d);
    rw.setSnmpRW("x");
    rw.setSnmpRW("conf-rw");
    rw.setSnmpRW("mine");
    EXPECT_EQ(rw.getSnmpRW(), "mine");
    EXPECT_EQ(rw.getSnmpROForLiveAccess(), "conf-ro");
}

TEST_F(DeviceSettingTest, ManagementAddressTelnetWayAndAppliance)
{
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setManageIp("10.1.2.3/24");
    // The prefix length is accepted but is not part of the address that is kept.
    EXPECT_EQ(s.getManageIpAddr().textForm(), "10.1.2.3");
    EXPECT_TRUE(static_cast<std::uint32_t>(s.getUserSetBits()) & DeviceSetting::UserSetManageIp);
    EXPECT_TRUE(s.isModified());

    DeviceSetting again(&d);
    again.setManageIp("10.1.2.3");
    ASSERT_TRUE(again.isModified());
    ASSERT_TRUE(again.saveFile((DevInfoFolder() + "x.devInfo").c_str(), false, true));
    EXPECT_FALSE(again.isModified());
    again.setManageIp("10.1.2.3/32");
    EXPECT_FALSE(again.isModified());

    // The default access method 0x1800 contains neither 0x200 (512) nor 0x400 (1024), and the
    // answer is still 1024, as it is for 0. So 1024 is what a setting without a choice reports.
    EXPECT_EQ(s.getTelnetWay(), 1024);
    s.setAccessMethod(0);
    EXPECT_EQ(s.getTelnetWay(), 1024);
    s.setTelnetWay(512);
    EXPECT_EQ(s.getTelnetWay(), 512);
    EXPECT_EQ(s.getAccessMethod(), 0x200);
    s.setTelnetWay(1024);
    // The new way replaces the old one: 0x200 gives place to 0x400. Merely adding the bit would
    // leave 0x600.
    EXPECT_EQ(s.getAccessMethod(), 0x400);
    s.setEnableModeForRt(true);
    EXPECT_TRUE(s.isEnableModeForRt());

    s.setIsApplianceUsed(true);
    s.setApplianceID(0x12345);
    EXPECT_TRUE(s.isApplianceUsed());
    EXPECT_EQ(s.getApplianceID(), 0x12345);
    // The used flag makes the whole field negative, so it sits in the sign bit. The number beside
    // it may need more than 16 bits, as 0x12345 does.
    EXPECT_LT(s.getApplianceField(), 0);
    s.setApplianceID(7);
    EXPECT_TRUE(s.isApplianceUsed());
    s.setIsApplianceUsed(false);
    // Changing the number kept the flag, and clearing the flag keeps the number, so exactly 7 is
    // left.
    EXPECT_EQ(s.getApplianceField(), 7);
}

TEST_F(DeviceSettingTest, RetrievesTheAddressFromAnAddressNamedFile)
{
    struct Case {
        const char* file;
        bool ok;
    };
    // The refused names are a part above 255, a name without an address, and an address of three
    // parts. In those cases the management address stays zero.
    for (const Case& c : {Case{"10.1.1.1.config", true}, Case{"300.1.1.1.config", false}, Case{"router.config", false},
                          Case{"10.1.1", false}}) {
        ConfDeviceInfo d(1000, "r");
        d.configFileName = c.file;
        DeviceSetting s(&d);
        EXPECT_EQ(s.retrieveIPFromFileName(), c.ok) << c.file;
        EXPECT_EQ(s.getManageIpAddr().isZero(), !c.ok) << c.file;
    }
}

TEST_F(DeviceSettingTest, OnlyTheFirstMacroFoundIsReplaced)
{
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setUserName("admin");
    // The host name is replaced although the user name stands first in the text, so the order in
    // which macros are looked up decides, not their position. Both places of the chosen macro are
    // filled, and the other macro stays as it is.
    EXPECT_EQ(s.getRealString("$(username)@$(hostname) $(hostname)"), "$(username)@r1 r1");
    EXPECT_EQ(s.getRealString("login $(username)"), "login admin");
    EXPECT_EQ(s.getRealString("plain"), "plain");
}

TEST_F(DeviceSettingTest, LoginScriptWalksTheModesFromTheFirst)
{
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setUserName("admin");
    s.setPassWord("pw");
    s.setEnablePW("en");
    // Before defLoginScript has set up the modes there is nothing to walk, and the script is
    // empty.
    EXPECT_TRUE(s.getLoginScript(2).empty());
    s.defLoginScript("terminal length 0");
    EXPECT_TRUE(s.doesEnableLoginScript());

    const LoginScript script = s.getLoginScript(2);
    // The walk to mode 2 logs in, sends the command at "r1>", enters enable with its password,
    // then sends "config t" at "r1#". The steps with an empty send only wait for a prompt. The
    // login prompts are expected in lower case, although the default is "Username:".
    ASSERT_EQ(script.size(), 8u);
    const std::pair<const char*, const char*> expected[] = {
        {"username:", "admin"}, {"password:", "pw"}, {"r1>", "terminal length 0"}, {"r1>", "enable"},
        {"password:", "en"},    {"r1#", ""},         {"r1#", "config t"},          {"(config)#", ""}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(script[i].expect, expected[i].first) << i;
        EXPECT_EQ(script[i].send, expected[i].second) << i;
        // Each step carries the mode that was asked for, not the one it passes through on the way.
        EXPECT_EQ(script[i].mode, 2);
        EXPECT_FALSE(script[i].optional);
    }
    // Stopping at mode 0 leaves three steps, and a mode that does not exist gives none.
    EXPECT_EQ(s.getLoginScript(0).size(), 3u);
    EXPECT_TRUE(s.getLoginScript(5).empty());

    // A chain that comes back on itself ends with no script.
    s.setModePreMode(0, 2);
    EXPECT_TRUE(s.getLoginScript(2).empty());
}

TEST_F(DeviceSettingTest, InterfaceValuesAndTheirMarks)
{
    PortedDevice d(1009, "sw1");
    d.ports.emplace("Fa0/1", NetworkPort(1, "Fa0/1"));
    d.ports.at("Fa0/1").speed = 100000;
    DeviceSetting s(&d);

    s.setInterfaceBandwidth("Fa0/1", 100000);
    const InterfaceSetting* own = s.GetDeviceInterfaceSetting().at("Fa0/1").get();
    EXPECT_EQ(own->bandwidth, 100000);
    EXPECT_FALSE(own->userModifiedFlags & InterfaceSetting::BandwidthDiffers);
    // The value equals the port's speed, so it is stored but counts neither as a difference nor as
    // a change to save.
    EXPECT_FALSE(own->ifModified);
    EXPECT_FALSE(s.isModified());

    s.setInterfaceBandwidth("Fa0/1", 10000);
    EXPECT_TRUE(own->userModifiedFlags & InterfaceSetting::BandwidthDiffers);
    EXPECT_EQ(s.getInterfaceBandwidth("Fa0/1"), 10000);
    s.setInterfaceBandwidth("Fa0/1", 100000);
    EXPECT_FALSE(own->userModifiedFlags & InterfaceSetting::BandwidthDiffers);
    // Going back to the port's speed clears the difference flag, but the setting stays modified
    // since its value has changed in between.
    EXPECT_TRUE(s.isModified());

    EXPECT_EQ(s.getInterfaceBandwidth("Fa0/9"), -1);
    EXPECT_EQ(s.getInterfaceStatus("Fa0/9"), -1);
    EXPECT_EQ(s.getInterfaceMIBIndex(""), -1);
    // A status of -1 and an empty address mean "no value". Setting them must not create an entry
    // for an interface that has none.
    s.setInterfaceStatus("Fa0/2", -1);
    s.setInterfaceMacAddress("Fa0/2", MacAddress());
    EXPECT_EQ(s.GetDeviceInterfaceSetting().count("Fa0/2"), 0u);

    s.setInterfaceStatus("Gi0/1", 2);
    s.setInterfaceMIBIndex("Gi0/1", 12);
    s.setInterfaceMacAddress("Gi0/1", MacAddress(std::string("0011.2233.4455")));
    const InterfaceSetting* gi = s.GetDeviceInterfaceSetting().at("Gi0/1").get();
    // Three setters ran and each left its own bit. The exact comparison also shows that no
    // bandwidth bit came along.
    EXPECT_EQ(gi->userModifiedFlags, InterfaceSetting::StatusSet | InterfaceSetting::MibIndexSet |
                                         InterfaceSetting::MacAddressSet);
    EXPECT_EQ(s.getInterfaceMIBIndex("Gi0/1"), 12);
    EXPECT_EQ(s.getInterfaceMacAddress("Gi0/1").TextForm(4), "001122334455");

    s.initializeBandwidth("Gi0/2", 1000);
    // Gi0/1 already has an entry, so the call leaves it alone, even though its bandwidth was never
    // set and is still -1.
    s.initializeBandwidth("Gi0/1", 5);
    EXPECT_EQ(s.GetDeviceInterfaceSetting().at("Gi0/2")->bandwidth, 1000);
    EXPECT_EQ(gi->bandwidth, -1);
}

TEST_F(DeviceSettingTest, MergeTakesCredentialsOnlyWhenAsked)
{
    // Two records of one name, each with its own setting, so nothing is shared until merge copies
    // it.
    ConfDeviceInfo a(1000, "r1"), b(1000, "r1");
    DeviceSetting mine(&a), theirs(&b);
    mine.setUserName("me");
    mine.setPassWord("mypw");
    mine.setEnablePW("myen");
    theirs.setUserName("them");
    theirs.setPassWord("theirpw");
    theirs.setEnablePW("theiren");
    theirs.setVendor("Acme");
    theirs.setSSHPort(2222);
    theirs.setAccessMethod(0x200);
    theirs.setSnmpRO("ro");
    theirs.setTelnetProxyID(4);
    theirs.setIsApplianceUsed(true);
    theirs.setApplianceID(9);
    theirs.setProxy("proxy1");
    theirs.setCMDBServerID(5);
    theirs.setInterfaceStatus("Gi0/1", 0);
    theirs.defLoginScript("show run");

    // With false, the user name and both passwords stay as they are, while the other access data,
    // communities, interfaces and modes are taken over.
    ASSERT_TRUE(mine.merge(&theirs, false));
    EXPECT_EQ(mine.getUserName(), "me");
    EXPECT_EQ(mine.getPassWord(), "mypw");
    EXPECT_EQ(mine.getEnablePW(), "myen");
    EXPECT_EQ(mine.getVendor(), "Acme");
    EXPECT_EQ(mine.getSSHPort(), 2222);
    EXPECT_EQ(mine.getAccessMethod(), 0x200);
    EXPECT_EQ(mine.getSnmpRO(), "ro");
    EXPECT_EQ(mine.getTelnetProxyID(), 4);
    EXPECT_TRUE(mine.isApplianceUsed());
    EXPECT_EQ(mine.getApplianceID(), 9);
    EXPECT_EQ(mine.getInterfaceStatus("Gi0/1"), 0);
    EXPECT_EQ(mine.getDeviceModeString(), theirs.getDeviceModeString());
    // Never merged.
    EXPECT_EQ(mine.getProxy(), "");
    EXPECT_EQ(mine.getCMDBServerID(), 0);

    // mergeCommon leaves access method and communities alone.
    DeviceSetting common(&a);
    common.mergeCommon(&theirs);
    EXPECT_EQ(common.getAccessMethod(), 0x1800);
    EXPECT_EQ(common.getSSHPort(), 2222);

    // The third argument governs the enable password by itself. False holds it back while the user
    // name and password pass, and leaving it out lets it through as well.
    mine.merge(&theirs, true, false);
    EXPECT_EQ(mine.getUserName(), "them");
    EXPECT_EQ(mine.getPassWord(), "theirpw");
    EXPECT_EQ(mine.getEnablePW(), "myen");
    mine.merge(&theirs, true);
    EXPECT_EQ(mine.getEnablePW(), "theiren");
}

TEST_F(DeviceSettingTest, DeviceModesAreOwnedAndReplacedByNumber)
{
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.addDeviceMode(std::make_unique<DeviceMode>(3, -1, "a>"));
    s.addDeviceMode(std::make_unique<DeviceMode>(3, -1, "b>"));
    ASSERT_NE(s.getDeviceMode(3), nullptr);
    // A mode added under a number already in use replaces the earlier one, so "b>" is left and not
    // "a>".
    EXPECT_EQ(s.getDeviceMode(3)->expectedPrompt, "b>");
    s.setModeExpPrompt(3, "c>");
    EXPECT_EQ(s.getDeviceMode(3)->expectedPrompt, "c>");
    s.delDeviceMode(3);
    EXPECT_EQ(s.getDeviceMode(3), nullptr);

    DeviceSetting other(&d);
    other.defLoginScript("x");
    // The text form carries the modes from one setting to another, and that is enough to give this
    // one a login script without defLoginScript being called on it.
    s.setDeviceModes(other.getDeviceModeString());
    EXPECT_EQ(s.getDeviceModeString(), other.getDeviceModeString());
    EXPECT_TRUE(s.doesEnableLoginScript());
}

} // namespace
