/*
 * Checks two features: help topics looked up by dialog and control, and the timed auto-save. The
 * help tests load an ini file into a map, then send a lookup through the hook to the help window.
 * The auto-save tests drive one process-wide timer through a temporary settings file and direct
 * calls, so what a test changes there can reach the next one.
 */
#include "app/AutoSaveTimer.h"
#include "app/DialogHelpHook.h"
#include "app/DialogHelpMap.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "platform/core/testsupport/TempFolder.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/MessageTarget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {
// Copies the control and topic pairs up to the 0, 0 pair that ends them. A null list gives an
// empty vector, so the result alone can't tell a dialog without an entry from one with no pairs.
std::vector<int> PairsOf(const DialogHelpMap& map, int dialog)
{
    std::vector<int> out;
    const int* p = map.GetPairs(dialog);
    for (; p && !(p[0] == 0 && p[1] == 0); p += 2) {
        out.push_back(p[0]);
        out.push_back(p[1]);
    }
    return out;
}
} // namespace

TEST(DialogHelpMap, ReadsSectionsAndControlMapsByTheFileRules)
{
    DialogHelpMap map;
    ASSERT_TRUE(map.LoadFile(std::string(FERRANOX_TEST_DATA) + "/fix_DialogContextHelp.ini"));
    // The first File wins; the unknown control's topic is dropped.
    EXPECT_STREQ(map.GetFile(IDD_ABOUTBOX), "about.txt");
    EXPECT_EQ(PairsOf(map, IDD_ABOUTBOX), (std::vector<int>{IDC_BUTTON_SAVECHANGE, 10, IDC_BUTTON_LOCK, 12}));
    EXPECT_EQ(map.GetTopic(IDD_ABOUTBOX, IDC_BUTTON_LOCK), 12);
    // A control without a topic gives -1 even though its dialog has an entry.
    EXPECT_EQ(map.GetTopic(IDD_ABOUTBOX, IDC_GRIDCTRL), -1);
    // The later section of a name replaces the earlier; a double comma ends the list.
    EXPECT_STREQ(map.GetFile(IDD_VALIDATEMAPPANE_DLG), "validate.txt");
    EXPECT_EQ(PairsOf(map, IDD_VALIDATEMAPPANE_DLG), (std::vector<int>{IDC_GRIDCTRL, 5}));
    // Unknown dialog symbol and a section without File: no entry.
    EXPECT_EQ(map.GetEntryCount(), 2u);
    EXPECT_EQ(map.GetFile(IDD_TABLE_ITEM_DLG), nullptr);
    EXPECT_EQ(map.GetPairs(IDD_TABLE_ITEM_DLG), nullptr);
    EXPECT_EQ(map.GetTopic(999999, 1), -1);

    DialogHelpMap missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/fix_DialogContextHelp.ini"));
    EXPECT_EQ(missing.GetEntryCount(), 0u);
}

TEST(DialogHelpMap, HookShowsTheControlTopicInTheHelpWindow)
{
    platform::testsupport::TempFolder help;
    // The anchor name matches topic 12, which the ini file gives to IDC_BUTTON_LOCK.
    help.write("about.txt", "<html><body><a name=\"12\">Lock</a></body></html>");
    DialogHelpMap map;
    ASSERT_TRUE(map.LoadFile(std::string(FERRANOX_TEST_DATA) + "/fix_DialogContextHelp.ini"));
    platform::HelpService service(QString::fromStdString(help.path()));
    DialogHelpHook hook(map, service);
    // The refused request comes first: the null check after it shows that no window was made,
    // which could not be seen once the second request has opened one.
    EXPECT_FALSE(hook.ShowControlHelp(IDD_ABOUTBOX, IDC_GRIDCTRL));
    EXPECT_EQ(service.Window(), nullptr);
    EXPECT_TRUE(hook.ShowControlHelp(IDD_ABOUTBOX, IDC_BUTTON_LOCK));
    ASSERT_NE(service.Window(), nullptr);
    EXPECT_TRUE(service.Window()->CurrentFile().endsWith("about.txt"));
}

class AutoSave : public ::testing::Test {
protected:
    void SetUp() override { CGlobalSet::Instance()->SetConfFileName(temp.file("graphics.ini")); }
    platform::testsupport::TempFolder temp;
};

TEST_F(AutoSave, SettingTable)
{
    struct Case {
        const char* text; // the [global] section's AutoSave line, or none
        bool on;
        int minutes;
    };
    // Zero and negative values count as off and report 10 minutes, just like a missing line; -5 is
    // not passed on as an interval.
    const Case cases[] = {{nullptr, false, 10}, {"AutoSave=0", false, 10}, {"AutoSave=-5", false, 10},
                          {"AutoSave=15", true, 15}};
    for (const Case& c : cases) {
        temp.write("graphics.ini", c.text ? std::string("[global]\n") + c.text + "\n" : std::string("[global]\n"));
        // The file is written before its name is set again, so each case is judged by its own
        // text.
        CGlobalSet::Instance()->SetConfFileName(temp.file("graphics.ini"));
        EXPECT_EQ(AutoSaveTimer::Instance().IsOn(), c.on) << (c.text ? c.text : "missing");
        EXPECT_EQ(AutoSaveTimer::Instance().GetMinutes(), c.minutes) << (c.text ? c.text : "missing");
    }
    AutoSaveTimer::Instance().Set(true, 7);
    EXPECT_EQ(AutoSaveTimer::Instance().GetMinutes(), 7);
    AutoSaveTimer::Instance().Set(false, 7);
    EXPECT_FALSE(AutoSaveTimer::Instance().IsOn());
}

TEST_F(AutoSave, TimerPostsTheSaveMessageToTheMainWindow)
{
    // Declared before mainWnd, whose handler holds a reference to it, so the counter is destroyed
    // last.
    std::atomic<int> ticks{0};
    platform::MessageTarget mainWnd([&](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_QX_AUTO_SAVE && w == 0 && l == 0)
            ++ticks;
        return 0;
    });
    AutoSaveTimer& timer = AutoSaveTimer::Instance();
    timer.SetTarget(mainWnd.GetHandle());
    // A minute shrinks to 5 ms, so an interval of 2 lasts 10 ms and three ticks need about 30 ms.
    timer.SetMinuteLength(std::chrono::milliseconds(5));

    // While the setting is off, Restart must leave the timer stopped, even with an interval of 0.
    timer.Set(false, 0);
    timer.Restart();
    EXPECT_FALSE(timer.IsRunning());

    timer.Set(true, 2); // every 10 ms
    timer.Restart();
    ASSERT_TRUE(timer.IsRunning());
    QElapsedTimer clock;
    clock.start();
    // Events are processed here so that posted messages can reach the handler. The loop ends at
    // the third tick; the 5 second limit only keeps a dead timer from hanging the test.
    while (ticks < 3 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(ticks.load(), 3);

    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    // The timer outlives this test, so the real minute of 60000 ms is put back and the target is
    // cleared before mainWnd goes away.
    timer.SetMinuteLength(std::chrono::milliseconds(60000));
    timer.SetTarget(0);
}
