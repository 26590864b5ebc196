/*
 * Checks what the store answers about device specifications, object identifiers, masks, interface
 * names, command patterns, configuration files and documents. Most tests put rows into system
 * tables through the fixture and then ask the store. Tests that ask by host first add a device and
 * then call AddDeviceInfos, which rebuilds the host index. The file tests work on real files under
 * the fixture's temporary home, so they depend on the workspace folder it sets.
 */
#include "StoreFixture.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

class StoreSpecsTest : public StoreFixture {
protected:
    void AddSpec(const char* vendor, const char* model, int typeKey, const char* cpu = "", const char* show = "")
    {
        // Zeroing the row leaves the columns not named here empty rather than random.
        SYSTEM_DeviceSpec s{};
        SetText(s.Vendor, vendor);
        SetText(s.Model, model);
        s.TypeKey = typeKey;
        SetText(s.CpuFormula, cpu);
        SetText(s.ShowRunCommand, show);
        AddSystemRow(113, s);
    }
    // One template serves both identifier tables because it writes by byte offset: the name at 4,
    // the identifier at 68. A change to either row layout would still compile but put the texts in
    // the wrong place.
    template <typename Row>
    void AddOid(unsigned table, const char* name, const char* oid)
    {
        // The zeroed row also supplies the terminators. strncpy writes none when the source fills
        // its count, so bytes 67 (4 + 63) and 87 (68 + 19) must already be zero.
        Row r{};
        std::strncpy(reinterpret_cast<char*>(&r) + 4, name, 63);
        std::strncpy(reinterpret_cast<char*>(&r) + 68, oid, 19);
        AddSystemRow(table, r);
    }
};

} // namespace

TEST_F(StoreSpecsTest, DeviceSpecificationPrecedence)
{
    // M1 and M2 share vendor V, so the vendor fallback has two rows to choose from and the
    // insertion order decides: M2 comes last.
    AddSpec("V", "M1", 10);
    AddSpec("V", "M2", 11);
    AddSpec("W", "M3", 12, "$9.2.1.57.0", "show conf");
    Netlattice& s = Store();

    const struct {
        const char* vendor;
        const char* model;
        const char* wantModel;
    } cases[] = {
        {"V", "M3", "M3"},   // a model match wins at once
        {"V", "M9", "M2"},   // else the last vendor match
        {"v", "m1", "M1"},   // without regard to case
        {"X", "M9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vendor) + "/" + c.model);
        const SYSTEM_DeviceSpec* spec = s.GetDeviceSpec(c.vendor, c.model);
        // EXPECT_STREQ takes null pointers and treats two nulls as equal, so the case without a
        // specification needs no branch of its own.
        EXPECT_STREQ(spec ? spec->Model : nullptr, c.wantModel);
    }
    EXPECT_STREQ(s.GetDeviceSpec(11)->Model, "M2");
    EXPECT_EQ(s.GetDeviceSpec(99), nullptr);

    // By host: the record's vendor and model first, then the type key.
    LATQ_Router* r = s.AddGniDevices("h", "h.cfg", 2);
    // Set before the next AddGniDevices call, because an insert can leave this row pointer stale.
    SetText(r->Vendor, "W");
    s.AddGniDevices("plain", "p.cfg", 2);
    s.AddDeviceInfos({});
    // Type key 10 alone would give M1, so M3 shows that the record's vendor W was tried first. The
    // host "plain" has no matching vendor or model and falls through to the key, while an unknown
    // host gets nothing even with a valid key.
    EXPECT_STREQ(s.GetDeviceSpec("h", 10)->Model, "M3");
    EXPECT_STREQ(s.GetDeviceSpec("plain", 10)->Model, "M1");
    EXPECT_EQ(s.GetDeviceSpec("nobody", 10), nullptr);

    // Type key 0 matches no row here, so the answer comes from the record of h. The stored
    // "$9.2.1.57.0" gains the 1.3.6.1.4.1 prefix after its dollar. A host without a specification
    // gets the built-in defaults below.
    EXPECT_EQ(s.GetDeviceCpuOID("h", 0), "$1.3.6.1.4.1.9.2.1.57.0");
    EXPECT_EQ(s.GetDeviceShowRunCmd("h", 0), "show conf");
    EXPECT_EQ(s.GetDeviceCpuOID("nobody", 0), "$1.3.6.1.4.1.9.2.1.56.0");
    EXPECT_EQ(s.GetDeviceMemoryOID("nobody", 0),
              "$1.3.6.1.4.1.9.9.48.1.1.1.5.1*100.0/($1.3.6.1.4.1.9.9.48.1.1.1.6.1+$1.3.6.1.4.1.9.9.48.1.1.1.5.1)");
    EXPECT_EQ(s.GetDeviceShowRunCmd("nobody", 0), "show run");
}

TEST_F(StoreSpecsTest, FormulasExpandEachDollarOnce)
{
    // Each dollar becomes "$1.3.6.1.4.1." in a single pass, and the dollars this inserts are not
    // expanded again. So "$1" gives one prefix, and "$$2" gives two in a row followed by the 2.
    AddSpec("V", "M", 1, "$1+$$2");
    Netlattice& s = Store();
    s.AddGniDevices("h", "h.cfg", 2);
    s.AddDeviceInfos({});
    SetText(s.FindRouter("h", true)->Model, "M");
    EXPECT_EQ(s.GetDeviceCpuOID("h", 0), "$1.3.6.1.4.1.1+$1.3.6.1.4.1.$1.3.6.1.4.1.2");
}

TEST_F(StoreSpecsTest, ObjectIdentifiers)
{
    // Acme's 94 starts with the same digit as Cisco's 9, so a plain text-prefix test could take
    // 94.2 for Cisco. Identifiers are stored without the common prefix, which the lookups by name
    // put in front.
    AddOid<SYSTEM_VendorOID>(111, "Acme", "94");
    AddOid<SYSTEM_VendorOID>(111, "Cisco", "9");
    AddOid<SYSTEM_ModelOID>(112, "Win", "311.1.1");
    AddOid<SYSTEM_ModelOID>(112, "C2811", "9.1.576");
    Netlattice& s = Store();

    EXPECT_EQ(s.GetVendorOID("cisco"), "1.3.6.1.4.1.9");
    EXPECT_EQ(s.GetVendorOID("nobody"), "");
    EXPECT_EQ(s.GetModelOID("C2811"), "1.3.6.1.4.1.9.1.576");
    EXPECT_EQ(s.GetModelOID("none"), "");

    const struct {
        const char* oid;
        const char* vendor;
        const char* model;
    } cases[] = {
        {"1.3.6.1.4.1.9.1.576", "Cisco", "C2811"},
        {"1.3.6.1.4.1.94.2", "Acme", ""},
        {"1.3.6.1.4.1.311.1.1", "", "Win"},   // leading digits kept
        {"9.1.576", "Cisco", "C2811"},        // without the prefix
        {"1.3.6.1.4.1.5", "", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a miss passes only if the call clears both texts. The answer
        // is read from them, not from the return value.
        std::string vendor = "stale", model = "stale";
        EXPECT_FALSE(s.GetModelInfoByOID(c.oid, vendor, model)) << "the result is always false";
        EXPECT_EQ(vendor, c.vendor) << c.oid;
        EXPECT_EQ(model, c.model) << c.oid;
    }
}

TEST_F(StoreSpecsTest, MasksAndAddresses)
{
    const struct {
        const char* text;
        int length;
    } lengths[] = {{"255.255.255.0", 24}, {"255.255.255.255", 32}, {"0.0.0.0", 0}, {"no address", 0},
                   {"255.0.255.0", 24}, {"255.255.255.252", 30}};
    for (const auto& c : lengths)
        EXPECT_EQ(Netlattice::GetLengthOfMask(c.text), c.length) << c.text;
    // The cast selects the text overload; the unsigned literals below select the numeric one.
    EXPECT_EQ(Netlattice::GetLengthOfMask(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Netlattice::GetLengthOfMask(0u), 0);
    EXPECT_EQ(Netlattice::GetLengthOfMask(0x80000000u), 1);

    Netlattice& s = Store();
    EXPECT_EQ(s.GetMaskByLength(0), 0u);
    EXPECT_EQ(s.GetMaskByLength(24), 0xFFFFFF00u);
    EXPECT_EQ(s.GetMaskByLength(32), 0xFFFFFFFFu);
    // Lengths outside 0 to 32 give the same text as length 0, so a caller cannot tell them apart
    // by the result.
    EXPECT_EQ(Netlattice::GetMask(0), "0.0.0.0");
    EXPECT_EQ(Netlattice::GetMask(1), "128.0.0.0");
    EXPECT_EQ(Netlattice::GetMask(31), "255.255.255.254");
    EXPECT_EQ(Netlattice::GetMask(32), "255.255.255.255");
    EXPECT_EQ(Netlattice::GetMask(33), "0.0.0.0");
    EXPECT_EQ(Netlattice::GetMask(-1), "0.0.0.0");

    EXPECT_EQ(Netlattice::IpStr2Int("10.1.2.3"), 0x0A010203u);
    EXPECT_EQ(Netlattice::IpStr2Int("10.1.2"), 0xFFFFFFFFu);
    EXPECT_TRUE(Netlattice::CompareIpMask("10.1.1.1", "10.1.2.1", "255.255.0.0"));
    EXPECT_FALSE(Netlattice::CompareIpMask("10.1.1.1", "10.1.2.1", "0.0.0.0")) << "0 compares whole addresses";
    EXPECT_TRUE(Netlattice::CompareIpMask("10.1.1.1", "10.1.1.1", "0.0.0.0"));
    EXPECT_FALSE(Netlattice::CompareIpMask("10.1.1.1", "10.1.2.1", "bad")) << "all ones";
    EXPECT_FALSE(Netlattice::CompareIpMask("255.255.255.255", "255.255.255.255", "0.0.0.0"));
    EXPECT_FALSE(Netlattice::CompareIpMask(nullptr, "1.1.1.1", "0.0.0.0"));

    EXPECT_EQ(Netlattice::GetSimpleInterfaceName("GigabitEthernet0/1"), "Gi0/1");
    EXPECT_EQ(Netlattice::GetFullInterfaceName("Fa0/1"), "FastEthernet0/1");
    // A name with no known short form comes back unchanged.
    EXPECT_EQ(Netlattice::GetFullInterfaceName("Weird9"), "Weird9");
}

TEST_F(StoreSpecsTest, CommandPatterns)
{
    SYSTEM_CommandPattern p{};
    SetText(p.Key, "Cisco");
    SetText(p.Command, "show version");
    SetText(p.RegExp, "Version (\\S+)");
    SetText(p.SampleFile, "ver.txt");
    AddSystemRow(101, p);
    Netlattice& s = Store();
    // Vendor key and command are both matched without regard to case; a miss or a null key gives
    // an empty text.
    EXPECT_EQ(s.GetCmdRegExpression("cisco", "SHOW VERSION"), "Version (\\S+)");
    EXPECT_EQ(s.GetCmdSampleOutputFile("Cisco", "show version"), "ver.txt");
    EXPECT_EQ(s.GetCmdRegExpression("Cisco", "show run"), "");
    EXPECT_EQ(s.GetCmdSampleOutputFile(nullptr, "show run"), "");
}

TEST_F(StoreSpecsTest, ConfigurationFilesOfADevice)
{
    Netlattice& s = Store();
    s.AddGniDevices("r", "r.cfg", 2);
    // A file name that climbs out of the configuration folder gives an empty path in every lookup
    // below that is asked about this device.
    s.AddGniDevices("bad", "../r.cfg", 2);
    s.AddDeviceInfos({});
    const std::string config = workspace + "Config/";
    // The path is built from the record alone: r.cfg does not exist yet. GetConfigFileName further
    // down does look at the disk and stays empty until the file is written.
    EXPECT_EQ(s.GetConfigFilePath("r"), config + "r.cfg");
    EXPECT_EQ(s.GetConfigFilePath("bad"), "");
    EXPECT_EQ(s.GetConfigFilePath("nobody"), "");
    EXPECT_EQ(s.GetOriginalConfigFileName("r"), "r.cfg");
    EXPECT_EQ(s.GetConfigFolderPath(2) + "/", config);

    EXPECT_EQ(s.GetConfigFileName("r"), "");
    WriteFile(config + "r.cfg", "x");
    EXPECT_EQ(s.GetConfigFileName("r"), "r.cfg");
    // Once a .tmp file stands beside the configuration, its name is the one returned.
    WriteFile(config + "r.cfg.tmp", "x");
    EXPECT_EQ(s.GetConfigFileName("r"), "r.cfg.tmp");
    EXPECT_EQ(s.GetConfigFileName("bad"), "");

    const std::string live = s.GetLiveConfigFilePath("r", 0, "set1");
    EXPECT_EQ(live, QXFileSystem::Instance()->GetLiveConfigFolder("set1") + "r.cfg");
    EXPECT_EQ(s.GetLiveConfigFilePath("bad", 0, "set1"), "");
}

TEST_F(StoreSpecsTest, DocumentsStayInTheirFolder)
{
    Netlattice& s = Store();
    const std::string source = home + "/report.pdf";
    WriteFile(source, "pdf");
    const std::string folder = QXFileSystem::Instance()->GetDocumentsFolder(true);

    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(s.GetDocumentsList(names, true));
    // An empty folder is a success with an empty list, and names left from an earlier call are
    // removed.
    EXPECT_TRUE(names.empty());
    ASSERT_TRUE(s.AddDocument(source, "report.pdf", true));
    WriteFile(source, "pdf2");
    ASSERT_TRUE(s.AddDocument(source, "report.pdf", true)) << "overwrites";
    EXPECT_EQ(ReadFile(folder + "report.pdf"), "pdf2");
    // A subfolder must not show up among the documents listed below.
    fs::create_directories(folder + "sub");
    ASSERT_TRUE(s.AddDocument(source, "notes.txt", true));
    ASSERT_TRUE(s.GetDocumentsList(names, true));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "report.pdf"}));
    EXPECT_TRUE(s.DocumentExist("notes.txt", true));
    EXPECT_FALSE(s.DocumentExist("notes.txt", false));

    // Adding, deleting and opening must each refuse these names: a parent path, the parent itself,
    // a nested path and an empty name.
    for (const char* bad : {"../escape.pdf", "..", "a/b", ""}) {
        EXPECT_FALSE(s.AddDocument(source, bad, true)) << bad;
        EXPECT_FALSE(s.DeleteDocument(bad, true)) << bad;
        EXPECT_FALSE(s.OpenDocument(bad, true)) << bad;
    }
    EXPECT_FALSE(fs::exists(workspace + "escape.pdf"));

    // The opener gets the document's path as its one argument.
    const std::string opener = home + "/opener.sh", log = home + "/opened.txt";
    // The script writes its first argument without a newline, so the log can be compared with the
    // path exactly.
    WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + log + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    s.SetDocumentOpener(opener);
    ASSERT_TRUE(s.OpenDocument("report.pdf", true));
    // The log is read straight after the call, so this relies on OpenDocument returning only when
    // the opener has finished.
    EXPECT_EQ(ReadFile(log), folder + "report.pdf");
    fs::permissions(folder + "notes.txt", fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_FALSE(s.OpenDocument("notes.txt", true)) << "a runnable file is not opened";
    EXPECT_FALSE(s.OpenDocument("missing.pdf", true));

    EXPECT_TRUE(s.DeleteDocument("report.pdf", true));
    EXPECT_FALSE(s.DeleteDocument("report.pdf", true));

    // With no workspace folder, calls with the flag true fail; false selects the user's own
    // folder.
    QXFileSystem::Instance()->SetCurrentBaselineFolder("");
    EXPECT_FALSE(s.GetDocumentsList(names, true));
    EXPECT_FALSE(s.AddDocument(source, "x.pdf", true));
    EXPECT_TRUE(s.AddDocument(source, "x.pdf", false)) << "the user's own folder needs no workspace";
}
