#pragma once
// Log lines of the update code: log4cpp category "dime", printf-style.
#include <string>

namespace updatelog {

inline constexpr const char* kCategory = "dime";

void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace updatelog
