#pragma once
// Comma-separated text lines. A comma inside a field is written "$#%$" and
// read back as ","; every field is kept, trailing empty ones included
// ("a,," is three fields). A line end (CR LF or LF) at the end of a line is
// not part of its last field. Fields quoted with '"' (as spreadsheets write
// them) are read too: "" inside stands for one quote.
#include <string>
#include <vector>

class CSVLineParser {
public:
    static constexpr const char* CommaEscape = "$#%$";

    // False, fields empty, for a quoted field that is not closed.
    static bool Split(const std::string& line, std::vector<std::string>& fields);
    static std::vector<std::string> Split(const std::string& line);   // empty on a bad line
    // Commas become "$#%$"; a field that begins with '"' is quoted so that it
    // reads back unchanged.
    static std::string Join(const std::vector<std::string>& fields);

    static std::string EscapeField(const std::string& field);
    static std::string UnescapeField(const std::string& field);
};
