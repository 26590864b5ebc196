#pragma once
// Comma-separated records as RFC 4180 has them, for files that people and
// other programs read: a field holding a comma, a quote, CR or LF is quoted
// with its quotes doubled; records end with CR LF. The reader takes CR LF or
// LF, quoted fields over several lines, and gives every field back as it was
// written.
#include <string>
#include <vector>

class CsvRecords {
public:
    using Record = std::vector<std::string>;

    static std::string Field(const std::string& field);
    // The fields joined by commas, CR LF at the end.
    static std::string Line(const Record& record);

    // False (error says which line) for a quote that is never closed or text
    // after a closing quote; records is then unchanged. Empty lines are left out.
    static bool Parse(const std::string& text, std::vector<Record>& records, std::string& error);
};
