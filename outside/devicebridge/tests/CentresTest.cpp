/*
 * Tests the main, baseline and search centres against a sample workspace, with small doubles in
 * place of the program's own parts. Recorder logs the events around opening and closing and can
 * veto a close, ProgramCenter replaces the default centre, and RecordingMediator notes what the
 * search asks to show or open. The centres are process-wide singletons, so the tests unhook their
 * local doubles and close the workspace before they end.
 */
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/CDeviceTreeWnd.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiRCCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/devicebridge/SearchModuleMediator.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/UiScript.h"
#include "WorkspaceFixture.h"

#include <QTreeView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each event as phase, kind and sub-kind, such as "before 266/161", so one vector
// comparison checks both the events and their order.
class Recorder : public EventSubscriber {
public:
    bool OnBeforeEvent(int kind, int sub, void*, void*, LPARAM) override
    {
        log.push_back("before " + std::to_string(kind) + "/" + std::to_string(sub));
        // With refuseClose set only sub-kind 163 is vetoed; with it clear the left side is true
        // and everything passes.
        return !refuseClose || sub != 163;
    }
    void OnAfterEvent(int kind, int sub, void*, void*, LPARAM) override
    {
        log.push_back("after " + std::to_string(kind) + "/" + std::to_string(sub));
    }
    std::vector<std::string> log;
    bool refuseClose = false;
};

// Create() hands out the same static object on each call, which lets the test compare Instance()
// with Create() by pointer.
class ProgramCenter : public GuiCenter {
public:
    static CQXAdaptorBase* Create()
    {
        static ProgramCenter impl;
        return &impl;
    }
    bool StopSearch() override { return true; }
};

class RecordingMediator : public SearchModuleMediator {
public:
    void ShowPane(int id) override { shown.push_back(id); }
    void OpenResult(int type, int, const char* text) override { opened.push_back(std::to_string(type) + ":" + text); }
    int QueryFirstNumber() override { return 3; }
    int QuerySecondNumber() override { return 5; }
    // Returning the type itself as the image lets the test recognise in a result's data that the
    // mediator was asked and for which type.
    int GetResultImage(const char*, int type) override { return type; }
    std::vector<int> shown;
    std::vector<std::string> opened;
};

} // namespace

TEST(Centres, InstalledCreatorAnswersForTheCentre)
{
    // Before installation the base answers; the program's creator then takes over.
    EXPECT_FALSE(GuiCenter::Instance()->StopSearch());
    // The check above needs the base centre, so it has to come before this call.
    GuiCenter::Instance()->SetCreator(&ProgramCenter::Create);
    EXPECT_TRUE(GuiCenter::Instance()->StopSearch());
    EXPECT_EQ(GuiCenter::Instance(), ProgramCenter::Create());
    EXPECT_EQ(GuiRCCenter::Instance()->GetTreeIconsBitmapId(), 0);
}

TEST(Centres, WorkspaceOpensAndClosesThroughTheBaselineCentre)
{
    SampleWorkspace ws;
    Recorder rec;
    // The dispatcher outlives this test while rec is a local, so UnRegister() must run before the
    // end.
    EventDispatcher::Instance()->Register(266, &rec);
    platform::UiScript script; // answers any message box without showing it

    GuiBaselineCenter* centre = GuiBaselineCenter::Instance();
    EXPECT_FALSE(centre->OpenStartupFile(ws.temp().file("nothing-here.xmap")));
    ASSERT_TRUE(centre->OpenStartupFile(ws.folder()));
    ASSERT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_FALSE(GuiCenter::Instance()->CurrWorkspaceIsNull());
    EXPECT_FALSE(GuiCenter::Instance()->JudgeWorkspaceEmpty(false));
    EXPECT_FALSE(GuiCenter::Instance()->JudgeL2TopologyEmpty(false));

    // The device tree without a browser lists the workspace's devices itself.
    QWidget* wnd = centre->GetDeviceTreeWnd(nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    // The second call must give the same window, not build another.
    EXPECT_EQ(centre->GetDeviceTreeWnd(nullptr, nullptr), wnd);
    EXPECT_EQ(static_cast<CDeviceTreeWnd*>(wnd)->GetTree()->model()->rowCount(), 10);

    // The veto must leave the baseline open; the same call then succeeds once the veto is lifted.
    rec.refuseClose = true;
    EXPECT_FALSE(centre->CloseWorkspace(true));
    EXPECT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    rec.refuseClose = false;
    EXPECT_TRUE(centre->CloseWorkspace(true));
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_TRUE(GuiCenter::Instance()->CurrWorkspaceIsNull());
    // The window outlives the workspace and empties its tree, so wnd can still be used here.
    EXPECT_EQ(static_cast<CDeviceTreeWnd*>(wnd)->GetTree()->model()->rowCount(), 0);

    // A frame that takes the window and goes away takes it along; the centre
    // then makes a new one instead of touching the old.
    {
        // The frame's destructor deletes its child widgets, so wnd dangles after this block and
        // must not be used again.
        QWidget frame;
        wnd->setParent(&frame);
    }
    QWidget* again = centre->GetDeviceTreeWnd(nullptr, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<CDeviceTreeWnd*>(again)->GetTree()->model()->rowCount(), 0);

    // The failed open of the missing file leaves no entry. The vetoed close leaves a "before"
    // without an "after"; the second close gives both.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before 266/161", "after 266/161", "before 266/163",
                                                 "before 266/163", "after 266/163"}));
    EventDispatcher::Instance()->UnRegister(&rec);
    GuiBaselineCenter::Destroy();
}

TEST(Centres, SearchListsDevicesAddressesAndFilesAndOpensThroughTheMediator)
{
    SampleWorkspace ws;
    GuiSearchCenter* search = GuiSearchCenter::Instance();
    RecordingMediator mediator;
    search->SetMediator(&mediator, nullptr);
    search->Prepare(0, 0);
    // -1 tells a search that could not run from one that found nothing.
    EXPECT_EQ(search->Search("core"), -1); // no workspace

    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    // The query is in capitals while the devices are core-r1 and core-r2, so this also checks that
    // case is ignored.
    const int found = search->Search("CORE-R");
    // core-r1 and core-r2 by name, their files, and every file naming them.
    EXPECT_GE(found, 4);
    QTreeView* tree = search->GetSearchTree();
    const QAbstractItemModel* results = tree->model();
    // One top-level row for each kind of result, with the hits as children: row 0 holds the
    // devices, row 1 the addresses.
    ASSERT_EQ(results->rowCount(), 3);
    const QModelIndex devices = results->index(0, 0);
    ASSERT_EQ(results->rowCount(devices), 2);
    EXPECT_EQ(results->index(0, 0, devices).data().toString(), "core-r1");
    // The result carries the program's image where the object browser reads it.
    EXPECT_EQ(results->index(0, 0, devices).data(Qt::UserRole + 1).toInt(), SearchResultTypes::kDevice);
    // One ShowPane() call is expected over Prepare() and both searches up to here.
    EXPECT_EQ(mediator.shown, (std::vector<int>{GuiSearchCenter::kSearchPaneId}));

    EXPECT_EQ(search->Search("10.0.0.2"), 1 + 1); // the address, and the file that holds it
    // Fetched after the second search, since the new results replace the rows that earlier indexes
    // pointed to.
    const QModelIndex address = results->index(0, 0, results->index(1, 0));
    EXPECT_EQ(address.data().toString(), "10.0.0.2");

    // Emitting the signal stands for the user's double click; the mediator then gets the result's
    // type, 31, and its text.
    emit tree->doubleClicked(address);
    EXPECT_EQ(mediator.opened, (std::vector<std::string>{"31:10.0.0.2"}));
    EXPECT_FALSE(search->IsSearching());
    search->ClearSearch();
    EXPECT_EQ(results->rowCount(), 0);
    // The mediator is a local, so the singleton must let go of it before the test ends.
    search->SetMediator(nullptr, nullptr);
    EXPECT_TRUE(QXRoot::Instance()->CloseCurrentBaseline(false));
}
