// The device-group and server files: what is exported imports again, and an
// import takes each valid line and names every line it skipped.
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/worksetstore/DeviceGroupCsv.h"
#include "outside/worksetstore/EndSystemCsv.h"
#include "platform/core/FileText.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds file helpers to the open workspace of the base class. The files go into the sample's
// temporary folder.
class ObjectFiles : public OpenWorkspace {
protected:
    // Without text no file is written and just the path comes back. The tests use that both for
    // export targets and for files that must be missing.
    std::string File(const std::string& name, const std::string& text = {})
    {
        const std::string path = ws.temp().path() + "/" + name;
        if (!text.empty())
            platform::ReplaceFileText(path, text);
        return path;
    }
    std::string Read(const std::string& path)
    {
        std::string text;
        platform::ReadFileText(path, text);
        return text;
    }
};

} // namespace

TEST_F(ObjectFiles, DeviceGroupsRoundTripAndMergeIntoGroupsOfTheSameName)
{
    CDeviceGroupManager& groups = *Baseline().GetDeviceGroups();
    std::string error;
    auto core = std::make_unique<netmodel::DeviceList>();
    // The comma in the name and the quotes and line break in the description each force quoting,
    // so the round trip covers all three cases.
    core->SetName("Core, main");
    core->SetDescription("the \"core\"\nrouters");
    core->SetColor(255);
    core->SetUseColor(true);
    core->AddMember({"core-r1", 1000});
    core->AddMember({"core-r2", 1000});
    ASSERT_TRUE(groups.AddGroup(std::move(core), error)) << error;
    auto empty = std::make_unique<netmodel::DeviceList>();
    empty->SetName("Empty");
    ASSERT_TRUE(groups.AddGroup(std::move(empty), error));
    auto system = std::make_unique<netmodel::DeviceList>();
    system->SetName("Island 1");
    // Marks the group as made by the program, which must keep it out of the export and closed to
    // imported lines.
    system->SetSystemCreated(true);
    ASSERT_TRUE(groups.AddGroup(std::move(system), error));

    const std::string path = File("groups.csv");
    ASSERT_TRUE(DeviceGroupCsv::Export(groups, path, error)) << error;
    // A group gives one row per member with its own fields repeated, and a group without members
    // one row with both device fields empty. Quotes are doubled inside a quoted field, and its
    // line break stays a bare \n while rows end in \r\n. "Island 1" is absent because it is
    // system-created.
    EXPECT_EQ(Read(path), "Group Name,Description,Color,Use Color,Device Name,Device Type\r\n"
                          "\"Core, main\",\"the \"\"core\"\"\nrouters\",255,1,core-r1,1000\r\n"
                          "\"Core, main\",\"the \"\"core\"\"\nrouters\",255,1,core-r2,1000\r\n"
                          "Empty,,0,0,,\r\n");

    // Into the same workspace: groups of the same names take the file's
    // fields and keep their members; new ones are added.
    groups.FindGroup("Empty")->AddMember({"fw1", 1002});
    // The file was exported before fw1 joined "Empty", so its row lists no member. The import must
    // not take that as an order to clear the group.
    ASSERT_TRUE(groups.SaveGroup(*groups.FindGroup("Empty"), error));
    // Only "New" can be taken from these five lines. The others fail on a system-created group,
    // too few fields, an empty group name and a color that is not a number.
    const std::string more = File("more.csv", Read(path) + "New,,0,0,edge-r2,1000\r\n"
                                                           "Island 1,,0,0,fw1,1002\r\n"
                                                           "short,line\r\n"
                                                           ",,0,0,fw1,1002\r\n"
                                                           "Bad,,red,0,fw1,1002\r\n");
    DeviceGroupCsv::ImportReport report;
    ASSERT_TRUE(DeviceGroupCsv::Import(groups, more, report, error)) << error;
    EXPECT_EQ(report.added, 1);
    // Counts groups, not rows: "Core, main" has two rows in the file and "Empty" has one, which
    // makes 2.
    EXPECT_EQ(report.merged, 2);
    EXPECT_EQ(report.skipped.size(), 4u);
    EXPECT_EQ(groups.FindGroup("Empty")->GetMembers(), (std::vector<netmodel::DeviceEntry>{{"fw1", 1002}}));
    EXPECT_EQ(groups.FindGroup("Core, main")->GetDescription(), "the \"core\"\nrouters");
    EXPECT_EQ(groups.FindGroup("Island 1")->GetMembers().size(), 0u);
    // "Core, main", "Empty", "Island 1" and "New". The skipped lines must not leave a group
    // behind, so "Bad" is not among them.
    EXPECT_EQ(groups.GetGroups().size(), 4u);

    // An unclosed quote fails the whole import instead of skipping one line. The next call fails
    // because missing.csv was never written.
    EXPECT_FALSE(DeviceGroupCsv::Import(groups, File("broken.csv", "a,\"b\n"), report, error));
    EXPECT_FALSE(DeviceGroupCsv::Import(groups, File("missing.csv"), report, error));
}

TEST_F(ObjectFiles, ServerLinesAreTakenOrSkippedByTheirFields)
{
    // The flag says whether the import should take the line, and the expected number of skipped
    // lines is counted from it.
    struct Case {
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        {"srv1,eth0,10.0.0.5,00-aa-bb-cc-dd-ee,,10.0.0.1,pub,10.0.0.5", true},   // class mask, default route
        {"srv1,eth0,10.0.1.5/24,,192.168.0.0/16,10.0.1.1,pub,", true},          // second address, second route
        {"srv2,,172.16.0.9/255.255.0.0,,,,,", true},                              // "unknown" interface
        {"srv3,a$#%$b,10.1.1.1/32,,,,,", true},                                   // comma becomes '_'
        {"srv4,eth0,10.0.0.5/33,,,,,", false},
        {"srv4,eth0,10.0.0.5/255.0.255.0,,,,,", false},
        {"srv4,eth0,10.0.0,,,,,", false},
        {"srv4,eth0,10.0.0.5,00aabbccdde,,,,", false},                            // 11 digits
        {"srv4,eth0,10.0.0.5,,10.0.0.0/40,10.0.0.1,,", false},                    // destination length
        {"srv4,eth0,10.0.0.5,,,,", false},                                        // seven fields
        {"srv/4,eth0,10.0.0.5,,,,,", false},
        {",eth0,10.0.0.5,,,,,", false},
        {"core-r1,eth0,10.0.0.5,,,,,", false},                                    // a configured device
    };
    std::string text = "Sever Name,Interface Name,IP Address,MAC Address,Destination Address,Gateway,Snmp_RO,"
                       "ManagementIP\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    // The network is passed along below so that the last case, named after the configured device
    // core-r1, is refused.
    CEndSystemStore& store = *Baseline().GetEndSystems();
    EndSystemCsv::ImportReport report;
    std::string error;
    ASSERT_TRUE(EndSystemCsv::Import(store, Baseline().GetNetwork()->GetGNI(), File("servers.csv", text), report,
                                     error));
    int skipped = 0;
    for (const Case& c : cases)
        skipped += c.taken ? 0 : 1;
    EXPECT_EQ(report.lines, 4);
    EXPECT_EQ(report.skipped.size(), static_cast<std::size_t>(skipped));
    // srv1 has two lines but is listed once. Every srv4 line is bad, so no server of that name may
    // appear.
    EXPECT_EQ(report.servers, (std::vector<std::string>{"srv1", "srv2", "srv3"}));

    const EndSystem* srv1 = store.Find("srv1");
    ASSERT_NE(srv1, nullptr);
    EXPECT_EQ(srv1->interfaces, (std::vector<EndSystemInterface>{{"eth0", "10.0.0.5", "255.0.0.0", "00AABBCCDDEE"},
                                                                 {"eth0", "10.0.1.5", "255.255.255.0", ""}}));
    EXPECT_EQ(srv1->routes, (std::vector<EndSystemRoute>{{"0.0.0.0", "0.0.0.0", "10.0.0.1"},
                                                         {"192.168.0.0", "255.255.0.0", "10.0.1.1"}}));
    EXPECT_EQ(srv1->manageIp, "");   // the last line of the server says so
    EXPECT_EQ(store.Find("srv2")->interfaces.at(0).name, "unknown");
    EXPECT_EQ(store.Find("srv3")->interfaces.at(0).name, "a_b");

    // One line per address; each takes the route through its own network.
    const std::string out = File("out.csv");
    ASSERT_TRUE(EndSystemCsv::Export(store, out, error)) << error;
    EXPECT_EQ(Read(out), text.substr(0, text.find('\n') + 1) +
                             "srv1,eth0,10.0.0.5/255.0.0.0,00AABBCCDDEE,0.0.0.0/0.0.0.0,10.0.0.1,pub,\n"
                             "srv1,eth0,10.0.1.5/255.255.255.0,,192.168.0.0/255.255.0.0,10.0.1.1,pub,\n"
                             "srv2,unknown,172.16.0.9/255.255.0.0,,,,,\n"
                             "srv3,a_b,10.1.1.1/255.255.255.255,,,,,\n");
    // Importing the export again changes nothing.
    const std::vector<EndSystem> before = store.GetServers();
    // With a null model there are no configured device names to check against, and the import must
    // still work.
    ASSERT_TRUE(EndSystemCsv::Import(store, nullptr, out, report, error));
    EXPECT_EQ(store.GetServers(), before);
    EXPECT_FALSE(EndSystemCsv::Import(store, nullptr, File("none.csv"), report, error));
}
