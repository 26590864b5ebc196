#pragma once
// Comma-separated fields of one line, with '%', ',', CR and LF inside a field
// escaped as %25, %2C, %0D and %0A. Any other '%' is read as itself.
#include <string>
#include <string_view>
#include <vector>

class EscapedFields {
public:
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);

    // The escaped fields joined with ","; no field gives an empty text.
    static std::string join(const std::vector<std::string>& fields);
    // The unescaped fields between the commas: every comma starts a field,
    // so "" gives one empty field and "a," gives "a" and "".
    static std::vector<std::string> split(std::string_view line);
};
