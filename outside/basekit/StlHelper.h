#pragma once
// Splitting and replacing in std::string texts.
#include <string>
#include <string_view>
#include <vector>

class StlHelper {
public:
    // At runs of blanks (spaces and tabs); no empty pieces.
    static std::vector<std::string> splitString(std::string_view text);
    // At every sep: empty pieces inside the text are fields, the empty piece
    // after a final sep is not, and an empty text gives no field
    // ("a,,b," -> "a", "", "b").
    static std::vector<std::string> splitString(std::string_view text, std::string_view sep);
    static void splitString(std::string_view text, std::vector<std::string>& out);
    static void splitString(std::string_view text, std::vector<std::string>& out, std::string_view sep);

    // Every occurrence of from, left to right; the inserted text is not
    // searched again. An empty from changes nothing.
    static std::string replaceString(std::string_view text, std::string_view from, std::string_view to);
    // In place; the number of replacements.
    static int replaceString(std::string& text, std::string_view from, std::string_view to);

    // Lines at LF or CR LF, nothing trimmed, empty lines kept; a final line
    // end gives no extra empty line.
    static std::vector<std::string> splitStringToLinesNoTrump(std::string_view text);
};
