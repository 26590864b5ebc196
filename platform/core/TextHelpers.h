#pragma once
// Small text helpers shared by every layer: case-insensitive comparison
// (settings files and record fields ignore case), trimming and splitting.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool iequals(std::string_view a, std::string_view b);
// Orders like strcasecmp over ASCII.
int icompare(std::string_view a, std::string_view b);
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
std::string trim(std::string_view s);
// Splits at every separator; empty pieces are kept.
std::vector<std::string> split(std::string_view s, char sep);
bool startsWithNoCase(std::string_view s, std::string_view prefix);

struct ILess {
    bool operator()(const std::string& a, const std::string& b) const { return icompare(a, b) < 0; }
};

} // namespace platform
