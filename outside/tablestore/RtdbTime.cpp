/*
 * Converts between time texts and SYSTEMTIME, to the second; milliseconds are set to 0 on reading
 * and left out on writing.
 */
#include "outside/tablestore/RtdbTime.h"

#include <cstdio>

bool ReadTime(const char* text, platform::SYSTEMTIME& st)
{
    if (!text)
        return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return false;
    // Month and day may be 0, so the text of a zeroed time, "0-0-0 0:0:0", reads back. All checks
    // come before the first assignment, which keeps st whole on failure.
    if (y < 0 || y > 65535 || mo < 0 || mo > 12 || d < 0 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 60)
        return false;
    st.wYear = static_cast<std::uint16_t>(y);
    st.wMonth = static_cast<std::uint16_t>(mo);
    st.wDay = static_cast<std::uint16_t>(d);
    st.wHour = static_cast<std::uint16_t>(h);
    st.wMinute = static_cast<std::uint16_t>(mi);
    st.wSecond = static_cast<std::uint16_t>(s);
    st.wMilliseconds = 0;
    return true;
}

std::string WriteTime(const platform::SYSTEMTIME& st)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
    return buf;
}
