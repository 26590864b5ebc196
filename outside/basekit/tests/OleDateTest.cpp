/*
 * Checks conversion between calendar parts and day counts with a fraction for the time of day,
 * counted from 30 December 1899.
 */
#include "outside/basekit/OleDate.h"

#include <gtest/gtest.h>

TEST(OleDate, KnownDatesAndRoundTrip)
{
    EXPECT_DOUBLE_EQ(OleDate::FromParts(1899, 12, 30, 0, 0, 0), 0.0);
    // Two days after the start, plus 18 of 24 hours: 2.75.
    EXPECT_DOUBLE_EQ(OleDate::FromParts(1900, 1, 1, 18, 0, 0), 2.75);
    EXPECT_DOUBLE_EQ(OleDate::FromParts(2023, 3, 15, 12, 0, 0), 45000.5);
    // Impossible parts give 0.0, the same value as the start date itself.
    EXPECT_DOUBLE_EQ(OleDate::FromParts(2023, 2, 29, 0, 0, 0), 0.0);   // no such day
    EXPECT_DOUBLE_EQ(OleDate::FromParts(2024, 1, 1, 24, 0, 0), 0.0);

    platform::SYSTEMTIME st;
    ASSERT_TRUE(OleDate::ToLocalTime(OleDate::FromParts(2024, 2, 29, 23, 59, 59), st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wHour, 23);
    EXPECT_EQ(st.wMinute, 59);
    EXPECT_EQ(st.wSecond, 59);
    EXPECT_EQ(st.wDayOfWeek, 4);   // a Thursday
    // A day count far beyond the calendar range is refused.
    EXPECT_FALSE(OleDate::ToLocalTime(1e12, st));
    EXPECT_GT(OleDate::Now(), 45000.0);
}
