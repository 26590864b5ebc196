/*
 * Checks the rows the store keeps for devices, users, logins, proxies and appliances, and the
 * interface attributes it passes on to the model. A test usually puts devices in place with
 * Router() or AddGniDevices, lets AddDeviceInfos work on them, then compares what the store calls
 * return with the row itself. Many checks turn on the Modified field, which tests set to 0 by hand
 * to see which call raises it. Netlattice::Release ends the current store and the next Store()
 * call opens it again from its file, which is how persistence is tested.
 */
#include "StoreFixture.h"

#include "outside/basekit/QXFileSystem.h"

namespace {

class StoreAccessTest : public StoreFixture {
protected:
    RouterInfo* Router(const std::string& name, std::vector<std::pair<std::string, std::string>> interfaces,
                       int typeCode = 2)
    {
        RouterInfo* r = model->addRouter(name, typeCode);
        r->configFileName = name + ".cfg";
        for (const auto& [itfName, address] : interfaces)
            model->addInterface(*r, itfName)->setAddress(address, "255.255.255.0");
        return r;
    }
};

} // namespace

TEST_F(StoreAccessTest, AddDeviceInfosChoosesAddressesAndFillsRows)
{
    Router("a", {{"Serial0", "10.0.0.1"}, {"loopback0", "1.1.1.1"}});
    Router("b", {{"Loopback0", "1.1.1.1"}, {"Serial0", "10.0.0.1"}});
    Router("c", {{"Serial0", "0.0.0.0"}, {"FastEthernet0/0", "0.0.0.0"}});
    Router("d", {{"lo", "0.0.0.0"}, {"Ethernet1", "10.9.9.9"}});
    // The read community set on the model device must reach the row as "ro-fw". The write
    // community is not set, so the default "private" is expected there.
    Router("fw", {{"GigabitEthernet0/1", "172.16.0.1"}}, 2002)->confSnmpRO = "ro-fw";
    SwitchInfo* sw = model->addSwitch("sw");
    sw->configFileName = "sw.cfg";
    sw->setManagementIP("192.168.1.2", "255.255.255.0");
    model->addEndhost("pc");

    Netlattice& s = Store();
    s.AddDeviceInfos(model->getDevices(0, 0));

    const struct {
        const char* host;
        const char* address;
        int type;
        // Expected LiveAccessible: 0 for the row of type 2002, 1 for types 2 and 2060.
        int live;
        const char* ro;
        const char* rw;
    } cases[] = {
        {"a", "1.1.1.1", 2, 1, "public", "private"},    // the name holds "lo"
        {"b", "1.1.1.1", 2, 1, "public", "private"},    // first usable address
        {"c", "", 2, 1, "public", "private"},           // none usable
        {"d", "10.9.9.9", 2, 1, "public", "private"},   // "lo" without an address is passed over
        {"fw", "172.16.0.1", 2002, 0, "ro-fw", "private"},
        {"sw", "192.168.1.2", 2060, 1, "public", "private"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const LATQ_Router* r = s.FindRouter(c.host, true);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->ManageIPAddress, c.address);
        EXPECT_STREQ(r->ManageIPMask, *c.address ? "255.255.255.0" : "");
        EXPECT_EQ(r->Type, c.type);
        EXPECT_EQ(r->LiveAccessible, c.live);
        EXPECT_STREQ(r->SnmpROString, c.ro);
        EXPECT_STREQ(r->SnmpRWString, c.rw);
        EXPECT_EQ(r->Source, 1);
        EXPECT_EQ(r->Modified, 1);
        EXPECT_EQ(std::string(r->FileName), std::string(c.host) + ".cfg");
        EXPECT_STREQ(r->Alias, c.host);
    }
    // An end host gets no row, yet the model reports it as being in the store, so the mark alone
    // does not prove that FindRouter will succeed.
    EXPECT_EQ(s.FindRouter("pc", true), nullptr);
    EXPECT_TRUE(model->isInStore(*model->getDevice("pc", false))) << "passed over but marked";
    // Bandwidth by the kind of interface its name tells.
    EXPECT_EQ(model->getInterface("fw", "GigabitEthernet0/1", false)->getBandwidth(), 1000000);
    EXPECT_EQ(model->getInterface("a", "Serial0", false)->getBandwidth(), 1544);
}

TEST_F(StoreAccessTest, DefaultCommunitiesAndSamplePasswordAreSettings)
{
    // The settings are on disk before this test first calls Store(), so the result does not depend
    // on whether they are read when the store is created or later.
    WriteFile(home + "/system/conf/Rtdb.ini",
              "[LATQ.Defaults]\nSnmpReadCommunity=site-ro\nSnmpWriteCommunity=site-rw\n");
    Netlattice& s = Store();
    const LATQ_Router* r = s.AddGniDevices("r", "r.cfg", 2);
    EXPECT_STREQ(r->SnmpROString, "site-ro");
    EXPECT_STREQ(r->SnmpRWString, "site-rw");
    std::vector<std::string> ro, rw;
    // No community rows have been stored, so with true as the last argument the two configured
    // defaults come back as a single pair. With false there is nothing to return and the count is
    // 0.
    EXPECT_EQ(s.GetPossibleSnmpInfo(ro, rw, true), 1);
    EXPECT_EQ(ro, std::vector<std::string>{"site-ro"});
    EXPECT_EQ(rw, std::vector<std::string>{"site-rw"});
    EXPECT_EQ(s.GetPossibleSnmpInfo(ro, rw, false), 0);
}

TEST_F(StoreAccessTest, CredentialsAndFieldsOfAHost)
{
    Netlattice& s = Store();
    s.AddGniDevices("r", "r.cfg", 2);
    s.AddDeviceInfos({});
    LATQ_Router* r = s.FindRouter("r", true);
    // Cleared so that the checks below can tell which setters raise the flag.
    r->Modified = 0;

    std::string ro, rw, user, pw, enable;
    SetText(r->SnmpROString, "");
    ASSERT_TRUE(s.GetSnmpCommunityString("r", 0, ro, rw));
    EXPECT_EQ(ro, "private") << "an empty read community falls back to the write community";
    EXPECT_EQ(rw, "private");
    EXPECT_FALSE(s.GetSnmpCommunityString("nobody", 0, ro, rw));

    // Setters that leave Modified alone, then those that set it.
    EXPECT_TRUE(s.SetTelnetInfo("r", 0, "admin", "Secret", "En"));
    // The prefix length is turned into a mask, /24 becoming 255.255.255.0. The later call without
    // a prefix replaces the address alone.
    s.SetRouterManageIP("r", "10.1.2.3/24");
    EXPECT_TRUE(s.SetDeviceKeyword("r", "core"));
    EXPECT_EQ(r->Modified, 0);
    EXPECT_STREQ(r->ManageIPAddress, "10.1.2.3");
    EXPECT_STREQ(r->ManageIPMask, "255.255.255.0");
    s.SetRouterManageIP("r", "10.1.2.4");
    EXPECT_STREQ(r->ManageIPMask, "255.255.255.0") << "the mask stays";
    EXPECT_EQ(s.GetDeviceKeyword("r"), "core");

    EXPECT_TRUE(s.SetSnmpCommunityString("r", 0, "a-very-long-community-text", "w"));
    // The call succeeds although the text is too long: 15 characters remain, followed by the
    // terminator. The prompt below is cut in the same way, "#>>>" to three characters.
    EXPECT_STREQ(r->SnmpROString, "a-very-long-com") << "cut to the field";
    EXPECT_EQ(r->Modified, 1);
    // Cleared again, since SetSnmpCommunityString has just raised it and SetPromptString has to be
    // seen raising it on its own.
    r->Modified = 0;
    EXPECT_TRUE(s.SetPromptString("r", 0, "#>>>", ">"));
    EXPECT_STREQ(r->PrivilegePrompt, "#>>");
    EXPECT_EQ(r->Modified, 1);

    ASSERT_TRUE(s.GetTelnetInfo("r", 0, user, pw, enable));
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(pw, "Secret");
    EXPECT_EQ(enable, "En");
    EXPECT_FALSE(s.GetTelnetInfo("nobody", 0, user, pw, enable));

    s.setLiveAccessable("r", false);
    EXPECT_FALSE(s.isLiveAccessable("r"));
    EXPECT_EQ(s.GetLiveUnaccessableDevices().size(), 1u);
}

TEST_F(StoreAccessTest, RouterAAAGivesTheProgramUsersAccount)
{
    WriteFile(home + "/system/conf/Rtdb.ini", "[LATQ.Router]\nRouterAAA=true\n");
    Netlattice& s = Store();
    s.AddGniDevices("r", "r.cfg", 2);
    s.AddDeviceInfos({});
    s.SetTelnetInfo("r", 0, "devuser", "devpw", "En");
    QXFileSystem::SetCurrentUser("Carol");

    std::string user, pw, enable;
    // With RouterAAA on, the login stored for the device ("devuser", "devpw") is passed over in
    // favour of the current program user and that user's account password. The enable password
    // still comes from the device row. A missing account does not make the call fail, it leaves
    // the password empty.
    ASSERT_TRUE(s.GetTelnetInfo("r", 0, user, pw, enable));
    EXPECT_EQ(user, "Carol");
    EXPECT_EQ(pw, "") << "no account yet";
    EXPECT_EQ(enable, "En");

    // The account is spelled "carol" while the current user is "Carol", so the lookup of the
    // account password has to ignore case.
    ASSERT_TRUE(s.AddUser("carol", "AccountPw"));
    ASSERT_TRUE(s.GetTelnetInfo("r", 0, user, pw, enable));
    EXPECT_EQ(pw, "AccountPw");
}

TEST_F(StoreAccessTest, UsersLogInWithTheirExactPassword)
{
    Netlattice& s = Store();
    ASSERT_TRUE(s.AddUser("Dave", "Pw1"));
    EXPECT_FALSE(s.Login("dave", "pw1"));
    ASSERT_TRUE(s.Login("DAVE", "Pw1"));
    // The current user keeps the spelling typed at login, not the "Dave" under which the account
    // was added.
    EXPECT_EQ(QXFileSystem::GetCurrentUser(), "DAVE");
    ASSERT_TRUE(s.AddUser("dave", "Pw2")) << "an existing account gets the new password";
    EXPECT_FALSE(s.Login("Dave", "Pw1"));
    EXPECT_TRUE(s.Login("Dave", "Pw2"));
    s.Logout();
    EXPECT_EQ(s.GetLoginUser(), "");

    // The account survives the store, and its password is not in the file.
    Netlattice::Release();
    // From the release on, s refers to a store that is gone, so the rest of the test goes through
    // Store(), which opens a new one from the same file.
    EXPECT_TRUE(Store().Login("dave", "Pw2"));
    EXPECT_EQ(ReadFile(Store().GetStoreFile()).find("Pw2"), std::string::npos);

    // A store file that cannot be written: the account is not reported as added.
    Store().SetStoreFile(home);
    EXPECT_FALSE(Store().AddUser("erin", "x"));
}

TEST_F(StoreAccessTest, PossibleTelnetLoginsKeepPasswordCase)
{
    Netlattice& s = Store();
    EXPECT_TRUE(s.AddPossibleTelnetInfo(1, "n1", "Admin", "Secret"));
    EXPECT_FALSE(s.AddPossibleTelnetInfo(1, "again", "admin", "Secret")) << "user names ignore case";
    EXPECT_TRUE(s.AddPossibleTelnetInfo(1, "n2", "admin", "SECRET")) << "passwords do not";
    EXPECT_TRUE(s.AddPossibleTelnetInfo(2, "n3", "Admin", "Secret")) << "another group";
    // Null texts are accepted and make a row of their own.
    EXPECT_TRUE(s.AddPossibleTelnetInfo(3, nullptr, nullptr, nullptr));

    std::vector<SYSTEM_TelnetInfo> rows;
    EXPECT_EQ(s.GetPossibleTelnetInfo(1, rows, true), 2);
    EXPECT_EQ(rows[0].Flag, 1);
    // The four rows are n1 and n2 in group 1, n3 in group 2 and the row with null texts in group
    // 3.
    EXPECT_EQ(s.GetPossibleTelnetInfo(0, rows, false), 4) << "a group below 1 gives every group";
    EXPECT_EQ(s.GetPossibleTelnetInfo(9, rows, false), 0);
    ASSERT_EQ(s.GetPossibleTelnetInfo(9, rows, true), 1);
    EXPECT_STREQ(rows[0].Name, "unknown");
    EXPECT_EQ(rows[0].Group, 9);

    SYSTEM_EnablePasswd en{};
    SetText(en.Password, "enpw");
    // The row is put straight into table 104, from which GetPossibleEnablePasswd reads.
    AddSystemRow(104, en);
    std::vector<SYSTEM_EnablePasswd> enables;
    ASSERT_EQ(s.GetPossibleEnablePasswd(enables), 1);
    EXPECT_STREQ(enables[0].Password, "enpw");

    std::vector<std::string> ro, rw;
    EXPECT_EQ(s.GetPossibleSnmpInfo(ro, rw, true), 1);
    EXPECT_EQ(ro[0], "public");
    EXPECT_EQ(rw[0], "private");
    SYSTEM_SnmpCommunity c{};
    SetText(c.ReadCommunity, "r1");
    SetText(c.WriteCommunity, "w1");
    AddSystemRow(103, c);
    // A stored community displaces the default pair instead of joining it: the count stays 1 and
    // the first entry is now "r1", not "public".
    EXPECT_EQ(s.GetPossibleSnmpInfo(ro, rw, true), 1);
    EXPECT_EQ(ro[0], "r1");
}

TEST_F(StoreAccessTest, HomeApplianceMovesBetweenUsers)
{
    Netlattice& s = Store();
    EXPECT_EQ(s.GetHomeAppliance(), nullptr);
    s.SetHomeAppliance("ann", 5);
    SYSTEM_Appliance* home1 = s.GetHomeAppliance();
    ASSERT_NE(home1, nullptr);
    // The row is created on the first call, its name built from "home" and the user name.
    EXPECT_STREQ(home1->Name, "homeann");
    EXPECT_STREQ(home1->Description, "current login");
    EXPECT_EQ(home1->Number, 5);
    EXPECT_EQ(home1->Flag, 1);
    EXPECT_EQ(home1->Changed, 1);
    // The test keeps the ID rather than the pointer and looks the row up again after later calls,
    // so it does not rely on row pointers staying valid while SetHomeAppliance adds rows.
    const int annId = home1->ID;

    s.SetHomeAppliance("bob", 6);
    std::vector<SYSTEM_Appliance*> all;
    ASSERT_EQ(s.GetAllAppliances(all), 2);
    EXPECT_STREQ(s.GetHomeAppliance()->UserName, "bob");

    // Setting bob's appliance must take the Home mark off ann's row but keep the row, because at
    // most one row may be home at a time.
    SYSTEM_Appliance* ann = s.FindApplianceByID(annId);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Home, 0);
    // Both fields are cleared so that the next SetHomeAppliance for ann can be seen setting them
    // again on an existing row.
    ann->Changed = 0;
    ann->Flag = 0;
    s.SetHomeAppliance("ann", 7);
    ann = s.FindApplianceByID(annId);
    EXPECT_EQ(ann->Home, 1);
    EXPECT_EQ(ann->Number, 7);
    EXPECT_EQ(ann->Flag, 1);
    EXPECT_EQ(ann->Changed, 1);
    EXPECT_EQ(s.GetAllAppliances(all), 2) << "no new row for a known user";
    EXPECT_EQ(s.GetHomeAppliance()->ID, annId);
}

TEST_F(StoreAccessTest, AppliancesAndProxiesOfDevices)
{
    RouterInfo* r = Router("r", {{"Ethernet0", "10.0.0.1"}});
    Router("s", {{"Ethernet0", "10.0.0.2"}});
    Netlattice& s = Store();
    s.AddDeviceInfos({r, model->getDevice("s", false)});

    SYSTEM_TelnetProxy proxy{};
    // Kind 100 is what GetAllJumpbox picks out. The second proxy, of kind 1, is there to be left
    // out.
    proxy.Kind = 100;
    const int jumpId = AddSystemRow(110, proxy)->ID;
    proxy.Kind = 1;
    AddSystemRow(110, proxy);
    std::vector<SYSTEM_TelnetProxy*> jumps;
    EXPECT_EQ(s.GetAllJumpbox(jumps), 1);
    EXPECT_EQ(jumps[0]->ID, jumpId);

    EXPECT_EQ(s.GetTelnetProxy("r"), nullptr);
    // A device finds its proxy through the ID in its row. Before this assignment GetTelnetProxy
    // gives null.
    s.FindRouter("r", true)->TelnetProxyID = jumpId;
    ASSERT_NE(s.GetTelnetProxy("r"), nullptr);
    EXPECT_EQ(s.GetTelnetProxy("r")->ID, jumpId);

    SYSTEM_Appliance a{};
    SetText(a.Name, "edge");
    const int edgeId = AddSystemRow(109, a)->ID;
    s.SetHomeAppliance("me", 1);
    s.FindRouter("r", true)->ApplianceID = edgeId;
    // Devices are looked up by management address here, which AddDeviceInfos took from their
    // interfaces. Router r has an ApplianceID and gets that appliance, s has none and falls back
    // to the home appliance, and an address that no device has gives null.
    EXPECT_EQ(s.GetDeviceAppliance("10.0.0.1")->ID, edgeId);
    EXPECT_STREQ(s.GetDeviceAppliance("10.0.0.2")->Name, "homeme") << "no appliance of its own";
    EXPECT_EQ(s.GetDeviceAppliance("10.9.9.9"), nullptr);
}

TEST_F(StoreAccessTest, ManagementAddressFromFileNames)
{
    Netlattice& s = Store();
    const struct {
        const char* file;
        int type;
        const char* before;
        const char* forced;
        // Expected address without force. In this column and the one before it, an empty text
        // means that the row keeps what it had.
        const char* unforced;
    } cases[] = {
        {"10.2.3.4.cfg", 2, "", "10.2.3.4", "10.2.3.4"},
        {"10.2.3.4.cfg", 2, "9.9.9.9", "10.2.3.4", "9.9.9.9"},   // without force, kept
        {"10core.cfg", 2, "", "", ""},                             // no address invented
        {"core1", 2, "", "", ""},
        {"0.1.2.3", 2, "", "", ""},
        {"256.1.1.1", 2, "", "", ""},
        {"10.1.1.1", 2001, "", "", ""},
    };
    for (bool force : {false, true}) {
        // Each pass needs fresh rows, as the pass before has already changed some addresses and
        // flags.
        s.CleanContent();
        for (const auto& c : cases) {
            LATQ_Router* r = s.AddGniDevices("h", c.file, c.type);
            SetText(r->ManageIPAddress, c.before);
        }
        int expected = 0;
        for (const auto& c : cases)
            expected += std::string(force ? c.forced : c.unforced) != c.before;
        EXPECT_EQ(s.RetrieveManageIPFromFileName(force), expected);
        const auto rows = s.getAllRouterInfos();
        // Rows are matched to cases by index, so getAllRouterInfos must give them in the order in
        // which they were added.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& c = cases[i];
            const std::string want = force ? c.forced : c.unforced;
            EXPECT_EQ(std::string(rows[i]->ManageIPAddress), want.empty() ? c.before : want)
                << c.file << " force=" << force;
            // Modified may be raised just for rows whose address really changed; a row whose file
            // name gives no address, or the address it already has, stays at 0.
            EXPECT_EQ(rows[i]->Modified, want.empty() || want == c.before ? 0 : 1) << c.file;
        }
    }
}

TEST_F(StoreAccessTest, InterfaceAttributesOfTheModel)
{
    RouterInfo* r = Router("r", {{"FastEthernet0/0", "10.0.0.1"}, {"Serial0", "10.0.1.1"}});
    // A switch port beside the two interfaces: the same status, index and bandwidth calls must
    // reach both kinds by name.
    r->addSwitchPort(Port("Fa1/0", 0, 0, 0));
    Netlattice& s = Store();
    s.AddGniDevices("r", "r.cfg", 2);
    s.AddDeviceInfos({});

    s.SetInterfaceStatus("r", "Serial0", 0);
    EXPECT_EQ(s.GetInterfaceStatus("r", "Serial0"), -1) << "down reads like unknown";
    // A status other than 0 means up, so 5 is read back as 1. A reader of GetInterfaceStatus
    // cannot tell an interface that is down from one that does not exist, since both give -1.
    s.SetInterfaceStatus("r", "Serial0", 5);
    EXPECT_EQ(s.GetInterfaceStatus("r", "Serial0"), 1);
    EXPECT_EQ(s.FindRouter("r", true)->Modified, 1);
    s.SetInterfaceMIBIndex("r", "Fa1/0", 12);
    s.SetInterfaceBandwidth("r", "Fa1/0", 1000);
    s.SetInterfaceStatus("r", "Fa1/0", 1);
    EXPECT_EQ(s.GetInterfaceMIBIndex("r", "Fa1/0"), 12);
    EXPECT_EQ(s.GetInterfaceBandwidth("r", "Fa1/0"), 1000);
    EXPECT_EQ(s.GetInterfaceStatus("r", "Fa1/0"), 1);
    EXPECT_EQ(s.GetInterfaceStatus("r", "nothing"), -1);
    EXPECT_EQ(s.GetInterfaceMIBIndex("x", "Serial0"), -1);
    EXPECT_EQ(s.GetInterfaceBandwidth("r", "nothing"), -1);

    std::vector<std::string> names{"kept"}, addresses{"k"}, masks{"k"};
    // The lists are appended to, not cleared, so results start at index 1 behind "kept", and the
    // return value counts the two added entries. Serial0 is among them because its status was last
    // set to 5; the switch port is not listed.
    EXPECT_EQ(s.GetRouterUpInterface("r", names, addresses, masks), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "FastEthernet0/0", "Serial0"}));
    EXPECT_EQ(addresses[2], "10.0.1.1");
    EXPECT_EQ(masks[2], "255.255.255.0");

    model->getInterface("r", "Serial0", false)->setBandwidth(64);
    // False fills in defaults but leaves a bandwidth that is already set, so 64 stays. True
    // overwrites it with the default for the interface name, 1544 for Serial0.
    s.SetDefaultBandwidth(false);
    EXPECT_EQ(model->getInterface("r", "Serial0", false)->getBandwidth(), 64);
    EXPECT_EQ(model->getInterface("r", "FastEthernet0/0", false)->getBandwidth(), 100000);
    s.SetDefaultBandwidth(true);
    EXPECT_EQ(model->getInterface("r", "Serial0", false)->getBandwidth(), 1544);
}

TEST_F(StoreAccessTest, DeletingRecordsSavesTheTable)
{
    Netlattice& s = Store();
    s.AddGniDevices("a", "a.cfg", 2);
    s.AddGniDevices("b", "b.cfg", 2);
    s.AddDeviceInfos({});
    // A name without a record is skipped and does not stop the others from being deleted.
    s.DelDeviceInfos({"a", "missing"});
    EXPECT_EQ(s.FindRouter("a", true), nullptr);
    EXPECT_NE(s.FindRouter("b", true), nullptr);
    // Nothing is saved by hand between the deletion and the release, so finding just b after
    // reopening shows that DelDeviceInfos itself wrote the table.
    Netlattice::Release();
    ASSERT_EQ(Store().getAllRouterInfos().size(), 1u);
    EXPECT_STREQ(Store().getAllRouterInfos()[0]->Hostname, "b");
}
