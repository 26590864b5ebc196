#include "platform/core/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace platform;

namespace {

// Runs the test in a fixed zone with daylight saving time (CET/CEST).
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (tz)
            oldTz_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (hadTz_)
            ::setenv("TZ", oldTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    bool hadTz_ = false;
    std::string oldTz_;
};

} // namespace

TEST_F(LocalTimeTest, ConvertsBothWaysWithDayOfWeek)
{
    // 2021-07-04 12:34:56 UTC is 14:34:56 summer time, a Sunday.
    const std::time_t t = 1625402096;
    const SYSTEMTIME st = toLocalTime(t, 789);
    EXPECT_EQ(st, (SYSTEMTIME{2021, 7, 0, 4, 14, 34, 56, 789}));
    std::time_t back = 0;
    ASSERT_TRUE(fromLocalTime(st, back));
    EXPECT_EQ(back, t);

    // Winter time: one hour ahead of UTC.
    const SYSTEMTIME winter = toLocalTime(1609459200); // 2021-01-01 00:00 UTC
    EXPECT_EQ(winter, (SYSTEMTIME{2021, 1, 5, 1, 1, 0, 0, 0}));
}

TEST_F(LocalTimeTest, FormatsWithStrftimePatterns)
{
    const SYSTEMTIME st{2009, 3, 0, 5, 8, 7, 6, 0};
    EXPECT_EQ(formatLocalTime(st, "%Y-%m-%d %H:%M:%S"), "2009-03-05 08:07:06");
    EXPECT_EQ(formatLocalTime(st, "%a %A %j"), "Thu Thursday 064");
    EXPECT_EQ(formatLocalTime(st, "%Z"), "CET");
    EXPECT_EQ(formatLocalTime(st, ""), "");
    EXPECT_EQ(formatLocalTime(st, "%p"), "AM");
    EXPECT_EQ(formatLocalTime(1625402096, "%H:%M %Z"), "14:34 CEST");
    // An answer longer than the first buffer is not cut.
    EXPECT_EQ(formatLocalTime(st, std::string(300, 'x') + "%Y").size(), 304u);
}

TEST_F(LocalTimeTest, InvalidTimesAreRefused)
{
    const SYSTEMTIME cases[] = {
        {2021, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
        {2021, 13, 0, 1, 0, 0, 0, 0},  // month
        {2021, 0, 0, 1, 0, 0, 0, 0},   // month
        {2021, 4, 0, 31, 0, 0, 0, 0},  // April has 30 days
        {2021, 1, 0, 1, 24, 0, 0, 0},  // hour
        {2021, 1, 0, 1, 0, 60, 0, 0},  // minute
        {2021, 1, 0, 1, 0, 0, 0, 1000}, // milliseconds
        {},                             // the zero time of an empty record
    };
    for (const SYSTEMTIME& st : cases) {
        std::time_t out = 42;
        EXPECT_FALSE(fromLocalTime(st, out));
        EXPECT_EQ(out, 42);
        EXPECT_EQ(formatLocalTime(st, "%Y"), "");
    }
    EXPECT_TRUE(isValidTime({2024, 2, 0, 29, 23, 59, 59, 999}));
}

TEST_F(LocalTimeTest, NowIsCurrentAndComplete)
{
    const std::time_t before = std::time(nullptr);
    const SYSTEMTIME now = GetLocalTime();
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(isValidTime(now));
    std::time_t t = 0;
    ASSERT_TRUE(fromLocalTime(now, t));
    EXPECT_GE(t, before);
    EXPECT_LE(t, after);
    EXPECT_EQ(now.wDayOfWeek, toLocalTime(t).wDayOfWeek);
}
