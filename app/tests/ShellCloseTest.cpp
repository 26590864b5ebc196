// The main frame's close: its questions and answers, a refusal that leaves
// the frame whole, the docking layout, the updater hand-over and the bounded
// wait for the update check.
#include "app/CMainFrame.h"
#include "app/CQXChkUpdNotifierImpl.h"
#include "app/tests/GuiLogCapture.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/EventSubscriber.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/core/testsupport/LocalHttpServer.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "update/QXChkUpdFacade.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
using Launch = std::pair<std::string, std::vector<std::string>>;

// Refuses every workspace close while it lives.
struct CloseRefuser : EventSubscriber {
    // The dispatcher outlives this object and holds its pointer, so the destructor must take the
    // registration back.
    CloseRefuser() { EventDispatcher::Instance()->Register(266, 163, this); }
    ~CloseRefuser() override { EventDispatcher::Instance()->UnRegister(this); }
    // Returning false from the before-event is the veto; the arguments do not matter to it.
    bool OnBeforeEvent(int, int, void*, void*, LPARAM) override { return false; }
};

// The install choice, the updater launcher and the settings path are static, shared by the whole
// process. SetUp therefore gives each test a known start, and TearDown resets the first two and
// closes what a test left open.
struct CloseFixture : ::testing::Test {
    SampleWorkspace ws; // its own FERRANOX_HOME
    QTemporaryDir profile;
    GuiLogCapture log;
    std::vector<Launch> launches;

    void SetUp() override
    {
        // Set before a test builds its frame, so that saved layouts land in the temporary profile
        // and not in the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
        CMainFrame::SetInstallNow(false);
        // Records the program and its arguments instead of starting anything. The function
        // captures this fixture, so it must be removed before the fixture goes.
        CMainFrame::SetUpdaterLauncher([this](const std::string& program, const std::vector<std::string>& args) {
            launches.emplace_back(program, args);
        });
    }
    void TearDown() override
    {
        // Null takes the recorder away and brings back the real start, which the last test relies
        // on.
        CMainFrame::SetUpdaterLauncher(nullptr);
        CMainFrame::SetInstallNow(false);
        QXRoot::Instance()->CloseCurrentBaseline(false);
    }
    void OpenWorkspace(bool modified)
    {
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
        // The flag is set both ways, so whether there is something to save does not depend on what
        // opening left behind.
        QXRoot::Instance()->GetCurrentBaseline()->SetModified(modified);
    }
    // The prefix ends in a comma and a space, so "Enter CMainFrame::OnClose" is not among the
    // steps.
    std::vector<std::string> CloseSteps() const { return log.Starting("CMainFrame::OnClose, "); }
    // Reads through a fresh settings object with the program's own organisation and application
    // name. The result is empty when no layout was saved.
    QByteArray SavedLayout() const
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ferranox"),
                           QCoreApplication::applicationName());
        return settings.value(CMainFrame::kLayoutKey).toByteArray();
    }
};

// The ten steps of a completed close, in order. Tests compare the list as a whole, so a step
// added, dropped or moved in the close must be changed here too.
const std::vector<std::string> kStepsAfterQuestions = {
    "CMainFrame::OnClose, LatCanBeClean finished!",
    "CMainFrame::OnClose, GuiDesignCenter::OnClose finished!",
    "CMainFrame::OnClose, Dispatch Close Event finished!",
    "CMainFrame::OnClose, InterfaceTypeCfg::OnClose finished!",
    "CMainFrame::OnClose, GuiDeviceCenter::OnClose finished!",
    "CMainFrame::OnClose, GlobalNetworkInfo::OnClose finished!",
    "CMainFrame::OnClose, CSymbolManager::OnClose finished!",
    "CMainFrame::OnClose, Netlattice::OnClose finished!",
    "CMainFrame::OnClose, GuiBaselineCenter::Instance()->OnClose finished!",
    "CMainFrame::OnClose, KillTimer finished!",
};
} // namespace

TEST_F(CloseFixture, WithoutAWorkspaceNothingIsAskedOrSaved)
{
    platform::UiScript script;
    CMainFrame frame({false, 0});
    ASSERT_TRUE(frame.LoadFrame());
    ASSERT_TRUE(frame.OnClose());
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(log.Lines().front(), "Enter CMainFrame::OnClose");
    // With no workspace the CGlobalSet step is absent, and the close begins directly with these
    // ten.
    EXPECT_EQ(CloseSteps(), kStepsAfterQuestions);
    EXPECT_TRUE(SavedLayout().isEmpty());
    EXPECT_FALSE(frame.GetTimers().IsTimerActive(CMainFrame::kMinuteTimer));
}

TEST_F(CloseFixture, SaveQuestionAnswers)
{
    // Yes saves and closes; No closes without saving.
    struct Case {
        int answer;
        bool closes;
        bool saved;
    } cases[] = {
        {platform::IDYES, true, true},
        {platform::IDNO, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Without this, the save line logged by the Yes case would still be found in the No case.
        log.Clear();
        OpenWorkspace(true);
        platform::UiScript script;
        script.PushAnswer(c.answer);
        CMainFrame frame({true, 0});
        ASSERT_TRUE(frame.LoadFrame());
        // The timer is stopped so that it cannot fire in the middle of the test.
        frame.GetTimers().KillTimer(CMainFrame::kUpdateTimer);
        frame.GetUpdateChecker()->programFolder = "/opt/fx/bin/";
        CMainFrame::SetInstallNow(true);

        EXPECT_EQ(frame.OnClose(), c.closes);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].text, "Do you want to save the current workspace?");
        EXPECT_EQ(script.Boxes()[0].caption, "Ferranox Deskhall");
        // The low four bits of a box type hold its button set; the mask leaves icon and
        // default-button flags out of the comparison.
        EXPECT_EQ(script.Boxes()[0].type & 0xF, platform::MB_YESNO);
        EXPECT_EQ(log.Has("CMainFrame::OnClose, CProject Save finished!"), c.saved);
        // The workspace closes, saved after Yes and unsaved after No.
        EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline() == nullptr, c.closes);
        if (!c.closes) {
            EXPECT_TRUE(QXRoot::Instance()->IsModified());
            EXPECT_FALSE(CMainFrame::GetInstallNow());
            EXPECT_TRUE(launches.empty());
            QXRoot::Instance()->CloseCurrentBaseline(false);
        } else {
            EXPECT_EQ(launches.size(), 1u);
            // Emptied so that the next case again counts from zero.
            launches.clear();
        }
    }
}

TEST_F(CloseFixture, RefusedByTheWorkspaceKeepsTheFrameWhole)
{
    OpenWorkspace(false);
    platform::UiScript script;
    CMainFrame frame({true, 0});
    ASSERT_TRUE(frame.LoadFrame());
    frame.GetTimers().KillTimer(CMainFrame::kUpdateTimer);
    frame.GetUpdateChecker()->programFolder = "/opt/fx/bin/";
    frame.show();
    frame.ShowDockingPane(ID_PROJECT_PANE, true);
    // Chosen before the refused close, so that the test can see the refusal take the choice back.
    CMainFrame::SetInstallNow(true);
    {
        // The refuser lives for this block alone, so the second close below meets no veto.
        CloseRefuser refuser;
        // Qt's own close() is used here, so the refusal must also reach the close event and keep
        // the window visible.
        EXPECT_FALSE(frame.close());
    }
    // Nothing was torn down: window, panes, timers, checker and workspace.
    EXPECT_TRUE(frame.isVisible());
    EXPECT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    for (const UINT id : {ID_STENCIL_PANE, ID_PROJECT_PANE, ID_PANZOOM_PANE, ID_PROPETTY_PANE, ID_DESIGNNOTE_PANE,
                          ID_VALIDATEMAP_PANE, ID_SEARCH_OUTPUT_PANE, ID_SEARCH_CONFIG_OUTPUT_PANE})
        EXPECT_NE(frame.GetPaneManager().FindPane(static_cast<int>(id)), nullptr) << id;
    EXPECT_TRUE(frame.IsPaneOpen(ID_PROJECT_PANE));
    EXPECT_NE(frame.GetPaneManager().GetWindow(ID_PROJECT_PANE), nullptr);
    EXPECT_TRUE(frame.GetTimers().IsTimerActive(CMainFrame::kMinuteTimer));
    EXPECT_TRUE(frame.GetTimers().IsTimerActive(CMainFrame::kDateTimer));
    EXPECT_NE(frame.GetUpdateChecker(), nullptr);
    EXPECT_NE(frame.GetUpdateNotifier(), nullptr);
    // The CGlobalSet step runs before the workspace is asked. None of the ten later steps may
    // appear, since each would mean that something was already torn down.
    EXPECT_EQ(CloseSteps(), std::vector<std::string>{"CMainFrame::OnClose, CGlobalSet::OnClose finished!"});
    // The choice to install now is forgotten with the refused close.
    EXPECT_FALSE(CMainFrame::GetInstallNow());

    // Cleared so that the second close can be compared from its first step.
    log.Clear();
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    // The frame was started by the updater, yet nothing is launched, because the refused close had
    // reset the install choice.
    EXPECT_TRUE(launches.empty());
    // One step before the workspace is asked plus the ten after it make eleven lines.
    std::vector<std::string> expected{"CMainFrame::OnClose, CGlobalSet::OnClose finished!"};
    expected.insert(expected.end(), kStepsAfterQuestions.begin(), kStepsAfterQuestions.end());
    EXPECT_EQ(CloseSteps(), expected);
    EXPECT_EQ(frame.GetUpdateChecker(), nullptr);
}

TEST_F(CloseFixture, UpdaterStartsOnlyForAStartByTheUpdaterWithInstallNow)
{
    // The updater needs both flags: each of the last two rows has one of them set and must start
    // nothing.
    struct Case {
        bool startedByUpdater;
        bool installNow;
        bool starts;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startedByUpdater << c.installNow);
        launches.clear();
        CMainFrame frame({c.startedByUpdater, 0});
        ASSERT_TRUE(frame.LoadFrame());
        // A frame that the updater did not start may have no checker, hence the test for null.
        if (QXChkUpdFacade* checker = frame.GetUpdateChecker()) {
            frame.GetTimers().KillTimer(CMainFrame::kUpdateTimer);
            checker->programFolder = "/opt/fx/bin/";
        }
        // The choice is read during the close, so it is set after loading and before OnClose.
        CMainFrame::SetInstallNow(c.installNow);
        ASSERT_TRUE(frame.OnClose());
        if (c.starts)
            EXPECT_EQ(launches, (std::vector<Launch>{{"/opt/fx/bin/updater", {"update"}}}));
        else
            EXPECT_TRUE(launches.empty());
    }
}

TEST_F(CloseFixture, DockingLayoutIsSavedWithAWorkspaceAndRestoredAtTheNextStart)
{
    platform::UiScript script;
    bool stencilAtStart = false;
    {
        OpenWorkspace(false);
        CMainFrame frame({false, 0});
        ASSERT_TRUE(frame.LoadFrame());
        frame.show();
        // The starting state is read, not assumed, and then reversed. If the pane was open it must
        // come back closed, so a default layout cannot pass for a restored one.
        stencilAtStart = frame.IsPaneOpen(ID_STENCIL_PANE);
        frame.ShowDockingPane(ID_STENCIL_PANE, !stencilAtStart);
        // The layout is written here, and the block then destroys this frame before the next one
        // loads.
        ASSERT_TRUE(frame.OnClose());
    }
    ASSERT_FALSE(SavedLayout().isEmpty());

    // The next start shows the panes as they were left, each with its window.
    CMainFrame next({false, 0});
    ASSERT_TRUE(next.LoadFrame());
    next.show();
    EXPECT_EQ(next.IsPaneOpen(ID_STENCIL_PANE), !stencilAtStart);
    // A window is expected when the first frame left the pane open, which is the case if it
    // started closed.
    if (!stencilAtStart)
        EXPECT_NE(next.GetPaneManager().GetWindow(ID_STENCIL_PANE), nullptr);
}

TEST_F(CloseFixture, CloseWaitsForTheUpdateCheckWithinItsLimit)
{
    // An update server that never answers keeps the check's worker busy.
    platform::testsupport::LocalHttpServer http;
    ASSERT_TRUE(http.start()) << http.error();
    platform::testsupport::HttpReply stall;
    stall.mode = platform::testsupport::HttpReply::Mode::Stall;
    http.setReply("/Updates/sp_dirs.ini", stall);
    const std::string updates = ws.temp().file("install/Updates/");
    std::filesystem::create_directories(updates);
    // The ini file points the check at the local server's port, so the stalled reply is the one it
    // gets.
    std::ofstream(updates + QXChkUpdFacade::kLocalIni)
        << "[LOCAL]\r\nwww_server=127.0.0.1\r\nwww_port=" << http.port() << "\r\nversion=1.0\r\n";

    CMainFrame frame({true, 0});
    ASSERT_TRUE(frame.LoadFrame());
    frame.GetTimers().KillTimer(CMainFrame::kUpdateTimer);
    QXChkUpdFacade* checker = frame.GetUpdateChecker();
    checker->SetUpdateDir(updates);
    checker->SetTargetDir(ws.temp().file("install/"));
    ASSERT_TRUE(checker->CheckByThread(frame.GetUpdateNotifier(), true));
    // The worker must still be busy at this point, or the close below would have nothing to wait
    // for.
    ASSERT_TRUE(checker->IsChecking());

    // The server is still stalling during this call, so returning at all shows that the wait has a
    // limit.
    ASSERT_TRUE(frame.OnClose());
    EXPECT_EQ(frame.GetUpdateChecker(), nullptr);
    EXPECT_EQ(CloseSteps().back(), "CMainFrame::OnClose, KillTimer finished!");
    // Stopped after the close, so the check cannot have ended because its server went away.
    http.stop();
}

TEST_F(CloseFixture, TheRealUpdaterStartTakesItsPathAndWordAsArguments)
{
    // A program folder whose name a shell would split; the updater records its arguments.
    const std::string bin = ws.temp().file("install dir/bin; echo x/");
    std::filesystem::create_directories(bin);
    const std::string record = ws.temp().file("updater-args.txt");
    {
        // The block closes the file before it is run; Linux refuses to execute a file that is open
        // for writing.
        std::ofstream script(bin + "updater");
        // printf repeats its format for each argument, giving the script's path and then each
        // word, all followed by a bar. The output is written to a ".part" file and renamed, so a
        // record that exists is complete.
        script << "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > '" << record << ".part'\nmv '" << record << ".part' '"
               << record << "'\n";
    }
    std::filesystem::permissions(bin + "updater", std::filesystem::perms::owner_all);
    // Removes the fixture's recorder, so this close starts a real process.
    CMainFrame::SetUpdaterLauncher(nullptr);

    CMainFrame frame({true, 0});
    ASSERT_TRUE(frame.LoadFrame());
    frame.GetTimers().KillTimer(CMainFrame::kUpdateTimer);
    frame.GetUpdateChecker()->programFolder = bin;
    CMainFrame::SetInstallNow(true);
    ASSERT_TRUE(frame.OnClose());

    // The updater runs on its own; its record shows up once it has run.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait above lasts at most 200 times 50 ms, ten seconds. If no record came, the text is
    // empty and the comparison fails.
    std::ifstream in(record);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The path comes back as one argument, its spaces and semicolon intact, followed by the single
    // word "update".
    EXPECT_EQ(args, bin + "updater|update|");
}
