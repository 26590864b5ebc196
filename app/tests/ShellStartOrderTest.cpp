// The application in this process: start-up and exit orders pinned by the log
// of a test "fix_log.property", and files dropped on the MDI tab strip and
// stencil symbols dropped on a map.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/CQXTabClientWnd.h"
#include "app/tests/ShellTestSupport.h"
#include "mapview/CTopologyView.h"
#include "mapview/tips/MapTipManager.h"
#include "netlattice/Netlattice.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/CPanZoomWnd.h"
#include "outside/devicebridge/CStencilWnd.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/GraphicsCenter.h"
#include "platform/core/testsupport/TempFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/UiScript.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSettings>
#include <QTabBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Gives each test its own home, runtime folder, profile and log file. The environment must be
// ready before a CGuiApp exists, so the application is built in the test bodies and is not a
// member.
struct AppFixture : ::testing::Test {
    platform::testsupport::TempFolder temp;
    std::string logFile;

    void SetUp() override
    {
        const std::string home = temp.file("home");
        setenv("FERRANOX_HOME", home.c_str(), 1);
        // The single-instance lock and socket of this test only.
        fs::create_directories(temp.file("run"));
        // A runtime folder under the XDG rules belongs to its owner alone, so the mode is set to
        // exactly that.
        fs::permissions(temp.file("run"), fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", temp.file("run").c_str(), 1);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp.file("profile")));
        fs::create_directories(home + "/system/conf");
        logFile = temp.file("gui.log");
        // The gui category logs from INFO up into the test's file. The pattern writes just the
        // message and a line end, without time or level, so whole lines can be compared.
        std::ofstream(home + "/system/conf/fix_log.property")
            << "log4cpp.rootCategory=WARN\n"
               "log4cpp.category.gui=INFO, file\n"
               "log4cpp.appender.file=FileAppender\n"
               "log4cpp.appender.file.fileName="
            << logFile
            << "\n"
               "log4cpp.appender.file.layout=PatternLayout\n"
               "log4cpp.appender.file.layout.ConversionPattern=%m%n\n";
    }
    void TearDown() override
    {
        // The variables belong to the process, and their paths end with this test's temporary
        // folder, so they must not reach the next test.
        unsetenv("FERRANOX_HOME");
        unsetenv("XDG_RUNTIME_DIR");
    }
    // Reads the file afresh on each call; a file that is not there gives an empty list.
    std::vector<std::string> LogLines() const
    {
        std::ifstream in(logFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Works on a copy, so that a test which changes or saves the map leaves the sample in the
    // source tree alone. Overwriting lets it be called more than once.
    std::string SampleMap() const
    {
        const std::string map = temp.file("maps/sample.xmap");
        fs::create_directories(fs::path(map).parent_path());
        fs::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap", map,
                      fs::copy_options::overwrite_existing);
        return map;
    }
};

// Sends the enter and drop events directly, so both are handled before this returns. The drop is
// sent even if the enter was refused, and the result is true when both were accepted. The events
// keep a pointer to the data, which must live through the call.
bool Drop(QWidget* target, const QMimeData& data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// The caller owns the returned data; the tests put it in a unique_ptr.
QMimeData* Files(const std::vector<std::string>& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data->setUrls(urls);
    return data;
}
} // namespace

TEST_F(AppFixture, StartAndExitRunInTheirOrder)
{
    platform::UiScript script;
    {
        // The block ends the application before the log is read, so lines from its exit are
        // included.
        CGuiApp app(QuietSettings());
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_NE(app.GetMainFrame(), nullptr);
        ASSERT_TRUE(app.GetMainFrame()->close());
        app.ExitInstance();
    }
    std::vector<std::string> lines = LogLines();
    // Only the steps of start-up, the close and the exit, in the order they ran.
    std::vector<std::string> steps;
    // Keeps the application's own lines, the enter and leave lines, and the last step of the
    // close. A line such as "CMainFrame::OnClose, LatCanBeClean finished!" matches none of these
    // and is dropped.
    for (const std::string& l : lines)
        if (l.rfind("CGuiApp::", 0) == 0 || l.rfind("Enter ", 0) == 0 || l.rfind("Out ", 0) == 0 ||
            l == "CMainFrame::OnClose, KillTimer finished!")
            steps.push_back(l);
    // The frame's destructor runs between the end of the close and ExitInstance, so the exit may
    // not count on a main frame.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "CGuiApp::InitInstance, log4cpp finished!",
                         "CGuiApp::InitInstance, help finished!",
                         "CGuiApp::InitInstance, settings finished!",
                         "CGuiApp::InitInstance, document template finished!",
                         "CGuiApp::InitInstance, graphics finished!",
                         "CGuiApp::InitInstance, main frame finished!",
                         "CGuiApp::InitInstance, command-line file finished!",
                         "Enter CMainFrame::OnClose",
                         "CMainFrame::OnClose, KillTimer finished!",
                         "Enter CMainFrame::~CMainFrame",
                         "Out CMainFrame::~CMainFrame",
                         "Enter CGuiApp::ExitInstance",
                         "CGuiApp::ExitInstance QXParserUtil::OnClose finished",
                     }));
    EXPECT_TRUE(script.Boxes().empty());
}

// The close and the exit do their clean-ups, not only their log lines.
TEST_F(AppFixture, CloseAndExitCleanUpTheSingletons)
{
    platform::UiScript script;
    CGuiApp app(QuietSettings());
    ASSERT_TRUE(app.InitInstance({}));
    // These checks before the close make the later ones meaningful: an empty cache or a null
    // pointer afterwards must then be the work of the clean-up.
    ASSERT_TRUE(graphics::GraphicsCenter::Instance().IsInitialized());
    ASSERT_NE(Netlattice::m_pNetlattice, nullptr);
    // The stencil drew its symbols; a sub type registered while running.
    graphics::CSymbolManager::Instance()->GetIcon(1000, 24);
    ASSERT_GT(graphics::CSymbolManager::Instance()->GetCachedIconCount(), 0u);
    // 4711 is added under main type 1000 while the program runs, so it marks this factory and
    // would be missing from a new one.
    ASSERT_TRUE(QXDeviceFactory::Instance()->RegisterType(4711, 1000, "Lab router"));

    // The clean-up has two stages. The close empties the icon cache and shuts the map tips; the
    // Netlattice and factory results are checked after the exit.
    ASSERT_TRUE(app.GetMainFrame()->close());
    EXPECT_EQ(graphics::CSymbolManager::Instance()->GetCachedIconCount(), 0u);
    EXPECT_TRUE(MapTipManager::Instance()->IsClosing());
    app.ExitInstance();
    EXPECT_EQ(Netlattice::m_pNetlattice, nullptr);
    EXPECT_EQ(QXDeviceFactory::Instance()->GetMainType(4711), -1); // a new factory
    // The built-in type still answers, so the factory can be used after the exit and is not merely
    // emptied.
    EXPECT_EQ(QXDeviceFactory::Instance()->GetMainType(1000), 1000);
}

// A map engine that cannot start ends start-up without a window or a
// message; the exit still runs, and the reason is logged.
TEST_F(AppFixture, AMapEngineThatCannotStartEndsStartUpWithoutAWindow)
{
    platform::UiScript script;
    // A plain file takes the place of the resource folder. SetUp has already made home/system, so
    // this is the one thing wrong with the home.
    std::ofstream(temp.file("home/system/resource")) << "not a folder";
    {
        CGuiApp app(QuietSettings());
        // Start-up returns true even here, so a caller learns of the failure from the null main
        // frame and the start error, not from the result.
        EXPECT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.GetMainFrame(), nullptr);
        EXPECT_NE(app.GetStartError().find("resource folder"), std::string::npos) << app.GetStartError();
        // The exit must cope with a main frame that was never made.
        app.ExitInstance();
    }
    EXPECT_TRUE(script.Boxes().empty());
    std::vector<std::string> lines = LogLines();
    // Looks for the text anywhere in a line, since the logged reason may carry more than the words
    // tested.
    const auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("The map engine could not start"));
    EXPECT_FALSE(has("CGuiApp::InitInstance, main frame finished!"));
    EXPECT_TRUE(has("CGuiApp::ExitInstance QXParserUtil::OnClose finished"));
    std::filesystem::remove(temp.file("home/system/resource"));
}

TEST_F(AppFixture, TheUpdaterWordIsNeverOpenedAsAFile)
{
    platform::UiScript script;
    CGuiApp app(QuietSettings());
    // The word arrives where a file name could stand, so start-up has to recognise it before it
    // opens anything.
    ASSERT_TRUE(app.InitInstance({"from_auto_check_update"}));
    EXPECT_TRUE(app.IsStartedByUpdater());
    EXPECT_TRUE(app.GetMapTemplate()->GetDocuments().empty());
    EXPECT_TRUE(script.Boxes().empty()); // no "doesn't exist"
    // Stopped before the close so that the update timer cannot fire while the program shuts down.
    app.GetMainFrame()->GetTimers().KillTimer(CMainFrame::kUpdateTimer);
    app.GetMainFrame()->close();
    app.ExitInstance();
}

TEST_F(AppFixture, MapFilesDroppedOnTheTabStripOpen)
{
    platform::UiScript script;
    CQXTabClientWnd::ResetProcessFlagForTests(); // the first frame of the process registers
    CGuiApp app(QuietSettings());
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainFrame();
    // Asserted first, because without a registered target the refused drop below would prove
    // nothing.
    ASSERT_TRUE(frame->GetTabClient()->IsDropTargetRegistered());
    QMdiArea* area = frame->GetTabClient()->GetArea();
    ASSERT_NE(area, nullptr);
    const std::string map = SampleMap();
    const std::string text = temp.file("maps/notes.txt");
    std::ofstream(text) << "not a map";

    // Anything but a map file opens nothing.
    std::unique_ptr<QMimeData> other(Files({text}));
    EXPECT_FALSE(Drop(area->viewport(), *other, {20, 20}));
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // A mixed list is accepted as long as it holds a map: two files are dropped and one window
    // opens.
    std::unique_ptr<QMimeData> maps(Files({map, text}));
    EXPECT_TRUE(Drop(area->viewport(), *maps, {20, 20}));
    ASSERT_EQ(area->subWindowList().size(), 1);

    // On the strip of tabs itself: the open map is activated, not opened twice.
    QTabBar* tabs = area->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // This drop goes to the area itself, at the centre of its tab bar, while the earlier ones went
    // to the viewport.
    EXPECT_TRUE(Drop(area, *maps, tabs->geometry().center()));
    EXPECT_EQ(area->subWindowList().size(), 1);

    // The pan-and-zoom window draws the open map small.
    auto* panZoom = qobject_cast<CPanZoomWnd*>(GuiMapCenter::Instance()->GetPanZoomWnd());
    ASSERT_NE(panZoom, nullptr);
    // A fixed size of 190 by 140 makes {189, 139} below the last pixel in the bottom-right corner.
    panZoom->resize(190, 140);
    const QImage small = panZoom->grab().toImage();
    EXPECT_TRUE(panZoom->HasDrawnMap());
    // Counts pixels with a saturation above 100 out of 255. White, grey and black have none, so a
    // blank window or a plain frame scores zero and fails the test.
    int coloured = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            coloured += small.pixelColor(x, y).saturation() > 100 ? 1 : 0;
    EXPECT_GT(coloured, 20);
    // A press in its bottom-right corner brings the map's far corner into view.
    CTopologyBaseView* shown = GuiMapCenter::Instance()->GetOpenMapViews().front();
    // The view is made small so that the map is larger than it and there is room to scroll.
    shown->resize(200, 150);
    // Starting from the origin means that a positive sum below can come from nothing but the pan,
    // along either axis.
    shown->ScrollToPosition({0, 0});
    ASSERT_TRUE(panZoom->PanTo({189, 139}));
    EXPECT_GT(shown->GetScrollPosition().x() + shown->GetScrollPosition().y(), 0);

    // A stencil symbol dropped on the map becomes a device of it.
    auto* view = dynamic_cast<CTopologyView*>(GuiMapCenter::Instance()->GetOpenMapViews().front());
    ASSERT_NE(view, nullptr);
    const std::size_t before = view->GetNetMap()->GetCompCount();
    std::unique_ptr<QMimeData> symbol(CStencilWnd::MakeMime(1000));
    // Type 1000 is known to the program, so the drop adds exactly one component. The unknown 99999
    // below must be refused and leave the count as it is.
    EXPECT_TRUE(Drop(view->viewport(), *symbol, {60, 60}));
    EXPECT_EQ(view->GetNetMap()->GetCompCount(), before + 1);
    std::unique_ptr<QMimeData> unknown(CStencilWnd::MakeMime(99999));
    EXPECT_FALSE(Drop(view->viewport(), *unknown, {80, 80}));
    EXPECT_EQ(view->GetNetMap()->GetCompCount(), before + 1);

    // The tab client without its owner takes nothing.
    frame->GetTabClient()->Detach();
    // The same list was accepted before Detach, so the refusal is due to the missing owner and not
    // to the files.
    EXPECT_EQ(frame->GetTabClient()->OnDragOver(maps.get()), Qt::IgnoreAction);
    EXPECT_FALSE(frame->GetTabClient()->OnDrop(maps.get(), Qt::CopyAction, {}));

    script.PushAnswer(platform::IDNO); // the changed map is not saved
    frame->close();
    app.ExitInstance();
}
