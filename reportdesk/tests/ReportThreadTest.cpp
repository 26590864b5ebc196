// Report jobs that end on a worker thread.
#include "ReportDeskFixture.h"

#include <QtTest/QTest>

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using ::testing::ElementsAre;

TEST_F(ReportDeskTest, AReportFromAWorkerThreadIsShownOnTheGuiThread)
{
    desk->GenerateReport(2);
    const std::string path = ReportFile("w.html", "<p>from the worker</p>");
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        scenario.Finish(0, path);
        returned = true;
    });
    // The worker does not wait for the GUI thread, which is blocked here in join.
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(desk->GetReportPath(), path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tabs() && Tabs()->GetTabCount() == 1; }, 2000));
    EXPECT_THAT(Captions(), ElementsAre("Integrity Summary Checks"));
    EXPECT_EQ(ShownText(0), "from the worker");
}

TEST_F(ReportDeskTest, AJobThatEndsWhileTheWindowClosesShowsNothing)
{
    const std::string path = ReportFile("r.html", "<p>r</p>");
    for (int round = 0; round < 20; ++round) {
        desk->GenerateReport(1);
        QPointer<CReportChildFrame> frame = desk->GetChildFrame();
        ASSERT_FALSE(frame.isNull());
        QPointer<CReportTabView> tabs = frame->GetTabView();
        int tabsAtClose = -1;
        QObject::connect(frame, &QObject::destroyed, [&] { tabsAtClose = tabs ? tabs->GetTabCount() : 0; });
        // Even rounds: the display is queued before the close; odd rounds: both at once.
        std::thread worker([&] { scenario.Finish(scenario.Count() - 1, path); });
        if (round % 2 == 0)
            worker.join();
        frame->close();
        if (worker.joinable())
            worker.join();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull()) << round;
        EXPECT_EQ(tabsAtClose, 0) << round;
        EXPECT_EQ(Windows(), 0) << round;
    }
    EXPECT_EQ(desk->GetReportPath(), path);
}

TEST_F(ReportDeskTest, AJobThatEndsAfterTheDeskIsGoneIsDropped)
{
    desk->GenerateReport(1);
    const TestScenario::Job job = scenario.At(0);
    std::thread worker([&] { job.callback(ReportFile("x.html", "<p>x</p>"), 0, job.user); });
    worker.join();
    // The queued display dies with the desk's GUI object.
    desk.reset();
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows(), 1);
    auto* frame = qobject_cast<CReportChildFrame*>(main->GetMdiArea()->subWindowList().front());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTabView()->GetTabCount(), 0);
}
