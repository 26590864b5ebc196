#pragma once
// Comma-separated text of the table grid, quoted as RFC 4180 has it: a field
// holding a comma, a quote, CR or LF is written in quotes with its quotes
// doubled; lines end with CR LF. The reader takes CR LF or LF and gives every
// field back unescaped.
#include <string>
#include <vector>

class RtdbCsv {
public:
    using Row = std::vector<std::string>;

    static std::string WriteField(const std::string& field);
    // The fields joined by commas, CR LF at the end.
    static std::string WriteRow(const Row& row);

    // False (error says where) for a quote that is never closed or text
    // after a closing quote; rows is then unchanged.
    static bool Read(const std::string& text, std::vector<Row>& rows, std::string& error);
};
