#include "platform/core/LocalTime.h"

#include <chrono>
#include <vector>

namespace platform {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

std::tm toTm(const SYSTEMTIME& st)
{
    std::tm tm{};
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    tm.tm_isdst = -1;
    return tm;
}

std::string formatTm(const std::tm& tm, const std::string& pattern)
{
    if (pattern.empty())
        return {};
    // strftime gives 0 both for "too small" and for an empty result, so the
    // buffer grows a few times before an empty answer is believed.
    std::vector<char> buf(256);
    for (int i = 0; i < 6; ++i) {
        const std::size_t n = std::strftime(buf.data(), buf.size(), pattern.c_str(), &tm);
        if (n > 0)
            return std::string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
    return {};
}

} // namespace

bool isValidTime(const SYSTEMTIME& st)
{
    return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1
           && st.wDay <= daysInMonth(st.wYear, st.wMonth) && st.wHour <= 23 && st.wMinute <= 59
           && st.wSecond <= 59 && st.wMilliseconds <= 999;
}

SYSTEMTIME toLocalTime(std::time_t t, int milliseconds)
{
    std::tm tm{};
    SYSTEMTIME st;
    if (!localtime_r(&t, &tm))
        return st;
    st.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
    st.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    st.wDay = static_cast<std::uint16_t>(tm.tm_mday);
    st.wHour = static_cast<std::uint16_t>(tm.tm_hour);
    st.wMinute = static_cast<std::uint16_t>(tm.tm_min);
    // A leap second (60) is folded into the last regular second.
    st.wSecond = static_cast<std::uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    st.wMilliseconds = static_cast<std::uint16_t>(milliseconds < 0 ? 0 : milliseconds > 999 ? 999 : milliseconds);
    return st;
}

SYSTEMTIME GetLocalTime()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return toLocalTime(system_clock::to_time_t(now), static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

bool fromLocalTime(const SYSTEMTIME& st, std::time_t& out)
{
    if (!isValidTime(st))
        return false;
    std::tm tm = toTm(st);
    // -1 is also a valid answer (one second before 1970 UTC); mktime sets the
    // day of week only when it succeeds.
    tm.tm_wday = -1;
    const std::time_t t = std::mktime(&tm);
    if (tm.tm_wday < 0)
        return false;
    out = t;
    return true;
}

std::string formatLocalTime(const SYSTEMTIME& st, const std::string& pattern)
{
    if (!isValidTime(st))
        return {};
    // mktime supplies the day of week, day of year and zone; the clock fields
    // stay as given even where mktime would move them (a daylight-saving gap).
    std::tm probe = toTm(st);
    probe.tm_wday = -1;
    std::mktime(&probe);
    std::tm tm = toTm(st);
    if (probe.tm_wday >= 0) {
        tm.tm_wday = probe.tm_wday;
        tm.tm_yday = probe.tm_yday;
        tm.tm_isdst = probe.tm_isdst;
        tm.tm_gmtoff = probe.tm_gmtoff;
        tm.tm_zone = probe.tm_zone;
    }
    return formatTm(tm, pattern);
}

std::string formatLocalTime(std::time_t t, const std::string& pattern)
{
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    return formatTm(tm, pattern);
}

} // namespace platform
