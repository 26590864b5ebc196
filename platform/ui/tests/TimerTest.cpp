/*
 * Checks timers against a real event loop with periods of a few milliseconds. Ticks that must come
 * are awaited with waitUntil, and ticks that must not come are given a chance with spin before the
 * count is compared. Since timing is not exact, repeated ticks are tested as lower bounds, not as
 * exact numbers. The TimerHost tests count calls by timer id, while the ThreadTimer tests go
 * through messages posted to a MessageTarget.
 */
#include "platform/ui/MessageTarget.h"
#include "platform/ui/ThreadTimer.h"
#include "platform/ui/TimerHost.h"

#include "UiTestWait.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

using namespace platform;

namespace {

// Counts the ticks of each id; an id gets its entry, starting at 0, when it is first looked up or
// first ticks.
class Host : public TimerHost {
public:
    void OnTimer(UINT_PTR id) override { ++ticks[id]; }
    std::map<UINT_PTR, int> ticks;
};

TEST(TimerHost, TimersTickByIdUntilKilled)
{
    Host h;
    EXPECT_EQ(h.SetTimer(5201, 5), 5201u);
    EXPECT_EQ(h.SetTimer(5202, 20), 5202u);
    ASSERT_TRUE(uitest::waitUntil([&] { return h.ticks[5201] >= 3 && h.ticks[5202] >= 1; }));
    EXPECT_TRUE(h.KillTimer(5201));
    // Killing reports whether there was a timer to kill, so the second call for the same id gives
    // false.
    EXPECT_FALSE(h.KillTimer(5201));
    EXPECT_FALSE(h.IsTimerActive(5201));
    const int stopped = h.ticks[5201];
    const int other = h.ticks[5202];
    // Two more ticks of the other timer prove that the loop kept running, so the unchanged count
    // of 5201 means it is really stopped.
    ASSERT_TRUE(uitest::waitUntil([&] { return h.ticks[5202] >= other + 2; }));
    EXPECT_EQ(h.ticks[5201], stopped);
    // Uses count() because reading with [] would itself insert the id.
    EXPECT_EQ(h.ticks.count(5204), 0u);
}

TEST(TimerHost, OneShotTicksOnceAndSetTimerAgainRestarts)
{
    Host h;
    h.SetOneShotTimer(5206, 1);
    ASSERT_TRUE(uitest::waitUntil([&] { return h.ticks[5206] == 1; }));
    EXPECT_FALSE(h.IsTimerActive(5206));
    uitest::spin(20);
    EXPECT_EQ(h.ticks[5206], 1);

    // Setting an id again replaces its timer: a long period means no tick soon.
    h.SetTimer(5205, 1);
    h.SetTimer(5205, 60000);
    uitest::spin(20);
    EXPECT_EQ(h.ticks[5205], 0);
    EXPECT_TRUE(h.IsTimerActive(5205));
}

TEST(TimerHost, BadIdsAndHugeElapse)
{
    Host h;
    // 0 is no valid id, and the 0 returned here reports that no timer was set.
    EXPECT_EQ(h.SetTimer(0, 10), 0u);
    EXPECT_EQ(h.SetTimer(7, UINT_MAX), 7u); // clamped, not wrapped to a negative period
    EXPECT_TRUE(h.IsTimerActive(7));
}

TEST(TimerHost, TickFunctionForAHostThatIsNotDerived)
{
    std::vector<UINT_PTR> seen;
    TimerHost h([&](UINT_PTR id) { seen.push_back(id); });
    h.SetOneShotTimer(42, 1);
    ASSERT_TRUE(uitest::waitUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.front(), 42u);
}

TEST(ThreadTimer, PostsItsMessageAtEachTickUntilStopped)
{
    constexpr UINT kAutoSave = WM_USER + 122;
    int ticks = 0;
    WPARAM lastW = 0;
    // Captures the counters by reference, so they are declared before the target and outlive it.
    MessageTarget frame([&](UINT msg, WPARAM w, LPARAM) -> LRESULT {
        if (msg == kAutoSave) {
            ++ticks;
            lastW = w;
        }
        return 0;
    });
    ThreadTimer timer(frame.GetHandle(), kAutoSave, 9);
    timer.Start(std::chrono::milliseconds(2));
    EXPECT_TRUE(timer.IsRunning());
    ASSERT_TRUE(uitest::waitUntil([&] { return ticks >= 3; }));
    // The timer's third constructor argument comes back as the WPARAM of its message.
    EXPECT_EQ(lastW, 9u);
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    uitest::spin(10); // what was posted before the stop may still arrive
    const int after = ticks;
    uitest::spin(20);
    EXPECT_EQ(ticks, after);
}

TEST(ThreadTimer, TicksToATargetThatIsGoneAreDropped)
{
    auto target = std::make_unique<MessageTarget>();
    ThreadTimer timer(target->GetHandle(), WM_USER + 122);
    timer.Start(std::chrono::milliseconds(1));
    uitest::spin(5);
    // The timer is still running here, so its next ticks find no target. Nothing is expected by
    // value: the test passes when those ticks do no harm.
    target.reset();
    uitest::spin(10);
    timer.Stop();
}

} // namespace
