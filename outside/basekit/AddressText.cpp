/*
 * Recognises IPv4 addresses and masks in text, leaving the parsing of single addresses to the
 * platform helpers. The pointer overloads handle null themselves, then share the code of the
 * string overloads.
 */
#include "outside/basekit/AddressText.h"

#include "platform/core/Ipv4.h"

#include <cstdint>
#include <string_view>

namespace {

bool isIpMask(std::string_view s)
{
    const size_t slash = s.find('/');
    if (slash == std::string_view::npos)
        return false;
    int len = 0;
    return platform::isIpv4(s.substr(0, slash)) && platform::parseMaskLength(s.substr(slash + 1), len);
}

int maskLength(std::string_view s)
{
    std::uint32_t m = 0;
    if (!platform::parseIpv4(s, m))
        return -1;
    // Contiguous: the inverted mask plus one is a power of two (or zero).
    const std::uint32_t inv = ~m;
    if ((inv & (inv + 1)) != 0)
        return -1;
    int n = 0;
    // Testing n first avoids a shift by 32, which is undefined.
    while (n < 32 && (m & (0x80000000u >> n)))
        ++n;
    return n;
}

bool isDigitOrDot(char c) { return c == '.' || (c >= '0' && c <= '9'); }

} // namespace

bool StrIsIP(const char* text) { return text && platform::isIpv4(text); }
bool StrIsIP(const std::string& text) { return platform::isIpv4(text); }

bool StrIsIPMask(const char* text) { return text && isIpMask(text); }
bool StrIsIPMask(const std::string& text) { return isIpMask(text); }

int StrIsMask(const char* text) { return text ? maskLength(text) : -1; }
int StrIsMask(const std::string& text) { return maskLength(text); }

bool StrHasIp(const std::string& text, int& pos, std::string& address)
{
    pos = -1;
    const std::string_view s(text);
    size_t i = 0;
    while (i < s.size()) {
        if (!isDigitOrDot(s[i])) {
            ++i;
            continue;
        }
        // A run is judged whole: "1.2.3.4.5" yields no address. In "at .10.0.0.1." the outer dots
        // are dropped and pos is 4.
        size_t begin = i;
        while (i < s.size() && isDigitOrDot(s[i]))
            ++i;
        size_t end = i;
        while (begin < end && s[begin] == '.')
            ++begin;
        while (end > begin && s[end - 1] == '.')
            --end;
        const std::string_view run = s.substr(begin, end - begin);
        if (platform::isIpv4(run)) {
            pos = static_cast<int>(begin);
            address.assign(run);
            return true;
        }
    }
    return false;
}

bool StrHasIp(const std::string& text, int& pos)
{
    std::string ignored;
    return StrHasIp(text, pos, ignored);
}

bool StrHasIp(const char* text, int& pos)
{
    // Building a std::string from null is undefined, so this check comes first.
    if (!text) {
        pos = -1;
        return false;
    }
    return StrHasIp(std::string(text), pos);
}
