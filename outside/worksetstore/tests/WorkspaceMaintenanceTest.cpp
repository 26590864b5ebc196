// Removing devices, emptying a workspace, deleting it and copying its
// configuration files out: all of it or nothing.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/EventSubscriber.h"
#include "outside/docbase/CHostName.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CBaselineMaintenance.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/FileText.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Puts core-r1 into each place a removal has to reach: a device file, two tables, a group and a
// cloud. core-r2 and edge-r2 share the group and the cloud as the entries that must survive, and
// web-1 is a server kept in the end-system store.
class WorkspaceMaintenance : public OpenWorkspace {
protected:
    void SetUp() override
    {
        // A device file and device rows beside the configuration of core-r1.
        fs::create_directories(ws.folder() + "/DeviceInfo");
        platform::ReplaceFileText(ws.folder() + "/DeviceInfo/core-r1.devInfo", "x");
        // This override replaces the base SetUp, so it has to open the workspace itself. The rows
        // and records below need the open database.
        Open();
        CAdoSqlEx& db = *Baseline().GetAdoDB();
        db.Execute("INSERT INTO devicesetting (devicename) VALUES ('core-r1')");
        db.Execute("INSERT INTO device_property (config_file, name, value) VALUES ('core-r1.config', 'k', 'v')");
        std::string error;
        auto g = std::make_unique<netmodel::DeviceList>();
        g->SetName("Core");
        g->AddMember({"core-r1", 1000});
        g->AddMember({"core-r2", 1000});
        ASSERT_TRUE(Baseline().GetDeviceGroups()->AddGroup(std::move(g), error));
        ASSERT_GT(Baseline().GetMplsClouds()->Save({0, "Carrier", "", {"core-r1", "edge-r2"}}, error), 0);
        EndSystem web;
        web.name = "web-1";
        ASSERT_GT(Baseline().GetEndSystems()->Save(web, error), 0);
        // Comes last, so that the network is rebuilt from what was just stored.
        ASSERT_TRUE(root->RebuildCurrentNetwork());
    }
    bool Has(const std::string& device) { return GlobalNetworkInfo::instance()->getDevice(device, false); }
    long long Count(const std::string& sql) { return Number(sql); }
};

// A listener that can veto: while refuse is true it answers false before the event, which must
// stop the removal. After the event it copies the names, as the list belongs to the sender.
struct Refuser : EventSubscriber {
    bool refuse = true;
    std::vector<std::string> removed;
    bool OnBeforeEvent(int, int, void*, void*, LPARAM) override { return !refuse; }
    void OnAfterEvent(int, int, void*, void* data, LPARAM) override
    {
        // The cast is unchecked and holds only for events that carry a vector of names, so this
        // listener is registered for kDevicesDeleted alone.
        removed = *static_cast<std::vector<std::string>*>(data);
    }
};

} // namespace

TEST_F(WorkspaceMaintenance, RemovedDevicesTakeTheirFilesRowsAndPlacesWithThem)
{
    Refuser listener;
    EventDispatcher::Instance()->Register(CWorkspaceRoot::kDeviceEvent, CWorkspaceRoot::kDevicesDeleted, &listener);
    std::vector<std::string> unknown;
    // The veto must make the call fail with the device still in the model.
    EXPECT_FALSE(root->RemoveDevices({"core-r1"}, unknown));
    EXPECT_TRUE(Has("core-r1"));

    listener.refuse = false;
    // Mixes a configured device, a server and a name nobody has. The unknown name comes back in
    // the list and does not stop the other two from being removed.
    ASSERT_TRUE(root->RemoveDevices({"core-r1", "web-1", "ghost"}, unknown)) << root->GetLastError();
    // The dispatcher was given the address of a local variable, which must not stay registered
    // once the test returns.
    EventDispatcher::Instance()->UnRegister(&listener);
    EXPECT_EQ(listener.removed, (std::vector<std::string>{"core-r1", "web-1"}));
    EXPECT_EQ(unknown, std::vector<std::string>{"ghost"});
    EXPECT_FALSE(Has("core-r1"));
    EXPECT_FALSE(Has("web-1"));
    EXPECT_TRUE(Has("core-r2"));
    EXPECT_FALSE(fs::exists(ws.folder() + "/Config/core-r1.config"));
    EXPECT_FALSE(fs::exists(ws.folder() + "/DeviceInfo/core-r1.devInfo"));
    // rfind with position 0 gives 0 only for a name that starts with ".removing", so this checks
    // that no folder of set-aside files remains.
    for (const auto& entry : fs::directory_iterator(ws.folder()))
        EXPECT_NE(entry.path().filename().string().rfind(".removing", 0), 0u) << entry.path();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM devicesetting WHERE devicename = 'core-r1'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM device_property"), 0);
    EXPECT_EQ(Baseline().GetDeviceGroups()->FindGroup("Core")->GetMembers(),
              (std::vector<netmodel::DeviceEntry>{{"core-r2", 1000}}));
    EXPECT_EQ(Baseline().GetMplsClouds()->Find("Carrier")->devices, std::vector<std::string>{"edge-r2"});
    EXPECT_EQ(Baseline().GetEndSystems()->Find("web-1"), nullptr);
    // Unlike the mixed call above, a call in which no name is known fails.
    EXPECT_FALSE(root->RemoveDevices({"ghost"}, unknown));
}

TEST_F(WorkspaceMaintenance, ARefusedDatabaseChangePutsTheFilesBack)
{
    // An SQLite trigger fires per row, so it is the devicesetting row the fixture inserted for
    // core-r1 that makes the deletion abort. Its text 'kept' must reach GetLastError.
    Baseline().GetAdoDB()->ExecuteScript(
        "CREATE TRIGGER no_delete BEFORE DELETE ON devicesetting BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    std::vector<std::string> unknown;
    // web-1 is named as well, to show that a failure over core-r1 also leaves the server's record
    // in place.
    EXPECT_FALSE(root->RemoveDevices({"web-1", "core-r1"}, unknown));
    EXPECT_NE(root->GetLastError().find("kept"), std::string::npos) << root->GetLastError();
    EXPECT_TRUE(fs::exists(ws.folder() + "/Config/core-r1.config"));
    EXPECT_TRUE(fs::exists(ws.folder() + "/DeviceInfo/core-r1.devInfo"));
    EXPECT_TRUE(Has("core-r1"));
    EXPECT_NE(Baseline().GetEndSystems()->Find("web-1"), nullptr);
    EXPECT_EQ(Baseline().GetDeviceGroups()->FindGroup("Core")->GetMembers().size(), 2u);
    // The reset runs into the same trigger and must likewise leave files and groups as they were.
    EXPECT_FALSE(root->ResetCurrent());
    EXPECT_TRUE(fs::exists(ws.folder() + "/Config/core-r2.config"));
    EXPECT_EQ(Baseline().GetDeviceGroups()->GetGroups().size(), 1u);

    // Files an interrupted removal left aside are named when the workspace opens.
    fs::create_directories(ws.folder() + "/.removing-7");
    Reopen();
    EXPECT_NE(Baseline().GetOpenNotice().find(".removing-7"), std::string::npos) << Baseline().GetOpenNotice();
}

TEST_F(WorkspaceMaintenance, ResetEmptiesTheWorkspaceButKeepsItsMaps)
{
    platform::ReplaceFileText(ws.folder() + "/Topology/main.xmap", "<map/>");
    ASSERT_TRUE(root->ResetCurrent()) << root->GetLastError();
    EXPECT_TRUE(GlobalNetworkInfo::instance()->getDevices(0, 0).empty());
    EXPECT_TRUE(fs::is_empty(ws.folder() + "/Config"));
    EXPECT_TRUE(fs::is_empty(ws.folder() + "/DeviceInfo"));
    EXPECT_TRUE(Baseline().GetDeviceGroups()->GetGroups().empty());
    EXPECT_TRUE(Baseline().GetMplsClouds()->GetClouds().empty());
    EXPECT_TRUE(Baseline().GetEndSystems()->GetServers().empty());
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM devicesetting") + Count("SELECT COUNT(*) FROM device_group"), 0);
    EXPECT_TRUE(fs::exists(ws.folder() + "/Topology/main.xmap"));
    // Closed without saving and opened again: the groups must be gone from the database, not just
    // from memory.
    ASSERT_TRUE(root->CloseCurrentBaseline(false));
    Open();
    EXPECT_TRUE(Baseline().GetDeviceGroups()->GetGroups().empty());
}

TEST_F(WorkspaceMaintenance, ExportCopiesConfigurationsAndAsksBeforeReplacing)
{
    const std::string target = ws.temp().path() + "/export";
    std::vector<std::string> written, existing;
    std::string error;
    ASSERT_TRUE(CBaselineMaintenance::ExportConfigFiles(Baseline(), target, false, written, existing, error)) << error;
    EXPECT_EQ(written.size(), 10u);
    EXPECT_TRUE(fs::exists(target + "/core-r1.config"));
    // Emptied so that the check below shows what the second call wrote.
    written.clear();
    // False with an empty error is the question, not a failure: existing lists the ten files that
    // would be replaced, and nothing has been written yet.
    EXPECT_FALSE(CBaselineMaintenance::ExportConfigFiles(Baseline(), target, false, written, existing, error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(existing.size(), 10u);
    EXPECT_TRUE(written.empty());
    // The target is the workspace's own Config folder, which must be refused even though replacing
    // is allowed.
    EXPECT_FALSE(CBaselineMaintenance::ExportConfigFiles(Baseline(), ws.folder() + "/Config", true, written,
                                                         existing, error));
}

TEST_F(WorkspaceMaintenance, DeletingAWorkspaceKeepsFilesThatAreNotItsOwn)
{
    platform::ReplaceFileText(ws.folder() + "/notes.txt", "mine");
    // Closed first, so the deletion works on a folder that this root no longer has open.
    ASSERT_TRUE(root->CloseCurrentBaseline(false));
    std::vector<std::string> kept;
    std::string error;
    // Succeeds although the folder stays on disk: kept names the foreign file, and what remains no
    // longer counts as a workspace.
    ASSERT_TRUE(CBaselineMaintenance::DeleteWorkspaceFolder(ws.folder(), kept, error)) << error;
    EXPECT_EQ(kept, std::vector<std::string>{"notes.txt"});
    EXPECT_FALSE(CBaseline::IsWorkspaceFolder(ws.folder()));
    fs::remove(ws.folder() + "/notes.txt");
    // An empty workspace.db is enough for the second deletion to accept the folder. With notes.txt
    // gone and the .removing-1 folder counted as the workspace's own, the whole folder now
    // disappears.
    platform::ReplaceFileText(ws.folder() + "/workspace.db", "");
    fs::create_directories(ws.folder() + "/.removing-1");   // left by an interrupted change
    kept.clear();
    ASSERT_TRUE(CBaselineMaintenance::DeleteWorkspaceFolder(ws.folder(), kept, error));
    EXPECT_FALSE(fs::exists(ws.folder()));
    // The folder no longer exists, so a further call must fail.
    EXPECT_FALSE(CBaselineMaintenance::DeleteWorkspaceFolder(ws.folder(), kept, error));
}

TEST_F(WorkspaceMaintenance, GroupsAndCloudsFollowDevicesRenamedOrRemovedElsewhere)
{
    // As the property pane renames and the browser removes: through the device events.
    ASSERT_TRUE(root->GetCurrentNetwork()->RenameDevice("core-r1", "core-a"));
    const docbase::CHostName old("core-r1", 1000);
    // Carries the old name and type first and the renamed device second. The const_cast is there
    // because the dispatcher takes plain void pointers.
    EventDispatcher::Instance()->DoAfter(265, 165, const_cast<docbase::CHostName*>(&old),
                                         GlobalNetworkInfo::instance()->getDevice("core-a", false));
    std::vector<std::string> removed{"edge-r2"};
    // The test raises the event itself and does not remove edge-r2 from the model, so the cloud
    // can lose it only by listening.
    EventDispatcher::Instance()->DoAfter(265, 83, GlobalNetworkInfo::instance(), &removed);

    // Reopens without saving, so the new names below must have been stored while the events were
    // handled.
    Reopen();
    EXPECT_EQ(Baseline().GetDeviceGroups()->FindGroup("Core")->GetMembers(),
              (std::vector<netmodel::DeviceEntry>{{"core-a", 1000}, {"core-r2", 1000}}));
    EXPECT_EQ(Baseline().GetMplsClouds()->Find("Carrier")->devices, std::vector<std::string>{"core-a"});
}
