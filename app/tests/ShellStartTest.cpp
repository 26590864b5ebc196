// The shell's frame, start-up and update hand-over.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/CQXChkUpdNotifierImpl.h"
#include "app/PreferenceSettings.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/CPanZoomWnd.h"
#include "outside/devicebridge/CStencilWnd.h"
#include "outside/graphics/CSymbolManager.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/MessageTarget.h"
#include "update/QXChkUpdFacade.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// GoogleTest builds a new fixture for each test, so no two tests share a home folder. The folder
// is removed with the fixture, after the test body has destroyed its frame. The variable has to be
// set before a frame or a settings object is made, hence in SetUp.
struct HomeFixture : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override { qputenv("FERRANOX_HOME", home.path().toUtf8()); }
};

// Collects the command ids depth first. An entry that opens a submenu adds its children's ids but
// not one of its own, and entries with id 0 are left out. Duplicates stay in the list, so callers
// can count how often a command appears.
std::vector<UINT> MenuIds(QMenuBar* bar)
{
    std::vector<UINT> ids;
    // A std::function, because the lambda has to call itself for nested submenus.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (const UINT id = platform::ActionCommandId(a))
                ids.push_back(id);
        }
    };
    for (QAction* a : bar->actions())
        if (a->menu())
            walk(a->menu());
    return ids;
}
} // namespace

TEST(StatusPanes, WidthsFollowTheWindowWidth)
{
    // The last pane keeps 210 and the other five share the rest in ninths. For 1210 the rest is
    // 1000: two ninths give 222, one and a half 166, three 333 and one 111, each cut to a whole
    // number, so 2 pixels stay unused. For 210 the rest is 0, and for 100 it would be -110, which
    // counts as 0.
    struct Case {
        int width;
        std::array<int, 6> panes;
    } cases[] = {
        {1210, {222, 166, 333, 111, 166, 210}},
        {210, {0, 0, 0, 0, 0, 210}},
        {100, {0, 0, 0, 0, 0, 210}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::StatusPaneWidths(c.width), c.panes) << c.width;
}

TEST_F(HomeFixture, FrameHasPanesToolbarsTimersAndMenuEdits)
{
    CMainFrame frame({false, 0});
    ASSERT_TRUE(frame.LoadFrame());
    for (const UINT id : {ID_STENCIL_PANE, ID_PROJECT_PANE, ID_PANZOOM_PANE, ID_PROPETTY_PANE, ID_DESIGNNOTE_PANE,
                          ID_VALIDATEMAP_PANE, ID_SEARCH_OUTPUT_PANE, ID_SEARCH_CONFIG_OUTPUT_PANE}) {
        EXPECT_NE(frame.GetPaneManager().FindPane(static_cast<int>(id)), nullptr) << id;
        EXPECT_FALSE(frame.IsPaneOpen(id)) << id; // panes start closed
    }
    EXPECT_EQ(frame.GetPaneManager().GetTitle(ID_SEARCH_CONFIG_OUTPUT_PANE), "Search Configuration Results");
    EXPECT_EQ(frame.GetStandardBar()->windowTitle(), "Standard Bar");
    EXPECT_EQ(frame.GetMapBar()->windowTitle(), "Kel-map Bar");
    EXPECT_TRUE(frame.GetTimers().IsTimerActive(CMainFrame::kMinuteTimer));
    EXPECT_TRUE(frame.GetTimers().IsTimerActive(CMainFrame::kDateTimer));
    EXPECT_TRUE(frame.GetTimers().IsTimerActive(CMainFrame::kAdvertTimer));
    // Without a start by the updater there is neither an update timer nor a checker object, and
    // the three commands counted below are absent from the menus.
    EXPECT_FALSE(frame.GetTimers().IsTimerActive(CMainFrame::kUpdateTimer));
    EXPECT_EQ(frame.GetUpdateChecker(), nullptr);
    const std::vector<UINT> ids = MenuIds(frame.menuBar());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_TOOLS_CHECKUPDATE), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_SHOW_HOME), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_GET_SKETCHEDITION), 0);

    frame.ShowDockingPane(ID_PROJECT_PANE, true);
    EXPECT_TRUE(frame.IsPaneOpen(ID_PROJECT_PANE));
    EXPECT_NE(frame.GetPaneManager().GetWindow(ID_PROJECT_PANE), nullptr);

    // The centres' windows: some at creation, the others at the first show.
    CQXDockingPaneManager& panes = frame.GetPaneManager();
    EXPECT_NE(qobject_cast<CPanZoomWnd*>(panes.GetWindow(ID_PANZOOM_PANE)), nullptr);
    ASSERT_NE(panes.GetWindow(ID_SEARCH_CONFIG_OUTPUT_PANE), nullptr);
    EXPECT_EQ(panes.GetWindow(ID_SEARCH_CONFIG_OUTPUT_PANE)->objectName(), "ConfigResultWnd");
    // Has to be checked before the next line, because showing the pane is what creates its window.
    EXPECT_EQ(panes.GetWindow(ID_STENCIL_PANE), nullptr);
    frame.ShowDockingPane(ID_STENCIL_PANE, true);
    auto* stencil = qobject_cast<CStencilWnd*>(panes.GetWindow(ID_STENCIL_PANE));
    ASSERT_NE(stencil, nullptr);
    // The stencil holds one entry for each symbol of the symbol manager. The cast avoids comparing
    // a signed with an unsigned number.
    EXPECT_EQ(static_cast<std::size_t>(stencil->count()), graphics::CSymbolManager::Instance()->GetSymbols().size());
    frame.ShowDockingPane(ID_DESIGNNOTE_PANE, true);
    ASSERT_NE(panes.GetWindow(ID_DESIGNNOTE_PANE), nullptr);
    EXPECT_EQ(panes.GetWindow(ID_DESIGNNOTE_PANE)->objectName(), "DesignNoteWnd");
}

TEST_F(HomeFixture, StartedByUpdaterKeepsCheckUpdateAndItsTimer)
{
    CMainFrame frame({true, 2});
    ASSERT_TRUE(frame.LoadFrame());
    const std::vector<UINT> ids = MenuIds(frame.menuBar());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_TOOLS_CHECKUPDATE), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_SHOW_HOME), 1);
    EXPECT_TRUE(frame.GetTimers().IsTimerActive(CMainFrame::kUpdateTimer));
    ASSERT_NE(frame.GetUpdateChecker(), nullptr);
    // Stopped so that the timer cannot fire while the frame is being taken down.
    frame.GetTimers().KillTimer(CMainFrame::kUpdateTimer);
}

TEST_F(HomeFixture, BusyProgressNestsAndNeverGoesNegative)
{
    CMainFrame frame({false, 0});
    ASSERT_TRUE(frame.LoadFrame());
    auto& timers = frame.GetTimers();
    frame.SetProgress(5, 5); // an end without a start
    EXPECT_EQ(frame.GetBusyCount(), 0);
    // A value of -1 starts a busy period, and a value equal to its total ends one. Two starts
    // therefore need two ends before the busy timer stops.
    frame.SetProgress(-1, 0);
    frame.SetProgress(-1, 0);
    EXPECT_TRUE(timers.IsTimerActive(CMainFrame::kBusyTimer));
    frame.SetProgress(7, 10);
    EXPECT_EQ(frame.GetProgressCtrl()->value(), 9); // 7 * 14 / 10
    // A total of 0 must not reach the division. Neither this call nor the one with 7 of 10 changes
    // the nesting: after the first end below one period is still open, after the second none.
    frame.SetProgress(3, 0);                         // no total: not scaled
    frame.SetProgress(1, 1);
    EXPECT_TRUE(timers.IsTimerActive(CMainFrame::kBusyTimer));
    frame.SetProgress(1, 1);
    EXPECT_FALSE(timers.IsTimerActive(CMainFrame::kBusyTimer));

    // An empty status text at a tick with nothing busy stops the timer.
    frame.SetProgress(-1, 0);
    frame.SetProgress(1, 1);
    // The timer is set by hand because the finished pair above leaves nothing busy. Its length
    // does not matter, as OnTimer is called directly.
    timers.SetTimer(CMainFrame::kBusyTimer, 1000);
    frame.SetStatusText(nullptr);
    frame.OnTimer(CMainFrame::kBusyTimer);
    EXPECT_FALSE(timers.IsTimerActive(CMainFrame::kBusyTimer));
    EXPECT_TRUE(frame.GetStatusPane(ID_INDICATOR_TASK)->text().isEmpty());
}

TEST(UpdateNotifier, PostsOwnedNotesAndReasons)
{
    std::vector<std::pair<WPARAM, std::vector<char>>> got;
    // The payload arrives as a pointer in the LPARAM, and TakePayload takes it over. A message
    // without a payload is recorded as an empty vector.
    platform::MessageTarget target([&](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        EXPECT_EQ(msg, WM_USER + 23u);
        auto notes = platform::TakePayload<std::vector<char>>(l);
        got.emplace_back(w, notes ? *notes : std::vector<char>{});
        return 0;
    });
    CQXChkUpdNotifierImpl silent;
    silent.OnNewPacketArrive("ignored"); // no owner: nothing posted
    CQXChkUpdNotifierImpl notifier(target.GetHandle());
    notifier.OnNewPacketArrive("");
    notifier.OnNewPacketArrive("SP1");
    notifier.NoNewPacket(2);
    // The notes are posted, not sent, so nothing is recorded until the events are processed. A
    // note from the notifier without an owner would show up here as a fourth entry.
    QCoreApplication::processEvents();
    ASSERT_EQ(got.size(), 3u);
    // Three zero bytes follow the text of a note, so an empty note has 3 bytes and SP1 has 6. A
    // reason travels in the WPARAM with no payload.
    EXPECT_EQ(got[0].second, std::vector<char>(3, '\0'));
    EXPECT_EQ(got[1].second, (std::vector<char>{'S', 'P', '1', 0, 0, 0}));
    EXPECT_EQ(got[2].first, 2u);
    EXPECT_TRUE(got[2].second.empty());
}

TEST(UpdateNotifier, FoldersComeFromTheProgramPath)
{
    QXChkUpdFacade facade;
    const std::string target = facade.GetTargetDir();
    // The target folder is the one above the program's folder. A path with a single slash has no
    // such folder, so the call fails and leaves the facade's target as it was.
    EXPECT_FALSE(SetUpdateFolders(&facade, "/prog"));
    EXPECT_EQ(facade.GetTargetDir(), target);
    EXPECT_TRUE(SetUpdateFolders(&facade, "/opt/A/bin/mapstudio"));
    EXPECT_EQ(facade.programFolder, "/opt/A/bin/");
    EXPECT_EQ(facade.GetTargetDir(), "/opt/A/");
    EXPECT_EQ(facade.GetUpdateDir(), "/opt/A/Updates/");
}

TEST_F(HomeFixture, PreferencesLoadWithTheirOddDefaultsAndSave)
{
    // Made first, because Save writes graphics.ini into this folder.
    QXFileSystem::CreateUserFolder();
    PreferenceSettings prefs;
    prefs.Load();
    EXPECT_EQ(prefs.GetDBClickRouterAction(), 0);
    EXPECT_EQ(prefs.GetAutoLinkWidth(), 1);
    prefs.SetAutoLinkWidth(-3);
    EXPECT_EQ(prefs.GetAutoLinkWidth(), 1);
    EXPECT_TRUE(prefs.IsModified()); // -3 differs from 1, then becomes 1
    prefs.SetAutoLinkWidth(4);
    ASSERT_TRUE(prefs.Save());
    // Read back through a separate object with 0 as the default, so a 4 can only come from the
    // file.
    const CConf file(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    EXPECT_EQ(file.GetIntValue("Preference", "AutoLinkWidth", 0), 4);
}

TEST(GuiApp, UpdaterWordIsTheWholeCommandLine)
{
    EXPECT_TRUE(CGuiApp::IsUpdaterCommandLine({"FROM_AUTO_CHECK_UPDATE"}));
    EXPECT_FALSE(CGuiApp::IsUpdaterCommandLine({"from_auto_check_update", "x"}));
    EXPECT_FALSE(CGuiApp::IsUpdaterCommandLine({}));
}

#ifdef MAPSTUDIO_EXE
namespace {
// The changed environment is given to the child processes only. Declare this before any QProcess:
// locals are destroyed in reverse order, so the process ends before its folders are removed.
struct ProgramRun {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString workspace;
    ProgramRun()
    {
        env.insert("FERRANOX_HOME", dir.filePath("home"));
        env.insert("XDG_DATA_HOME", dir.filePath("xdg"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        // Its own runtime folder: the single-instance lock and socket of one
        // run never meet those of another run going on at the same time.
        const QString runtime = dir.filePath("run");
        QDir().mkpath(runtime);
        // The XDG rules want the runtime folder open to its owner alone.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        workspace = dir.filePath("ws");
        // The program works on a copy, so a run cannot change the samples in the source tree.
        std::filesystem::copy(FERRANOX_SOURCE_DIR "/samples/workspace", workspace.toStdString(),
                              std::filesystem::copy_options::recursive);
    }
};
} // namespace

TEST(MapstudioProgram, StartsOnTheSampleWorkspaceWithFramePanesAndMap)
{
    ProgramRun run;
    const QString png = QStringLiteral(FERRANOX_BUILD_DIR "/mapstudio-start.png");
    // A picture left by an earlier run would otherwise pass for the result of this one.
    QFile::remove(png);
    run.env.insert("FERRANOX_SCREENSHOT", png);
    QProcess program;
    program.setProcessEnvironment(run.env);
    program.start(MAPSTUDIO_EXE, {run.workspace});
    // Nothing here asks the program to quit: with the screenshot variable set it has to end by
    // itself within a minute.
    ASSERT_TRUE(program.waitForFinished(60000));
    // The text after the check is evaluated only on failure, so the error output is still unread
    // when the log is gathered below.
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 400);
    // The device tree pane on the left and the map's devices (coloured) in the middle.
    int coloured = 0;
    // Takes every fourth pixel both ways in the right two thirds. More than 200 strongly coloured
    // samples stand for roughly 3200 pixels, as each represents 16.
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = shot.width() / 3; x < shot.width(); x += 4) {
            const QColor c = shot.pixelColor(x, y);
            coloured += (c.saturation() > 120) ? 1 : 0;
        }
    EXPECT_GT(coloured, 200);
    const QString log = program.readAllStandardOutput() + program.readAllStandardError();
    EXPECT_FALSE(log.contains("doesn't exist"));
}

TEST(MapstudioProgram, SecondInstanceHandsOverAndExits)
{
    ProgramRun run;
    QProcess first;
    first.setProcessEnvironment(run.env);
    first.start(MAPSTUDIO_EXE, {});
    ASSERT_TRUE(first.waitForStarted());
    {
        // Gives the first program time to take the lock and listen. A second one started too early
        // could become the main instance itself and not exit.
        QEventLoop wait;
        QTimer::singleShot(2500, &wait, &QEventLoop::quit);
        wait.exec();
    }
    QProcess second;
    // The same runtime folder is what lets the second program find the first.
    second.setProcessEnvironment(run.env);
    second.start(MAPSTUDIO_EXE, {run.workspace});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(10000);
    // A program that ignores the polite request is killed, so that it does not outlive its
    // folders.
    if (first.state() != QProcess::NotRunning)
        first.kill();
}
#endif
