// The report window as a user meets it: reports arriving in tabs, the tab menu, the command dialog.
#include "ReportDeskFixture.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "reportdesk/CReportCommandDlg.h"
#include "reportdesk/ReportTypeName.h"
#include "reportdesk/ReportdeskIds.h"

#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Right-clicks the tab strip at pos and picks the menu item at row (0 "Close", 1 "Close All").
void PickTabMenu(CReportTabView* tabs, const QPoint& pos, int row)
{
    bool shown = false;
    // Queued before the click because the menu blocks inside it; the timer fires in the menu's own
    // event loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        // Nothing is highlighted at first, so row 0 takes one Down and row 1 takes two.
        for (int i = 0; i <= row; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(tabs->GetTabControl()->tabBar(), Qt::RightButton, {}, pos);
    EXPECT_TRUE(shown);
}

} // namespace

// Covers each entry of the table and the numbers just outside it, 0 and 9, as well as a negative
// one.
TEST(ReportTypeNameTest, CaptionsOfTheTable)
{
    const std::vector<std::pair<int, const char*>> cases{
        {1, "Integrity Checks"}, {2, "Integrity Summary Checks"}, {3, "AAA Inventory"}, {4, "Inventory"},
        {5, "Observed IP Routing Coverage Exceptions"}, {6, "Split IP Major Networks"}, {7, "VPDN Inventory"},
        {8, "Voice Routing Loops"}, {0, "Report"}, {9, "Report"}, {-1, "Report"}};
    for (const auto& [type, caption] : cases)
        EXPECT_EQ(ReportTypeName(type), QString::fromLatin1(caption)) << type;
}

TEST(ReportCommandDlgTest, TypedTextBecomesTheType)
{
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "12abc" gives 12. Text without a number gives 0, and so does 99999999999, which does not fit
    // an int.
    const std::vector<std::pair<const char*, int>> cases{
        {"4", 4}, {" 7", 7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}, {"99999999999", 0}};
    for (const auto& [text, type] : cases)
        EXPECT_EQ(CReportCommandDlg::ParseReportType(QString::fromLatin1(text)), type) << text;
}

// Tabs are told apart by type, not by caption. The jobs run in the order 1, 4, 1, 0, 9 and leave
// four tabs, since the third reuses the first tab.
TEST_F(ReportDeskTest, ReportsFillOneTabPerType)
{
    Show(1, "a.html", "first integrity");
    CReportChildFrame* frame = desk->GetChildFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Reports");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_THAT(Captions(), ElementsAre("Integrity Checks"));
    EXPECT_EQ(ShownText(0), "first integrity");

    // A second report reuses the window; a new type adds a tab and selects it.
    Show(4, "b.html", "inventory");
    EXPECT_EQ(desk->GetChildFrame(), frame);
    EXPECT_EQ(Windows(), 1);
    EXPECT_THAT(Captions(), ElementsAre("Integrity Checks", "Inventory"));
    EXPECT_EQ(Tabs()->GetTabControl()->currentIndex(), 1);

    // The same type again: its tab is selected and shows the new report.
    Show(1, "c.html", "second integrity");
    EXPECT_THAT(Captions(), ElementsAre("Integrity Checks", "Inventory"));
    EXPECT_EQ(Tabs()->GetTabControl()->currentIndex(), 0);
    EXPECT_EQ(ShownText(0), "second integrity");
    EXPECT_EQ(Tabs()->GetReportView(0)->GetReportPath().toStdString(), root + "/reports/c.html");

    // Types without a caption of their own are "Report", each in its own tab.
    Show(0, "d.html", "zero");
    Show(9, "e.html", "nine");
    EXPECT_THAT(Captions(), ElementsAre("Integrity Checks", "Inventory", "Report", "Report"));
    // Index 4 is the fifth and last job, the one of type 9.
    EXPECT_EQ(scenario.At(4).folder, QXFileSystem::GetReportFolder());
}

// Both jobs are started before either ends, so the desk's current type is already 7 when the job
// of type 3 reports. Its page must still land under "AAA Inventory".
TEST_F(ReportDeskTest, AnOlderJobKeepsItsOwnType)
{
    desk->GenerateReport(3);
    desk->GenerateReport(7);
    scenario.Finish(0, ReportFile("aaa.html", "<p>aaa</p>"));
    scenario.Finish(1, ReportFile("vpdn.html", "<p>vpdn</p>"));
    EXPECT_THAT(Captions(), ElementsAre("AAA Inventory", "VPDN Inventory"));
    EXPECT_EQ(ShownText(0), "aaa");
    // Finishing the older job does not set the type back; the path is that of the job that ended
    // last.
    EXPECT_EQ(desk->GetReportType(), 7);
    EXPECT_EQ(desk->GetReportPath(), root + "/reports/vpdn.html");
}

TEST_F(ReportDeskTest, TabMenuClosesTabsAndTheWindow)
{
    Show(1, "a.html", "a");
    Show(2, "b.html", "b");
    Show(3, "c.html", "c");
    CReportTabView* tabs = Tabs();
    QTabBar* bar = tabs->GetTabControl()->tabBar();

    // "Close" on the first tab: the click selects it and the menu closes it.
    PickTabMenu(tabs, bar->tabRect(0).center(), 0);
    EXPECT_THAT(Captions(), ElementsAre("Integrity Summary Checks", "AAA Inventory"));

    // A right click beside the tabs still offers the menu; "Close" takes the selected tab.
    tabs->GetTabControl()->setCurrentIndex(1);
    // Two pixels from the bar's right edge lies beyond the last tab, so the click selects nothing
    // new and "Close" falls on index 1, "AAA Inventory".
    PickTabMenu(tabs, QPoint(bar->width() - 2, bar->height() / 2), 0);
    EXPECT_THAT(Captions(), ElementsAre("Integrity Summary Checks"));

    // Closing the last tab closes the window.
    QPointer<CReportChildFrame> frame = desk->GetChildFrame();
    PickTabMenu(tabs, bar->tabRect(0).center(), 0);
    // The frame is deleted through the event loop, not within the menu call, so the test has to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 2000));
    EXPECT_EQ(Windows(), 0);
    // The document must go with its window, or the template would still count it.
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);

    // The next report opens a new window.
    Show(5, "d.html", "d");
    ASSERT_NE(desk->GetChildFrame(), nullptr);
    EXPECT_THAT(Captions(), ElementsAre("Observed IP Routing Coverage Exceptions"));
}

TEST_F(ReportDeskTest, CloseAllClosesTheWindow)
{
    Show(1, "a.html", "a");
    Show(2, "b.html", "b");
    QPointer<CReportChildFrame> frame = desk->GetChildFrame();
    // Row 1 is "Close All"; which tab is clicked makes no difference to what is closed.
    PickTabMenu(Tabs(), Tabs()->GetTabControl()->tabBar()->tabRect(1).center(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 2000));
    EXPECT_EQ(Windows(), 0);
    // A report that arrives now is only stored.
    desk->GenerateReport(1);
    // Closed while its job is still running, so the job ends with no window to show in.
    desk->GetChildFrame()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk->GetChildFrame() == nullptr; }, 2000));
    // The two Show calls took jobs 0 and 1, which makes the late one job 2.
    scenario.Finish(2, ReportFile("late.html", "<p>late</p>"));
    EXPECT_EQ(desk->GetReportPath(), root + "/reports/late.html");
    EXPECT_EQ(Windows(), 0);
}

// jobs is the total expected after the row, and type that of the newest job. "abc" with OK starts
// a job of type 0; the cancelled "6" leaves both values as they were; the accepted "6" makes it
// two jobs, the newest of type 6.
TEST_F(ReportDeskTest, CommandDialogStartsTheTypedReport)
{
    struct Case {
        const char* typed;
        bool ok;
        int jobs;
        int type;
    };
    for (const Case& c : {Case{"abc", true, 1, 0}, Case{"6", false, 1, 0}, Case{"6", true, 2, 6}}) {
        platform::UiScript script;
        // Queued before ExecuteCommand, which does not return until the dialog has been answered.
        script.PushDialogAction([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Report Command");
            // The edit box is found by its object name, "ctl" followed by its control number:
            // ctl6006.
            dialog.findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(reportdesk::IDC_REPORT_COMMAND_EDIT))
                ->setText(QString::fromLatin1(c.typed));
            if (c.ok)
                dialog.accept();
            else
                dialog.reject();
            return dialog.result() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
        });
        desk->ExecuteCommand();
        ASSERT_EQ(static_cast<int>(scenario.Count()), c.jobs) << c.typed;
        EXPECT_EQ(scenario.At(scenario.Count() - 1).type, c.type) << c.typed;
    }
    // Only job 0 is finished, so the job of type 6 adds no tab.
    scenario.Finish(0, ReportFile("zero.html", "<p>zero</p>"));
    EXPECT_THAT(Captions(), ElementsAre("Report"));
}

TEST_F(ReportDeskTest, WithoutScenarioTheServiceMessageIsShown)
{
    // Undoes what SetUp installed, so that the desk finds no scenario to start a job with.
    ScenarioManager::Instance()->SetCurrentScenario(nullptr);
    ScenarioManager::Instance()->SetNoScenarioMessage("Open a workspace first.");
    // Must exist before the report is started, as it records the message box that the desk raises.
    platform::UiScript script;
    desk->GenerateReport(1);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "Open a workspace first.");
    // The refusal has to come before the window is opened, so that no empty report window is left
    // behind.
    EXPECT_EQ(desk->GetChildFrame(), nullptr);
    EXPECT_EQ(scenario.Count(), 0u);
}
