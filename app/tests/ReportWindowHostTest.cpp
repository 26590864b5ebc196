// The report window in the program: the Tools menu's report command, the workspace's reports and
// analysis summaries opened as files.
#include "app/CMainFrame.h"
#include "app/ReportWindowHost.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "reportdesk/CQXTabControl.h"
#include "reportdesk/CReportChildFrame.h"
#include "reportdesk/CReportTabView.h"
#include "reportdesk/CReportView.h"
#include "reportdesk/ReportdeskIds.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Polls the condition up to 400 times with a 5 ms event loop between tries, so it gives up after
// about two seconds. The loop, unlike a sleep, lets queued events run on this thread. The
// condition is called repeatedly, and once more for the result, so it must be free of side
// effects.
bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// The workspace is declared before the frame, so it exists before SetUp builds the frame and
// outlives it.
struct ReportHostFixture : ::testing::Test {
    SampleWorkspace ws;
    std::unique_ptr<CMainFrame> frame;
    ReportWindowHost* host = nullptr;

    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(CMainFrame::Options{});
        ASSERT_TRUE(frame->LoadFrame());
        host = ReportWindowHost::Install(frame.get());
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        // The workspace closes while the frame still exists; the frame goes next.
        QXRoot::Instance()->CloseCurrentBaseline(false);
        frame.reset();
        // Objects released with deleteLater wait for an event loop, and none runs here, so their
        // deletion is forced before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The report command from the menu with text typed into its dialog and OK pressed.
    void RunReportCommand(const QString& typed)
    {
        platform::UiScript script;
        // The action is queued before the command runs, because the command's dialog takes it from
        // the script. The edit is found by its object name, "ctl" followed by the control's id.
        script.PushDialogAction([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(reportdesk::IDC_REPORT_COMMAND_EDIT))->setText(typed);
            dialog.accept();
            return platform::IDOK;
        });
        ASSERT_TRUE(frame->RouteFrameCommand(ID_SHOW_REPORT));
        // The script ends with this method, so its message boxes are copied out. Each run replaces
        // the previous run's list.
        boxes = script.Boxes();
    }
    // Null until the desk has a report window, which is why the first wait tests Tabs() before it
    // asks for a count.
    CReportTabView* Tabs() const
    {
        CReportChildFrame* window = host->Desk().GetChildFrame();
        return window ? window->GetTabView() : nullptr;
    }
    std::vector<platform::UiScript::BoxRecord> boxes;
};

} // namespace

TEST_F(ReportHostFixture, TheReportCommandShowsTheWorkspaceInventory)
{
    // The item is matched by command id, so its wording may change, but the menu itself is matched
    // by the text "&Tools", ampersand included.
    bool inTools = false;
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->text() == "&Tools")
            for (QAction* item : a->menu()->actions())
                inTools = inTools || platform::ActionCommandId(item) == ID_SHOW_REPORT;
    EXPECT_TRUE(inTools);

    // Without a workspace the user is told why nothing happens.
    RunReportCommand("4");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "No workspace is open. Open a workspace to make its reports.");
    EXPECT_EQ(host->Desk().GetChildFrame(), nullptr);

    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    RunReportCommand("4");
    EXPECT_TRUE(boxes.empty());
    // The tab may appear after the command has returned, so the test waits for it rather than
    // checking at once.
    ASSERT_TRUE(WaitFor([&] { return Tabs() && Tabs()->GetTabCount() == 1; }));
    EXPECT_EQ(Tabs()->GetTabControl()->tabText(0), "Inventory");
    const QString inventory = Tabs()->GetReportView(0)->GetBrowser()->toPlainText();
    EXPECT_TRUE(inventory.contains("core-r1")) << inventory.toStdString();
    // A result of 0 from rfind at position 0 means the report path begins with the report folder.
    EXPECT_EQ(host->Desk().GetReportPath().rfind(QXFileSystem::GetReportFolder(), 0), 0u);

    // A report this program cannot make says so in its own tab.
    RunReportCommand("8");
    // The second report adds a tab beside the first, so its index is 1 and the inventory stays at
    // 0.
    ASSERT_TRUE(WaitFor([&] { return Tabs()->GetTabCount() == 2; }));
    EXPECT_EQ(Tabs()->GetTabControl()->tabText(1), "Voice Routing Loops");
    EXPECT_TRUE(Tabs()->GetReportView(1)->GetBrowser()->toPlainText().contains("cannot make the report of type 8"));
}

TEST_F(ReportHostFixture, AnOpenedAnalysisSummaryShowsInTheReportWindow)
{
    const std::string folder = ws.temp().path() + "/run/";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened below.
    std::ofstream(folder + "summary.xml")
        << "<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"summary.xsl\"?>"
           "<summary><taskName>Weekly</taskName><group><title>Reachability Change</title><table>"
           "<sumInfo>Ping Change: 1/1</sumInfo><column><item>Name</item></column><row><item>edge-r3</item></row>"
           "<detail>8</detail></table></group></summary>";
    // The summary names its stylesheet without a folder, yet the run folder gets no copy; the test
    // supplies it in the system resource folder.
    std::filesystem::create_directories(QXFileSystem::GetSystemResourceFolder() + "analysis");
    std::filesystem::copy_file(FERRANOX_SOURCE_DIR "/share/ferranox/resource/analysis/summary.xsl",
                               QXFileSystem::GetSystemResourceFolder() + "analysis/summary.xsl");
    std::ofstream(folder + "other.xml") << "<other/>";

    // The refused file goes first, so the count of one tab below also shows that it left no tab
    // behind.
    EXPECT_EQ(ReportWindowHost::OpenReportFile(frame.get(), QString::fromStdString(folder + "other.xml")), nullptr);
    ASSERT_NE(ReportWindowHost::OpenReportFile(frame.get(), QString::fromStdString(folder + "summary.xml")), nullptr);
    ASSERT_NE(Tabs(), nullptr);
    ASSERT_EQ(Tabs()->GetTabCount(), 1);
    CReportView* view = Tabs()->GetReportView(0);
    EXPECT_TRUE(view->GetMessage().isEmpty()) << view->GetMessage().toStdString();
    const QString text = view->GetBrowser()->toPlainText();
    // "Analysis Summary:" does not occur in the XML, which holds just "Weekly", so this text shows
    // a rendered summary and not the raw file.
    EXPECT_TRUE(text.contains("Analysis Summary: Weekly")) << text.toStdString();
    EXPECT_TRUE(text.contains("edge-r3"));
}
