/*
 * Turns MAC address texts into six bytes and back. Parse picks one layout from the length and the
 * separator, readGroups folds the hex groups into one 48-bit number, and Parse splits that number
 * into bytes. The bytes are written only after the whole text has matched.
 */
#include "outside/basekit/MacAddress.h"

#include <cstdio>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `count` groups of 1..`maxDigits` hex digits split by `sep` into one
// number; `exactDigits` demands every group be full.
bool readGroups(const std::string& s, char sep, int count, int maxDigits, bool exactDigits, std::uint64_t& out)
{
    std::uint64_t v = 0;
    size_t i = 0;
    for (int g = 0; g < count; ++g) {
        if (g > 0) {
            if (i >= s.size() || s[i] != sep)
                return false;
            ++i;
        }
        int digits = 0;
        std::uint64_t group = 0;
        while (i < s.size() && digits < maxDigits && hexValue(s[i]) >= 0) {
            group = group * 16 + static_cast<std::uint64_t>(hexValue(s[i++]));
            ++digits;
        }
        if (digits == 0 || (exactDigits && digits != maxDigits))
            return false;
        // Shifts by the full group width however many digits were read, so a short group counts as
        // padded with zeros on the left: with maxDigits 2, "1:a" gives 0x010A.
        v = (v << (4 * maxDigits)) | group;
    }
    // Text left over fails the whole read, so a seventh group is refused rather than ignored.
    if (i != s.size())
        return false;
    out = v;
    return true;
}

} // namespace

MacAddress::MacAddress(const std::string& text)
{
    Parse(text, *this);
}

bool MacAddress::Parse(const std::string& s, MacAddress& out)
{
    std::uint64_t v = 0;
    bool ok = false;
    // Three groups of four digits and two dots make 14 characters, the first dot at index 4.
    if (s.size() == 14 && s[4] == '.')
        ok = readGroups(s, '.', 3, 4, true, v);
    else if (s.find(':') != std::string::npos)
        ok = readGroups(s, ':', 6, 2, false, v);
    else if (s.find('-') != std::string::npos)
        ok = readGroups(s, '-', 6, 2, false, v);
    else if (s.size() == 12)
        ok = readGroups(s, '\0', 1, 12, true, v);
    if (!ok)
        return false;
    // The low byte of the number is the last byte of the address, so it is filled from the end:
    // 0x001122334455 puts 0x55 into byte 5.
    for (int i = 5; i >= 0; --i, v >>= 8)
        out.m_bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(v & 0xFF);
    return true;
}

std::string MacAddress::TextForm(int form) const
{
    const auto& b = m_bytes;
    char buf[32];
    switch (form) {
    case DottedForm:
        std::snprintf(buf, sizeof buf, "%02x%02x.%02x%02x.%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5]);
        break;
    case ColonForm:
        std::snprintf(buf, sizeof buf, "%02x:%02x:%02x:%02x:%02x:%02x", b[0], b[1], b[2], b[3], b[4], b[5]);
        break;
    case DashForm:
        std::snprintf(buf, sizeof buf, "%02x-%02x-%02x-%02x-%02x-%02x", b[0], b[1], b[2], b[3], b[4], b[5]);
        break;
    case UpperDashForm:
        std::snprintf(buf, sizeof buf, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
        break;
    default:
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
        break;
    }
    return buf;
}

bool MacAddress::IsZero() const
{
    for (std::uint8_t x : m_bytes)
        if (x)
            return false;
    return true;
}
