#pragma once
// Local calendar time in the desktop platform's broken-down form (sixteen-bit
// words, as stored in device records), with strftime formatting and
// conversion to and from time_t. The time zone is the process's (TZ).
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

struct SYSTEMTIME {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;     // 1 to 12
    std::uint16_t wDayOfWeek = 0; // 0 Sunday to 6 Saturday
    std::uint16_t wDay = 0;       // 1 to 31
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    bool operator==(const SYSTEMTIME&) const = default;
};
static_assert(sizeof(SYSTEMTIME) == 16);

// The current local time, to the millisecond.
SYSTEMTIME GetLocalTime();

// Local time of t; milliseconds are taken as given (0 to 999).
SYSTEMTIME toLocalTime(std::time_t t, int milliseconds = 0);

// The time_t of a local time; false (out untouched) when a field is out of
// range or the day does not exist (30 February). wDayOfWeek is not read.
bool fromLocalTime(const SYSTEMTIME& st, std::time_t& out);

// True when every field lies in range and the date exists.
bool isValidTime(const SYSTEMTIME& st);

// strftime over the local time; an invalid time or an empty pattern gives "".
std::string formatLocalTime(const SYSTEMTIME& st, const std::string& pattern);
std::string formatLocalTime(std::time_t t, const std::string& pattern);

} // namespace platform
