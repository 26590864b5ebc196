#pragma once
// OLE automation dates: days since 30 December 1899 (local calendar time),
// the fraction being the time of day. Conversions answer 0.0 or false for
// times they cannot represent.
#include "platform/core/LocalTime.h"

class OleDate {
public:
    // The local time now, to the second; 0.0 when it cannot be converted.
    static double Now();
    // 0.0 for a date or time out of range (years 100 to 9999).
    static double FromParts(int year, int month, int day, int hour, int minute, int second);
    static double FromLocalTime(const platform::SYSTEMTIME& st);
    // Rounded to the nearest second; false for dates out of range.
    static bool ToLocalTime(double date, platform::SYSTEMTIME& out);
};
