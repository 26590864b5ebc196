#pragma once
// Time texts of the table database.
#include "platform/core/LocalTime.h"

// Reads "year-month-day hour:minute:second" (numbers without leading zeros
// are fine). False, st unchanged, when the text is not such a time.
bool ReadTime(const char* text, platform::SYSTEMTIME& st);
// The same form without leading zeros.
std::string WriteTime(const platform::SYSTEMTIME& st);
