// Configuration files as backup tools write them: not read until imported,
// then stored under the device's host name.
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends in a slash, so the tests append a bare file name.
const std::string kFixtures = std::string(FERRANOX_TEST_DATA) + "/cfg-import/";

// The connections of an interface that lead to an interface of the same router.
int SelfLinks(const GlobalNetworkInfo& gni, const AnInterfaceInfo& itf)
{
    // Counts ends, not connections: one connection with two such ends adds 2. Negative ends are
    // dropped before the lookup, and ends the model does not know are passed over.
    int n = 0;
    for (const InterfaceConnection& c : itf.connections())
        for (int end : c.endInterface)
            if (end != itf.getNumber() && end >= 0 && gni.getInterface(end) &&
                gni.getInterface(end)->getRouterNumber() == itf.getRouterNumber())
                ++n;
    return n;
}

} // namespace

TEST(ConfigImport, FilesOfAnyNameAreStoredUnderTheirHostAndUnreadOnesAreNamed)
{
    // The sample's own configurations are deleted first and two .cfg files put in their place, so
    // any device seen later must come from the import.
    SampleWorkspace ws;
    const std::string config = ws.folder() + "/Config/";
    for (const auto& entry : fs::directory_iterator(config))
        fs::remove(entry.path());
    for (const char* name : {"R1.cfg", "R2.cfg"})
        fs::copy_file(kFixtures + name, config + name);

    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder())) << root.GetLastError();
    EXPECT_TRUE(GlobalNetworkInfo::instance()->getDevices(0, 0).empty());
    const std::string notice = root.GetCurrentBaseline()->GetOpenNotice();
    EXPECT_NE(notice.find("R1.cfg, R2.cfg"), std::string::npos) << notice;

    // The third file has spaces and a date in its name, so R3.config can only come from the host
    // name inside it. notes.txt is the one file to be refused, with a reason, and it must not stop
    // the other three.
    ConfigImportReport report;
    ASSERT_TRUE(root.ImportConfigFiles({kFixtures + "R1.cfg", kFixtures + "R2.cfg",
                                        kFixtures + "backup of R3 2026-01-01.txt", kFixtures + "notes.txt"},
                                       report))
        << root.GetLastError();
    EXPECT_EQ(report.stored, (std::vector<std::string>{"R1.config", "R2.config", "R3.config"}));
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].file, kFixtures + "notes.txt");
    EXPECT_FALSE(report.refused[0].reason.empty());
    for (const char* name : {"R1.config", "R2.config", "R3.config"})
        EXPECT_TRUE(fs::is_regular_file(config + name)) << name;
    EXPECT_FALSE(fs::exists(config + "notes.config"));

    GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    // The singleton and the open workspace's network must be one object, otherwise the checks
    // through gni would look at a different model.
    ASSERT_EQ(gni, root.GetCurrentNetwork()->GetGNI());
    EXPECT_EQ(gni->getDevices(0, 0).size(), 3u);
    EXPECT_EQ(root.GetCurrentNetwork()->GetDevices().GetCount(), 3u);
    EXPECT_EQ(gni->getDevice("R1", false)->getConfigFileName(), "R1.config");

    // R1 has two interfaces in 90.90.90.0/24: no link from R1 to itself.
    RouterInfo* r1 = dynamic_cast<RouterInfo*>(gni->getDevice("R1", false));
    ASSERT_NE(r1, nullptr);
    for (const char* name : {"GigabitEthernet1/0", "GigabitEthernet2/0", "GigabitEthernet3/0"})
        EXPECT_EQ(SelfLinks(*gni, *r1->getInterface(name)), 0) << name;
    // The two interfaces share a subnet, and together they must have exactly one connection. The
    // sum leaves open which of them carries it.
    EXPECT_EQ(r1->getInterface("GigabitEthernet2/0")->connections().size() +
                  r1->getInterface("GigabitEthernet3/0")->connections().size(),
              1u);
    // The /30 to R2 is still a point-to-point link.
    ASSERT_EQ(r1->getInterface("GigabitEthernet1/0")->connections().size(), 1u);
    EXPECT_EQ(r1->getInterface("GigabitEthernet1/0")->connections()[0].kind, 5);

    // Opened again: the imported devices, and the published files still named.
    ASSERT_TRUE(root.CloseCurrentBaseline(false));
    // The close saved nothing, so three devices after reopening show that the import itself had
    // written its files to the folder.
    ASSERT_TRUE(root.OpenBaseline(ws.folder())) << root.GetLastError();
    EXPECT_EQ(GlobalNetworkInfo::instance()->getDevices(0, 0).size(), 3u);
    // The import stored R1.config beside R1.cfg and left the .cfg file in Config, so the notice
    // names it again.
    EXPECT_NE(root.GetCurrentBaseline()->GetOpenNotice().find("R1.cfg"), std::string::npos);
}

TEST(ConfigImport, WithoutAWorkspaceNothingIsImported)
{
    // No workspace is opened on this root, so the import must fail with a message and store
    // nothing, even though the file itself is a good one.
    CWorkspaceRoot root;
    ConfigImportReport report;
    EXPECT_FALSE(root.ImportConfigFiles({kFixtures + "R1.cfg"}, report));
    EXPECT_FALSE(root.GetLastError().empty());
    EXPECT_TRUE(report.stored.empty());
}
