/*
 * Checks what the store reads and writes on disk: device info files, CSV exports, the sample
 * configuration of a new router and the delta files of a project. For the info files,
 * RouterWithRecord() builds a model router with a filled record, SaveDeviceInfo writes both into
 * one file, and LoadDeviceInfo puts the values back into both. Other tests write or edit such
 * files by hand to reach layouts and mismatches that a plain round trip would not show. The rest
 * compare file contents with expected text or look at which files exist afterwards.
 */
#include "StoreFixture.h"

#include <algorithm>
#include <map>
#include <unistd.h>

#include "outside/basekit/QXDes.h"
#include "outside/tablestore/RtdbTime.h"
#include "platform/core/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

class StoreFilesTest : public StoreFixture {
protected:
    // A router of the model with two interfaces and a switch port, and its record.
    LATQ_Router* RouterWithRecord()
    {
        RouterInfo* r = model->addRouter("edge1");
        r->configFileName = "edge1.cfg";
        AnInterfaceInfo* a = model->addInterface(*r, "FastEthernet0/0");
        // The two interfaces and the port differ in bandwidth, index and state, so values that
        // land in the wrong column or on the wrong line show up in the comparison.
        a->setBandwidth(100000);
        a->setMIBIndex(1);
        AnInterfaceInfo* b = model->addInterface(*r, "Serial0/0");
        b->setBandwidth(1544);
        b->setMIBIndex(2);
        b->setUp(false);
        r->addSwitchPort(Port("Fa1/0", 10000, 7, 2));
        LATQ_Router* rec = Store().AddGniDevices("edge1", "edge1.cfg", 2);
        Store().AddDeviceInfos({});
        return Fill(rec);
    }
    // Gives the fields distinct values, so that a mix-up of two columns cannot go unnoticed. The
    // record passed in is changed in place and returned for convenience.
    static LATQ_Router* Fill(LATQ_Router* rec)
    {
        SetText(rec->Alias, "Edge One");
        SetText(rec->Vendor, "Cisco");
        SetText(rec->Model, "2811");
        SetText(rec->ExtText8, "x8");
        rec->AccessMethod = 3;
        SetText(rec->UserName, "admin");
        SetText(rec->Password, "Pass,word");   // a comma that must not shift fields
        SetText(rec->EnablePassword, "EnPw");
        SetText(rec->SnmpROString, "ro-c");
        SetText(rec->SnmpRWString, "rw-c");
        rec->ExtNumber = 17;
        rec->LiveStatus = 4;
        SetText(rec->ExtText20, "x20");
        ReadTime("2024-5-6 7:8:9", rec->TimeStamp);
        SetText(rec->ManageIPAddress, "10.0.0.1");
        SetText(rec->PrivilegePrompt, "#");
        SetText(rec->NonPrivilegePrompt, ">");
        SetText(rec->LoginPrompt, "Username:");
        SetText(rec->PasswordPrompt, "Password:");
        rec->TelnetProxyID = 5;
        rec->ApplianceID = 6;
        SetText(rec->ExtText16, "x16");
        SetText(rec->Keyword, "kw,with,commas");
        rec->Modified = 1;
        return rec;
    }
    // The ending is added to the whole configuration file name, not put in place of its extension:
    // "edge1.cfg" becomes "edge1.cfg.devInfo".
    std::string InfoPath(const char* file) { return workspace + "DeviceInfo/" + file + ".devInfo"; }
};

} // namespace

TEST_F(StoreFilesTest, DeviceInfoFileRoundTrip)
{
    LATQ_Router* rec = RouterWithRecord();
    // A full copy taken before saving, since the record itself is wiped and read back below.
    const LATQ_Router saved = *rec;
    Store().SaveDeviceInfo("edge1");
    EXPECT_EQ(rec->Modified, 1) << "writing keeps the flag";

    const std::string text = ReadFile(InfoPath("edge1.cfg"));
    EXPECT_EQ(text.find("Pass,word"), std::string::npos) << "secrets are enciphered";
    EXPECT_EQ(text.find("EnPw"), std::string::npos);
    EXPECT_EQ(text.find("ro-c"), std::string::npos);
    const std::string head = std::to_string(rec->ID) + ",edge1,Edge One,edge1.cfg,2,Cisco,2811,x8,3,admin,";
    // A search backwards from position 0 can match at the very start alone, so this checks that
    // the file begins with the expected columns.
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    // Commas inside a text field are written as "$#%$", because a bare comma separates columns.
    EXPECT_NE(text.find(",17,4,x20,2024-5-6 7:8:9,10.0.0.1,#,>,Username:,Password:,5,6,x16,kw$#%$with$#%$commas\r\n"),
              std::string::npos);
    // Two sections follow the record line, each starting with its count: 2 interfaces as name,
    // bandwidth, index and up state, then 1 port as name, speed, index and live status.
    EXPECT_NE(text.find("\r\n2\r\nFastEthernet0/0,100000,1,1\r\nSerial0/0,1544,2,0\r\n1\r\nFa1/0,10000,7,2\r\n"),
              std::string::npos);

    // Change everything, then read the file back with force.
    std::memset(reinterpret_cast<char*>(rec) + 72, 0, 840 - 72);
    // The wipe took the file name with it. LoadDeviceInfo needs it to find the file and to match
    // the name stored inside, so it is put back before the load.
    SetText(rec->FileName, "edge1.cfg");
    RouterInfo* r = dynamic_cast<RouterInfo*>(model->getDevice("edge1", false));
    // The model is changed too, as the file also has to restore the bandwidth, the up state and
    // the port status.
    r->getInterface("FastEthernet0/0")->setBandwidth(0);
    r->getInterface("Serial0/0")->setUp(true);
    r->getSwitchPort("Fa1/0")->liveStatus = 0;
    ASSERT_TRUE(Store().LoadDeviceInfo(rec, true));
    // Fields the file does not carry.
    std::memcpy(rec->Description, saved.Description, sizeof saved.Description);
    std::memcpy(rec->ManageIPMask, saved.ManageIPMask, sizeof saved.ManageIPMask);
    rec->LiveAccessible = saved.LiveAccessible;
    rec->Source = saved.Source;
    // Compares 492 bytes in one go, from offset 72 up to 564. A field in that range that is set
    // before saving but not written to the file must be copied back from saved above, as
    // Description is, or this check fails.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&saved) + 72, reinterpret_cast<const char*>(rec) + 72,
                          564 - 72), 0);
    EXPECT_STREQ(rec->ExtText16, "x16");
    EXPECT_STREQ(rec->Keyword, "kw,with,commas");
    EXPECT_STREQ(rec->Password, "Pass,word");
    EXPECT_EQ(r->getInterface("FastEthernet0/0")->getBandwidth(), 100000);
    EXPECT_FALSE(r->getInterface("Serial0/0")->isUp());
    EXPECT_EQ(r->getSwitchPort("Fa1/0")->liveStatus, 2);

    // Without force, credentials the record has are kept, empty ones filled.
    SetText(rec->Password, "newer");
    SetText(rec->EnablePassword, "");
    ASSERT_TRUE(Store().LoadDeviceInfo(rec, false));
    EXPECT_STREQ(rec->Password, "newer");
    EXPECT_STREQ(rec->EnablePassword, "EnPw");
}

TEST_F(StoreFilesTest, DeviceInfoFileMustMatchTheRecord)
{
    LATQ_Router* rec = RouterWithRecord();
    Store().SaveDeviceInfo(rec);

    SetText(rec->Hostname, "EDGE1");
    EXPECT_TRUE(Store().LoadDeviceInfo(rec, false)) << "host names match without case";

    // With another host name in the record the file must be refused, and the alias shows that
    // nothing was copied before the check.
    SetText(rec->Hostname, "other");
    SetText(rec->Alias, "mine");
    EXPECT_FALSE(Store().LoadDeviceInfo(rec, false));
    EXPECT_STREQ(rec->Alias, "mine");

    SetText(rec->Hostname, "edge1");
    const std::string path = InfoPath("edge1.cfg");
    std::string text = ReadFile(path);
    // The file keeps its place on disk, but the name in its record line no longer agrees with the
    // record. Both the host name and the file name must match.
    text.replace(text.find(",edge1.cfg,"), 11, ",other.cfg,");
    WriteFile(path, text);
    SetText(rec->Alias, "mine");
    EXPECT_FALSE(Store().LoadDeviceInfo(rec, false));
    EXPECT_STREQ(rec->Alias, "mine") << "a failed read changes no field";

    // A record without an identifier writes a file that never loads.
    const int id = rec->ID;
    rec->ID = 0;
    Store().SaveDeviceInfo(rec);
    EXPECT_FALSE(Store().LoadDeviceInfo(rec, true));
    // The identifier is put back so that the next load fails because of the missing file and not
    // because of the 0.
    rec->ID = id;

    SetText(rec->FileName, "missing.cfg");
    EXPECT_FALSE(Store().LoadDeviceInfo(rec, true));
    EXPECT_FALSE(Store().LoadDeviceInfo(nullptr, true));
}

TEST_F(StoreFilesTest, TextFieldsWithCommasKeepTheirColumns)
{
    LATQ_Router* rec = RouterWithRecord();
    SetText(rec->Alias, "Edge, one");
    // The info file does not carry the description; it is set here for the CSV export at the end,
    // as a text with both a comma and quotes.
    SetText(rec->Description, "rack 4, \"top\"");
    SetText(rec->Vendor, "Cisco, Inc");
    SetText(rec->UserName, "ad,min");
    Store().SaveDeviceInfo(rec);
    const LATQ_Router saved = *rec;
    // Cleared so that the values checked below can have come from the file alone.
    SetText(rec->Alias, "");
    SetText(rec->Vendor, "");
    SetText(rec->Keyword, "");
    ASSERT_TRUE(Store().LoadDeviceInfo(rec, true));
    EXPECT_STREQ(rec->Alias, "Edge, one");
    EXPECT_STREQ(rec->Vendor, "Cisco, Inc");
    EXPECT_STREQ(rec->UserName, "ad,min");
    EXPECT_STREQ(rec->Keyword, saved.Keyword);
    // AccessMethod stands behind the alias and the vendor in the line, so a comma taken as a
    // separator in either of them would shift it.
    EXPECT_EQ(rec->AccessMethod, saved.AccessMethod);

    // A file of an older writer with a bare comma in the alias fails whole.
    std::string text = ReadFile(InfoPath("edge1.cfg"));
    // Turns the escaped comma back into a bare one. The alias then ends at "Edge", and " one"
    // stands in the column where the file name belongs.
    text.replace(text.find("Edge$#%$ one"), 12, "Edge, one");
    WriteFile(InfoPath("edge1.cfg"), text);
    SetText(rec->Alias, "mine");
    EXPECT_FALSE(Store().LoadDeviceInfo(rec, true));
    EXPECT_STREQ(rec->Alias, "mine");

    // The exports quote as RFC 4180 does.
    const std::string l3 = home + "/l3.csv", l2 = home + "/l2.csv";
    Store().ExportL3DeviceInfo(l3.c_str(), false);
    Store().ExportL2DeviceInfo(l2.c_str(), false);
    const std::string csv = ReadFile(l3);
    // Fields with a comma or a quote are put in quotes, and inner quotes are doubled, while "mine"
    // needs none. The alias reads "mine" because the failed load left it alone, and the user name
    // is quoted but not enciphered.
    EXPECT_NE(csv.find("\nedge1,mine,\"rack 4, \"\"top\"\"\",edge1.cfg,2,\"Cisco, Inc\",2811,3,4,10.0.0.1,\"ad,min\","),
              std::string::npos)
        << csv;
}

TEST_F(StoreFilesTest, SectionsOfHandWrittenFiles)
{
    RouterInfo* r = model->addRouter("r");
    model->addInterface(*r, "Fa0/0")->setBandwidth(5);
    AnInterfaceInfo* zero = model->addInterface(*r, "Fa0/2");
    r->addSwitchPort(Port("Fa0/1", 0, 0, 0));
    SwitchInfo* sw = model->addSwitch("sw");
    // The switch is passed a raw pointer, so release() gives up ownership at this point, while the
    // router above receives the smart pointer itself.
    sw->addSwitchPort(Port("Gi0/1", 0, 0, 0).release(), false, nullptr);
    Store().AddGniDevices("r", "r.cfg", 2);
    Store().AddGniDevices("sw", "sw.cfg", 2060);
    LATQ_Router* rr = Store().FindRouter("r", false);

    // Count "0" on a router: every remaining line is tried as an interface
    // line, port lines included, and the port section finds the end.
    WriteFile(InfoPath("r.cfg"), "1,r,r,r.cfg,2\r\n0\r\nFa0/0,100,3,0\r\nFa0/2,,9\r\n1\r\nFa0/1,100000,3,1\r\n");
    ASSERT_TRUE(Store().LoadDeviceInfo(rr, false));
    AnInterfaceInfo* fa = r->getInterface("Fa0/0");
    EXPECT_EQ(fa->getBandwidth(), 5) << "bandwidth kept unless forced or 0";
    // Index and status are taken over even without force; the bandwidth is the value that is
    // protected when the interface already has one.
    EXPECT_EQ(fa->getMIBIndex(), 3);
    EXPECT_FALSE(fa->isUp());
    EXPECT_EQ(zero->getBandwidth(), 0) << "a missing bandwidth counts as 0";
    EXPECT_EQ(zero->getMIBIndex(), 9);
    EXPECT_TRUE(zero->isUp()) << "a missing status leaves it";
    EXPECT_EQ(r->getSwitchPort("Fa0/1")->speed, 0) << "was read as an interface line";

    ASSERT_TRUE(Store().LoadDeviceInfo(rr, true));
    EXPECT_EQ(fa->getBandwidth(), 100);

    // With a count of 1 the interface section ends after one line, and the next "1" is read as the
    // number of ports. The same port line that was passed over before now reaches Fa0/1.
    WriteFile(InfoPath("r.cfg"), "1,r,r,r.cfg,2\r\n1\r\nFa0/0,1,1,1\r\n1\r\nFa0/1,100000,3,1\r\n");
    ASSERT_TRUE(Store().LoadDeviceInfo(rr, false));
    EXPECT_EQ(r->getSwitchPort("Fa0/1")->speed, 100000);
    EXPECT_EQ(r->getSwitchPort("Fa0/1")->mibIndex, 3);
    EXPECT_EQ(r->getSwitchPort("Fa0/1")->liveStatus, 1);

    // A layer-2 switch: its "0" line starts the port section.
    LATQ_Router* srec = Store().FindRouter("sw", false);
    srec->Modified = 1;
    sw->getSwitchPort("Gi0/1")->speed = 1000;
    sw->getSwitchPort("Gi0/1")->mibIndex = 4;
    Store().SaveDeviceInfo(srec);
    // No interfaces and one port: the 0 is followed directly by the port count. Reading this back
    // depends on the device kind, since on a router a 0 does not end the interface section.
    EXPECT_NE(ReadFile(InfoPath("sw.cfg")).find("\r\n0\r\n1\r\nGi0/1,1000,4,0\r\n"), std::string::npos);
    // Cleared so that the 4 checked below must come from the file.
    sw->getSwitchPort("Gi0/1")->mibIndex = 0;
    ASSERT_TRUE(Store().LoadDeviceInfo(srec, false));
    EXPECT_EQ(sw->getSwitchPort("Gi0/1")->mibIndex, 4);
}

TEST_F(StoreFilesTest, BulkLoadClearsModifiedAndStopsWhenAsked)
{
    LATQ_Router* rec = RouterWithRecord();
    Store().AddGniDevices("nofile", "nofile.cfg", 2);
    Store().SaveDeviceInfo();
    // Fetched again after the second record was added, so the test does not rely on the first
    // pointer still being valid.
    rec = Store().FindRouter("edge1", false);
    LATQ_Router* nofile = Store().FindRouter("nofile", false);
    ASSERT_EQ(nofile->Modified, 0);
    nofile->Modified = 1;
    // With its file gone, nofile is the record whose load fails, while edge1 can still be loaded.
    // Both carry Modified at this point, edge1 from Fill.
    fs::remove(InfoPath("nofile.cfg"));

    struct Stop : threadpool::PoolStateNotify {
        // Asks for an end from the first call on, so the bulk load has to stop before it reads
        // edge1 and clears its flag.
        bool IsEnd() override { return true; }
    } stop;
    Store().LoadDeviceInfo(true, &stop);
    EXPECT_EQ(rec->Modified, 1);

    Store().LoadDeviceInfo(true, nullptr);
    EXPECT_EQ(rec->Modified, 0);
    EXPECT_EQ(nofile->Modified, 1) << "a file that did not load leaves the flag";
}

TEST_F(StoreFilesTest, CsvExportsMatchTheGoldenFiles)
{
    Netlattice& s = Store();
    LATQ_Router* r1 = s.AddGniDevices("r1", "r1.cfg", 2);
    SetText(r1->Alias, "R-One");
    SetText(r1->Description, "core");
    SetText(r1->Vendor, "Cisco");
    SetText(r1->Model, "2811");
    r1->AccessMethod = 1;
    r1->LiveStatus = 3;
    SetText(r1->ManageIPAddress, "10.0.0.1");
    SetText(r1->UserName, "admin");
    SetText(r1->Password, "pw");
    SetText(r1->EnablePassword, "en");
    SetText(r1->LoginPrompt, "Username:");
    SetText(r1->PasswordPrompt, "Password:");
    SetText(r1->PrivilegePrompt, "#");
    SetText(r1->NonPrivilegePrompt, ">");
    // New rows start with default communities, so they are emptied here and for the other two
    // records to keep the defaults out of the exports.
    SetText(r1->SnmpROString, "");
    SetText(r1->SnmpRWString, "");
    LATQ_Router* sw = s.AddGniDevices("sw1", "sw1.cfg", 2060);
    SetText(sw->ManageIPAddress, "10.0.0.2");
    sw->TelnetProxyID = 7;
    sw->ApplianceID = 2;
    SetText(sw->SnmpROString, "");
    SetText(sw->SnmpRWString, "");
    LATQ_Router* hidden = s.AddGniDevices("hidden", "h.cfg", 2002);
    hidden->Source = 4;
    SetText(hidden->SnmpROString, "");
    SetText(hidden->SnmpRWString, "");

    const std::string l3 = home + "/l3.csv", l2 = home + "/l2.csv";
    s.ExportL3DeviceInfo(l3.c_str(), true);
    s.ExportL2DeviceInfo(l2.c_str(), true);
    // With blanking on, each export must equal its expected file byte for byte, so a change of
    // column order, header or line ends needs new data files.
    EXPECT_EQ(ReadFile(l3), ReadFile(FERRANOX_TEST_DATA "/l3_export.csv"));
    EXPECT_EQ(ReadFile(l2), ReadFile(FERRANOX_TEST_DATA "/l2_export.csv"));

    // Without blanking, credentials are written enciphered.
    s.ExportL3DeviceInfo(l3.c_str(), false);
    const std::string text = ReadFile(l3);
    // The row is found by the line break before "r1," and the added 1 steps over that break.
    const std::string row = text.substr(text.find("\nr1,") + 1);
    // A split at commas is enough because no field of r1 is set to a text with a comma. Enciphered
    // text has to be free of commas too, or the count of 21 would be off.
    const std::vector<std::string> fields = platform::split(row.substr(0, row.find('\n')), ',');
    ASSERT_EQ(fields.size(), 21u);
    // Counted from 0, column 10 is the user name, which stays readable; the password and the
    // enable password in columns 11 and 12 must decipher to the original values.
    EXPECT_EQ(fields[10], "admin");
    EXPECT_EQ(QXDes::SimpleDecrypt(fields[11]), "pw");
    EXPECT_EQ(QXDes::SimpleDecrypt(fields[12]), "en");

    // No switches: the header alone; a file that cannot be opened: nothing.
    s.CleanContent();
    s.ExportL2DeviceInfo(l2.c_str(), false);
    const std::string golden = ReadFile(FERRANOX_TEST_DATA "/l2_export.csv");
    EXPECT_EQ(ReadFile(l2), golden.substr(0, golden.find('\n') + 1));
    // The export must not create missing folders to reach its target.
    s.ExportL3DeviceInfo((home + "/no/such/folder/x.csv").c_str(), false);
    EXPECT_FALSE(fs::exists(home + "/no"));
}

TEST_F(StoreFilesTest, AddRouterWritesTheSampleConfiguration)
{
    Netlattice& s = Store();
    EXPECT_FALSE(s.IsConfigChanged());
    // The three lists run in parallel: Serial0 gets the second address and the second mask.
    ASSERT_TRUE(s.AddRouter("lab1", "lab1.cfg", 2, {"Ethernet0", "Serial0"}, {"10.0.0.1", "10.0.1.1"},
                            {"255.255.255.0", "255.255.255.252"}));
    EXPECT_TRUE(s.IsConfigChanged());
    // The text goes to a file named after the host with the ending ".tmp", not to the "lab1.cfg"
    // recorded in the row.
    EXPECT_EQ(ReadFile(workspace + "Config/lab1.tmp"),
              "!\r\n!\r\nversion 10.3\r\n!\r\n!\r\nhostname lab1\r\n!\r\nenable-password plovar\r\n!\r\n!\r\n"
              "interface Ethernet0\r\n ip address 10.0.0.1 255.255.255.0\r\n!\r\n"
              "interface Serial0\r\n ip address 10.0.1.1 255.255.255.252\r\n!\r\n");
    const LATQ_Router* r = s.FindRouter("lab1", false);
    ASSERT_NE(r, nullptr);
    // A row made by AddRouter carries Source 2, whereas rows filled from the model by
    // AddDeviceInfos carry 1.
    EXPECT_EQ(r->Source, 2);
    EXPECT_STREQ(r->SnmpROString, "public");

    // A host name cannot write outside the configuration folder.
    EXPECT_TRUE(s.AddRouter("../escape", "e.cfg", 2, {}, {}, {}));
    EXPECT_FALSE(fs::exists(workspace + "escape.tmp"));
    // The slash in the host name is replaced by an underscore, so "../escape" becomes the plain
    // file name ".._escape" in the Config folder.
    EXPECT_TRUE(fs::exists(workspace + "Config/.._escape.tmp"));

    // Without a workspace the row stays but the call fails.
    QXFileSystem::Instance()->SetCurrentBaselineFolder("");
    // The row is added even though the configuration cannot be written, so callers must not take
    // false to mean that the store is unchanged.
    EXPECT_FALSE(s.AddRouter("lab2", "lab2.cfg", 2, {}, {}, {}));
    EXPECT_NE(s.FindRouter("lab2", false), nullptr);
}

TEST_F(StoreFilesTest, DeviceInfoNamesStayInTheirFolder)
{
    Netlattice& s = Store();
    LATQ_Router* r = s.AddGniDevices("r", "../../outside", 2);
    r->Modified = 1;
    const std::string path = s.GetDeviceInfoFilePath(*r);
    // A path that started correctly and went on with "../.." would pass this check too, so the
    // checks after the save look at where the file really landed.
    EXPECT_EQ(path.rfind(workspace + "DeviceInfo/", 0), 0u) << path;
    s.SaveDeviceInfo(r);
    EXPECT_FALSE(fs::exists(home + "/outside.devInfo"));
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(StoreFilesTest, ConfigurationDeltas)
{
    Netlattice& s = Store();
    const std::string deltas = project + "Config_Delta/";
    EXPECT_FALSE(s.IsConfigModified());
    // A pending change in the Switch subfolder must count just like one in the delta folder
    // itself.
    WriteFile(deltas + "Switch/sw1.x.tmpdelta", "s");
    EXPECT_TRUE(s.IsConfigModified());
    fs::remove(deltas + "Switch/sw1.x.tmpdelta");
    WriteFile(deltas + "r1.cfg.tmpdelta", "new");
    WriteFile(deltas + "r1.cfg.delta", "old");
    // The ending is matched without regard to case, and saving gives the file a lower-case
    // ".delta".
    WriteFile(deltas + "core.example.com.cfg.TMPDELTA", "c");
    EXPECT_TRUE(s.IsConfigModified()) << "a change not yet saved in the delta folder";
    EXPECT_TRUE(s.IsProjectModified());

    ASSERT_TRUE(s.SaveProjectConfigDelta());
    EXPECT_FALSE(fs::exists(deltas + "r1.cfg.tmpdelta"));
    EXPECT_EQ(ReadFile(deltas + "r1.cfg.delta"), "new") << "the saved change replaces the old one";
    EXPECT_TRUE(fs::exists(deltas + "core.example.com.cfg.delta"));
    EXPECT_FALSE(s.IsConfigModified());

    model->addRouter("r1")->setDeviceType(1001);
    model->addRouter("core.example.com", 2002);
    // The old entry must be cleared by the call: the loop below uses the size of names to index a
    // and b as well.
    std::vector<std::string> names{"stale"};
    std::vector<int> a, b;
    ASSERT_EQ(s.GetAllModifiedRoutersInfo(names, a, b), 2);
    // A map is used because the order in which a folder lists its files is not fixed.
    std::map<std::string, std::pair<int, int>> got;
    for (std::size_t i = 0; i < names.size(); ++i)
        got[names[i]] = {a[i], b[i]};
    EXPECT_EQ(got["r1"], std::make_pair(1001, 2));
    // The host name keeps its own dots: from "core.example.com.cfg.delta" the last two endings are
    // removed, not everything after the first dot.
    EXPECT_EQ(got["core.example.com"], std::make_pair(1002, 2002));

    WriteFile(deltas + "x.tmpdelta", "x");
    ASSERT_TRUE(s.CleanProjectConfigDelta());
    EXPECT_TRUE(s.IsConfigChanged());
    EXPECT_FALSE(fs::exists(deltas + "x.tmpdelta"));
    // A clean-up that finds nothing to delete still succeeds, but it sets IsConfigChanged back to
    // false.
    ASSERT_TRUE(s.CleanProjectConfigDelta());
    EXPECT_FALSE(s.IsConfigChanged()) << "nothing was deleted";

    QXFileSystem::Instance()->SetCurrentProjectFolder("");
    // Without a project folder saving and cleaning report failure, while the question about
    // pending changes is answered with no.
    EXPECT_FALSE(s.SaveProjectConfigDelta());
    EXPECT_FALSE(s.CleanProjectConfigDelta());
    EXPECT_FALSE(s.IsConfigModified());
}

TEST_F(StoreFilesTest, RemoveFilesCountsWhatItDeleted)
{
    const std::string dir = home + "/rm";
    for (const char* f : {"a.delta", "b.delta", "c.txt"})
        WriteFile(dir + "/" + f, "x");
    fs::create_directories(dir + "/sub.delta");
    // The folder may end in a slash, in a backslash or in neither, as the three calls show. Here
    // a.delta and b.delta go.
    EXPECT_EQ(RemoveFiles((dir + "/").c_str(), ".delta"), 2);
    EXPECT_TRUE(fs::exists(dir + "/c.txt"));
    EXPECT_TRUE(fs::exists(dir + "/sub.delta")) << "folders are not files";
    WriteFile(dir + "/d.txt", "x");
    // A null ending selects files of any name: c.txt and d.txt make the 2. The sub.delta folder
    // stays, which is why the next call finds nothing to delete.
    EXPECT_EQ(RemoveFiles((dir + "\\").c_str(), nullptr), 2);
    EXPECT_EQ(RemoveFiles(dir.c_str(), nullptr), 0);
    EXPECT_EQ(RemoveFiles("", nullptr), 0) << "never the working folder";

    // A file that cannot be deleted does not count.
    WriteFile(dir + "/locked/e.delta", "x");
    // Deleting a file needs write permission on its folder, not on the file, so the folder is made
    // read-only.
    fs::permissions(dir + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    const int n = RemoveFiles((dir + "/locked").c_str(), ".delta");
    // Restored before the result is checked, so the folder can be removed again whatever the
    // outcome.
    fs::permissions(dir + "/locked", fs::perms::owner_all);
    // The superuser is not held back by folder permissions and can delete the file, so the count
    // is checked for ordinary users alone.
    if (::geteuid() != 0) {
        EXPECT_EQ(n, 0);
    }

    WriteFile(dir + "/noext", "x");
    ReplaceExtName(dir.c_str(), "", ".y");
    EXPECT_TRUE(fs::exists(dir + "/noext")) << "a name without a dot is passed over";
}
