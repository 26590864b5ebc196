/*
 * Compares, converts and cuts text byte by byte, with case and white space decided by the C
 * library's current locale. The comparing functions meet in one lowering helper, so equality,
 * order and prefix tests agree on what counts as the same letter. Results are new strings that do
 * not depend on the text passed in.
 */
#include "platform/core/TextHelpers.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
// The cast matters: tolower is undefined for a negative char. The unsigned result makes icompare
// order bytes from 0 to 255.
unsigned char lowerChar(char c) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c))); }
}

bool iequals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                               [](char x, char y) { return lowerChar(x) == lowerChar(y); });
}

int icompare(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = int(lowerChar(a[i])) - int(lowerChar(b[i]));
        if (d != 0)
            return d;
    }
    // Equal over the common length, the shorter text comes first: "ab" against "ABC" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string toLower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = char(lowerChar(c));
    return r;
}

std::string toUpper(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string trim(std::string_view s)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> split(std::string_view s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    // "a,,b" gives "a", "", "b"; an empty text gives one empty piece, never an empty list.
    for (;;) {
        const size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

} // namespace platform
