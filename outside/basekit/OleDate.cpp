/*
 * Converts between calendar fields and a day count with a fraction for the time. Both directions
 * go through days from 1970-01-01, and kEpochOffset moves the zero point to 1899-12-30. FromParts
 * checks its fields and ToLocalTime its range before any arithmetic.
 */
#include "outside/basekit/OleDate.h"

#include <cmath>
#include <cstdint>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is taken to start in March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    // An era is 400 years or 146097 days. The bias makes the division round down for negative
    // years, so yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: 1 March gives 2 / 5 + 0 = 0, and 1 January gives (153
    // * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 0 to 9 are March to December, and 10 and 11 are January and
    // February of the next calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

const std::int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

bool validParts(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace

double OleDate::Now() { return FromLocalTime(platform::GetLocalTime()); }

double OleDate::FromParts(int year, int month, int day, int hour, int minute, int second)
{
    if (!validParts(year, month, day, hour, minute, second))
        return 0.0;
    const double days = static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month),
                                                          static_cast<unsigned>(day)) - kEpochOffset);
    // Noon is 43200 / 86400 = 0.5. On 29 December 1899, which is day -1, it gives -1.5.
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the fraction counts away from zero, as OLE dates do.
    return days >= 0 ? days + fraction : days - fraction;
}

double OleDate::FromLocalTime(const platform::SYSTEMTIME& st)
{
    return FromParts(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

bool OleDate::ToLocalTime(double date, platform::SYSTEMTIME& out)
{
    // NaN, infinities and huge numbers stop here, since casting them to an integer below would be
    // undefined.
    if (!std::isfinite(date) || date < -657434.0 || date > 2958466.0)
        return false;
    // Cut toward zero, not rounded down: -1.25 is day -1 and fraction 0.25, which is 06:00 on 29
    // December 1899.
    const double whole = std::trunc(date);
    double fraction = std::fabs(date - whole);
    std::int64_t days = static_cast<std::int64_t>(whole);
    std::int64_t secs = std::llround(fraction * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        days += date >= 0 ? 1 : -1;
    }
    int y;
    unsigned m, d;
    civilFromDays(days + kEpochOffset, y, m, d);
    platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(y);
    st.wMonth = static_cast<std::uint16_t>(m);
    st.wDay = static_cast<std::uint16_t>(d);
    st.wHour = static_cast<std::uint16_t>(secs / 3600);
    st.wMinute = static_cast<std::uint16_t>(secs / 60 % 60);
    st.wSecond = static_cast<std::uint16_t>(secs % 60);
    // Day 0, 1970-01-01, was a Thursday: (0 + 11) % 7 = 4, with Sunday as 0. Adding 11 rather than
    // 4 keeps the sum positive when the remainder of a day before 1970 is negative.
    st.wDayOfWeek = static_cast<std::uint16_t>(((days + kEpochOffset) % 7 + 11) % 7);
    out = st;
    return true;
}
