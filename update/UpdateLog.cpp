/*
 * Formats printf-style messages and hands them to one log4cpp category at INFO or WARN; both
 * public functions go through write().
 */
#include "update/UpdateLog.h"

#include <cstdarg>
#include <cstdio>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

namespace updatelog {

namespace {

void write(log4cpp::Priority::Value priority, const char* format, va_list args)
{
    char buffer[2048];
    // Longer messages are cut to 2047 characters. The result is logged as a std::string, so a '%'
    // in it is not formatted again.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    log4cpp::Category::getInstance(kCategory).log(priority, std::string(buffer));
}

} // namespace

void Info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(log4cpp::Priority::INFO, format, args);
    va_end(args);
}

void Warn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(log4cpp::Priority::WARN, format, args);
    va_end(args);
}

} // namespace updatelog
