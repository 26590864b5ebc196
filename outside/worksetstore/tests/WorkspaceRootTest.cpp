/*
 * Opens and closes sample workspaces through CWorkspaceRoot and checks that the process-wide state
 * (network model, baseline folder, baseline info) follows each step. A recording subscriber logs
 * the before and after phases of the workspace events and can veto one of them, which shows that a
 * refused step changes nothing. In those tests the recorder and its subscription are declared
 * before the root, so they outlive it. The last test works on CBaseline alone and checks what a
 * save leaves on disk.
 */
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Records the workspace events and refuses the before phase of one sub-kind.
class Recorder : public EventSubscriber {
public:
    // Logs before it decides, so a refused step still leaves its "before" entry. Returning false
    // vetoes the step, and no "after" entry follows.
    bool OnBeforeEvent(int kind, int sub, void*, void*, LPARAM) override
    {
        log.push_back("before " + std::to_string(kind) + "/" + std::to_string(sub));
        return sub != refuse;
    }
    // For the closing event the flag turns false only if no model is installed any more and the
    // event still carries data.
    void OnAfterEvent(int kind, int sub, void*, void* data, LPARAM) override
    {
        log.push_back("after " + std::to_string(kind) + "/" + std::to_string(sub));
        // During the closing event the baseline is alive but no longer installed.
        if (sub == CWorkspaceRoot::kClosing)
            sawInstalledAtClose = GlobalNetworkInfo::instance() != nullptr || data == nullptr;
    }
    std::vector<std::string> log;
    // The sub-kind to veto; 0 lets both opening (161) and closing (163) through.
    int refuse = 0;
    // Starts as true so that a closing event that never arrives fails the check as well.
    bool sawInstalledAtClose = true;
};

// Ties the registration to a scope, so the dispatcher keeps no pointer to a dead recorder even
// when an ASSERT leaves the test early. The recorder must be declared first, as it is held by
// reference.
struct Subscribed {
    explicit Subscribed(Recorder& r) : rec(r) { EventDispatcher::Instance()->Register(266, &rec); }
    ~Subscribed() { EventDispatcher::Instance()->UnRegister(&rec); }
    Recorder& rec;
};

} // namespace

TEST(WorkspaceRoot, OpenBuildsTheModelAndInstallsTheWorkspace)
{
    SampleWorkspace ws;
    Recorder rec;
    Subscribed sub(rec);
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder())) << root.GetLastError();
    CBaseline* b = root.GetCurrentBaseline();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetName(), "campus");
    // One opening gives one pair of entries, the before phase first.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before 266/161", "after 266/161"}));

    GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    // The installed model is the very object that the current network owns, not a second one.
    ASSERT_EQ(gni, root.GetCurrentNetwork()->GetGNI());
    EXPECT_EQ(gni->getDevices(0, 0).size(), 10u);
    ASSERT_NE(gni->getDevice("core-r1", false), nullptr);
    EXPECT_EQ(gni->getDevice("core-r1", false)->getConfigFileName(), "core-r1.config");
    EXPECT_EQ(QXFileSystem::Instance()->GetCurrentBaselineFolder(), b->GetFolder());
    ASSERT_NE(GetCurrBaselineInfo(), nullptr);
    EXPECT_EQ(GetCurrBaselineInfo()->GetAdoDB(), b->GetAdoDB());

    // The device records of the layer-2 library follow the model.
    const CWorkspaceDevices& devices = root.GetCurrentNetwork()->GetDevices();
    // The same 10 devices must show up in the model, in these records and in the database table.
    EXPECT_EQ(devices.GetCount(), 10u);
    EXPECT_EQ(devices.GetMainType("core-r1"), CWorkspaceDevices::kRouter);
    EXPECT_EQ(devices.GetMainType("fw1"), CWorkspaceDevices::kFirewall);
    EXPECT_EQ(devices.GetMainType("dist-sw1"), CWorkspaceDevices::kLayer3Switch);
    EXPECT_EQ(devices.GetMainType("access-sw2"), CWorkspaceDevices::kSwitch);

    // The database mirrors the devices.
    auto rows = b->GetAdoDB()->DoQuery("SELECT COUNT(*) AS n FROM workspace_device");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->GetFieldInt("n"), 10);

    // A successful close takes back everything the opening installed: the baseline, the model, the
    // baseline info and the folder.
    ASSERT_TRUE(root.CloseCurrentBaseline(true));
    EXPECT_EQ(root.GetCurrentBaseline(), nullptr);
    EXPECT_EQ(GlobalNetworkInfo::instance(), nullptr);
    EXPECT_EQ(GetCurrBaselineInfo(), nullptr);
    EXPECT_FALSE(QXFileSystem::Instance()->HasBaseline());
    EXPECT_EQ(rec.log.back(), "after 266/163");
    EXPECT_FALSE(rec.sawInstalledAtClose);
}

TEST(WorkspaceRoot, RefusedCloseKeepsTheWorkspaceAndBlocksAnotherOpen)
{
    SampleWorkspace ws;
    Recorder rec;
    Subscribed sub(rec);
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    CBaseline* first = root.GetCurrentBaseline();

    // The veto comes in the before phase, while all is still in place: the same baseline object
    // stays current, and the log ends with "before 266/163".
    rec.refuse = CWorkspaceRoot::kClosing;
    EXPECT_FALSE(root.CloseCurrentBaseline(true));
    EXPECT_EQ(root.GetCurrentBaseline(), first);
    EXPECT_NE(GlobalNetworkInfo::instance(), nullptr);
    EXPECT_EQ(rec.log.back(), "before 266/163");

    // Opening another workspace must close this one first: refused as well.
    EXPECT_FALSE(root.OpenBaseline(ws.folder()));
    EXPECT_EQ(root.GetCurrentBaseline(), first);

    // With the veto lifted the same workspace closes normally, so the two refusals have not left
    // it stuck.
    rec.refuse = 0;
    EXPECT_TRUE(root.CloseCurrentBaseline(false));
}

TEST(WorkspaceRoot, RefusedOpenLeavesNothingOpen)
{
    SampleWorkspace ws;
    Recorder rec;
    // The opening event is vetoed, so neither a baseline nor a model may remain, and the log has
    // no after entry.
    rec.refuse = CWorkspaceRoot::kOpened;
    Subscribed sub(rec);
    CWorkspaceRoot root;
    EXPECT_FALSE(root.OpenBaseline(ws.folder()));
    EXPECT_EQ(root.GetCurrentBaseline(), nullptr);
    EXPECT_EQ(GlobalNetworkInfo::instance(), nullptr);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before 266/161"}));
}

TEST(WorkspaceRoot, FoldersThatAreNoWorkspaceAreRefused)
{
    SampleWorkspace ws;
    CWorkspaceRoot root;
    // Three kinds of failure: a folder that does not exist, a folder without a workspace in it,
    // and one whose workspace.db is 4096 bytes of 'x'. None of them may leave a current baseline.
    EXPECT_FALSE(root.OpenBaseline(ws.folder() + "/missing"));
    EXPECT_FALSE(root.GetLastError().empty());
    ws.temp().write("plain/readme.txt", "no workspace here");
    EXPECT_FALSE(root.OpenBaseline(ws.temp().file("plain")));
    // A database file that is not one.
    ws.temp().write("broken/workspace.db", std::string(4096, 'x'));
    EXPECT_FALSE(root.OpenBaseline(ws.temp().file("broken")));
    EXPECT_EQ(root.GetCurrentBaseline(), nullptr);
}

TEST(Baseline, SaveKeepsTheNameAndMapsAreListed)
{
    SampleWorkspace ws;
    // Both files are written before Load. Only the .xmap file counts as a map, and it is found
    // with or without its extension.
    std::ofstream(ws.folder() + "/Topology/campus.xmap") << "<xmap/>";
    std::ofstream(ws.folder() + "/Topology/notes.txt") << "not a map";
    {
        // The inner scope ends the first baseline before the second one loads, so the new name can
        // only come from what Save wrote.
        CBaseline b;
        b.SetFullName(ws.folder());
        ASSERT_TRUE(b.Load()) << b.GetLastErrorText();
        ASSERT_EQ(b.GetMaps().size(), 1u);
        EXPECT_NE(b.FindMap("campus"), nullptr);
        EXPECT_NE(b.FindMap("campus.xmap"), nullptr);
        EXPECT_EQ(b.FindMap("notes"), nullptr);
        b.SetName("Campus North");
        b.SetModified(true);
        ASSERT_TRUE(b.Save());
        // A successful save clears the modified mark.
        EXPECT_FALSE(b.IsModified());
    }
    CBaseline again;
    again.SetFullName(ws.folder());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetName(), "Campus North");
}
