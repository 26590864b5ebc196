/*
 * Checks the program's GUI adaptors and the search mediator against a fake main shell that records
 * what it is asked to do. The tests share process-wide objects, such as the main shell, the
 * mediator holder and GlobalNetworkInfo, so a test that installs a local object there takes it out
 * again before the object is destroyed. Without a shell the adaptors are expected to answer null,
 * -1, an empty text or false.
 */
#include "app/CSearchAndGuiMediator.h"
#include "app/GuiCenterImpl.h"
#include "app/GuiRCCenterImpl.h"
#include "app/IShellFrame.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiRCCenter.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/WorkspaceModelBuilder.h"
#include "platform/ui/MainFrameBase.h"

#include <gtest/gtest.h>

namespace {

// Records the calls the tests look at, in refills, leaves and selected; the other methods do
// nothing or give fixed answers.
class FakeBrowser : public IShellBrowser {
public:
    void Initialize(QTreeView*, QWidget*) override {}
    bool Query(int) override { return false; }
    void Refill() override { ++refills; }
    void OnDoubleClick(const QModelIndex&, LRESULT*) override {}
    void OnItemExpanding(const QModelIndex&, LRESULT*) override {}
    void OnRightClick(const QModelIndex&, const QPoint&, LRESULT*) override {}
    void OnClick(const QModelIndex&, LRESULT*, int) override {}
    bool RouteCommand(UINT, int, void*, void*) override { return false; }
    void OnBeginDrag(const QModelIndex&, LRESULT*) override {}
    void RefreshGroupDevicesByName(const QString&) override {}
    int GetBaseImageCount() const override { return 4; }
    int GetObjectImageBase() const override { return 100; }
    void ShowPathOnMap(const QString&, const QString&, int) override {}
    void SetSearchTree(QTreeView*) override {}
    void SetSearchMode(bool) override {}
    bool IsSearchMode() const override { return false; }
    void ExecuteCommand(UINT) override {}
    QTreeView* GetTree() const override { return nullptr; }
    bool LeaveSearch() override { ++leaves; return true; }
    bool SelectDeviceItem(const std::string& name) override { selected.push_back(name); return true; }
    int refills = 0, leaves = 0;
    std::vector<std::string> selected;
};

class FakeShell : public IShellFrame {
public:
    platform::MainFrameBase* GetFrame() override { return &frame; }
    IShellBrowser* GetObjectBrowser() override { return &browser; }
    void ShowDockingPane(UINT id, bool) override { shown.push_back(id); }
    bool SelectDockingPane(UINT) override { return true; }
    platform::MainFrameBase frame;
    FakeBrowser browser;
    std::vector<UINT> shown;
};

// Makes a fake shell the main shell for one scope. The member is built before the constructor's
// body and destroyed after the destructor's, so the installed pointer is valid all the while.
struct ShellInstalled {
    ShellInstalled() { SetMainShell(&shell); }
    ~ShellInstalled() { SetMainShell(nullptr); }
    FakeShell shell;
};

} // namespace

// Once the creators are set, the general access points must hand out the program's own objects;
// the first check compares the pointers themselves.
TEST(HostAdaptors, CreatorsReachTheProgramsObjects)
{
    GuiCenter::Instance()->SetCreator(&GuiCenterImpl::Create);
    GuiRCCenter::Instance()->SetCreator(&GuiRCCenterImpl::Create);
    EXPECT_EQ(GuiCenter::Instance(), GuiCenterImpl::Instance());
    EXPECT_EQ(GuiRCCenter::Instance()->GetTreeIconsBitmapId(), 6678);
}

// Relies on no main shell being installed at the start, the state ShellInstalled leaves behind.
TEST(HostAdaptors, WithoutWindowsTheyAnswerNothing)
{
    GuiCenterImpl* impl = GuiCenterImpl::Instance();
    EXPECT_EQ(impl->GetActiveView(false), nullptr);
    EXPECT_EQ(impl->GetActiveMapGuid().GetValue(), -1);
    EXPECT_EQ(impl->FindMapViewByGuid(QXGuid2(5)), nullptr);
    EXPECT_EQ(impl->GetMapConfigPathOfDevice("core-r1"), "");
    EXPECT_FALSE(impl->StopSearch());
    EXPECT_FALSE(impl->AddDevicesToMap({}, true));
    // These two return nothing to check; they only have to come back without a shell.
    impl->SetMonitorTimer(0);
    impl->RefreshObjectBrowser();

    ShellInstalled installed;
    // The same call that answered false above now reaches the fake browser, whose LeaveSearch
    // answers true and counts one call.
    EXPECT_TRUE(impl->StopSearch());
    EXPECT_EQ(installed.shell.browser.leaves, 1);
    EXPECT_EQ(impl->GetActiveView(true), nullptr); // no map window open
}

// A null path and a file below the temporary folder are refused. The last check repeats the
// refused path with an empty folder setting and expects it to be accepted, so an empty folder must
// not count as the start of every path. The setting stays empty afterwards, as the object is
// shared.
TEST(HostAdaptors, RecentFileCandidates)
{
    GuiCenterImpl* impl = GuiCenterImpl::Instance();
    impl->SetTempFolder("/var/tmp/ferranox");
    EXPECT_FALSE(impl->IsRecentFileCandidate(nullptr));
    EXPECT_FALSE(impl->IsRecentFileCandidate("/var/tmp/ferranox/x.xmap"));
    EXPECT_TRUE(impl->IsRecentFileCandidate("/home/user/maps/x.xmap"));
    impl->SetTempFolder(""); // the temporary folder cannot be read
    EXPECT_TRUE(impl->IsRecentFileCandidate("/var/tmp/ferranox/x.xmap"));
}

// Covers the image chosen for a result, what opening a result does, and the pane command, all
// through the holder's shared mediator.
TEST(SearchMediator, ImagesAndOpeningByResultType)
{
    GlobalNetworkInfo gni;
    gni.addRouter("core-r1");
    gni.addSwitch("access-sw1");
    gni.addEndhost("server-1");
    // The mediator's answers depend on the devices in this local object, so it is installed before
    // the first question and taken out in the last line.
    GlobalNetworkInfo::setInstance(&gni);
    ShellInstalled installed;
    CSearchAndGuiMediator* m = SearchMediatorHolder::Instance().GetMediator();
    EXPECT_EQ(m, SearchMediatorHolder::Instance().GetMediator());
    EXPECT_EQ(m->QueryFirstNumber(), 3);
    EXPECT_EQ(m->QuerySecondNumber(), 5);

    struct Case {
        const char* text;
        int type;
        int image;
    };
    // Device images in the factory's type-index order, then the object images at T + k.
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    const int t = factory->GetTypeCount();
    // The expected value -1 means no image: "nobody" is not among the added devices, and types 15,
    // 32 and 40 give none for the texts here. With a type count of 50, "server-1" would expect 57
    // and the group of type 19 would expect 68.
    const Case cases[] = {
        {"core-r1", 1, factory->GetImageIndex(1000)}, {"access-sw1", 4, factory->GetImageIndex(1009)},
        {"server-1", 2, t + 7},  {"nobody", 1, -1},   {"group", 19, t + 18},   {"group", 15, -1},
        {"10.0.0.1", 31, t + 7}, {"10.0.0", 32, -1},  {"core-r1", 40, -1},
    };
    // Without this, a factory giving both devices one index would let the first two cases pass
    // even if the mediator mixed them up.
    EXPECT_NE(factory->GetImageIndex(1000), factory->GetImageIndex(1009));
    for (const Case& c : cases)
        EXPECT_EQ(m->GetResultImage(c.text, c.type), c.image) << c.text << " " << c.type;

    m->OpenResult(1, 0, "core-r1");
    m->OpenResult(4, 0, "core-r1"); // an image, but nothing opens
    // Comparing the whole list also shows that the second call added nothing.
    EXPECT_EQ(installed.shell.browser.selected, (std::vector<std::string>{"core-r1"}));

    std::vector<std::string> viewed;
    m->SetFileViewer([&](const std::string& path) { viewed.push_back(path); });
    m->OpenResult(28, 0, "core-r1.config"); // no workspace file system: nothing
    EXPECT_TRUE(viewed.empty());
    m->ShowPane(static_cast<int>(ID_SEARCH_OUTPUT_PANE));
    EXPECT_EQ(installed.shell.shown, (std::vector<UINT>{ID_SEARCH_OUTPUT_PANE}));
    // The viewer refers to the local list, but the mediator lives on after the test, so it must be
    // removed here.
    m->SetFileViewer(nullptr);
    GlobalNetworkInfo::setInstance(nullptr);
}

// The first call has a shell but no text, the later ones have text but no shell; none of them may
// leave a trace in the three lists.
TEST(SearchMediator, OpeningWithoutMainWindowDoesNothing)
{
    // A mediator made while a main window was there, which has gone since.
    FakeShell shell;
    SetMainShell(&shell);
    CSearchAndGuiMediator m;
    std::vector<std::string> viewed;
    m.SetFileViewer([&](const std::string& path) { viewed.push_back(path); });
    m.OpenResult(1, 0, nullptr);  // no text: nothing either
    // The fake shell itself stays alive, so a call that still reached it through a kept pointer
    // would show up in its lists.
    SetMainShell(nullptr);
    m.OpenResult(1, 0, "core-r1");
    m.OpenResult(28, 0, "core-r1.config");
    m.ShowPane(static_cast<int>(ID_SEARCH_OUTPUT_PANE));
    EXPECT_TRUE(shell.browser.selected.empty());
    EXPECT_TRUE(shell.shown.empty());
    EXPECT_TRUE(viewed.empty());
}
