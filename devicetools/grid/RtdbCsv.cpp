/*
 * Converts between rows of fields and comma-separated text. WriteRow builds a line from
 * WriteField, which adds quotes only where the content needs them. Read walks the text once with a
 * single index, gathering characters into a field, fields into a row and rows into a local result.
 */
#include "devicetools/grid/RtdbCsv.h"

std::string RtdbCsv::WriteField(const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// An empty row writes only the line end, which Read gives back as a row with one empty field.
std::string RtdbCsv::WriteRow(const Row& row)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i)
            line += ',';
        line += WriteField(row[i]);
    }
    line += "\r\n";
    return line;
}

bool RtdbCsv::Read(const std::string& text, std::vector<Row>& rows, std::string& error)
{
    std::vector<Row> out;
    Row row;
    std::string field;
    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool rowOpen = false;
    while (i < n) {
        const char c = text[i];
        // A quote opens a quoted field only at its start; in ab"c it is an ordinary character.
        if (c == '"' && field.empty()) {
            const std::size_t startLine = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == '"') {
                    // Two quotes stand for one and the field goes on; a single quote closes it.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (text[i] == '\n')
                    ++line;
                field += text[i++];
            }
            if (!closed) {
                error = "A quoted field that begins on line " + std::to_string(startLine) + " is never closed.";
                return false;
            }
            if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                error = "Text follows a closing quote on line " + std::to_string(line) + ".";
                return false;
            }
            // Needed for a last field written as "", which adds no characters but must still
            // produce a row.
            rowOpen = true;
            continue;
        }
        if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            rowOpen = true;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            row.push_back(std::move(field));
            field.clear();
            out.push_back(std::move(row));
            row.clear();
            rowOpen = false;
            // CR LF is taken as one line end; a CR alone also ends the row.
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            continue;
        }
        field += c;
        rowOpen = true;
        ++i;
    }
    // Stores a last row that has no line end: "a," yields "a" and an empty field, while a text
    // ending in a line end gets no extra row.
    if (rowOpen) {
        row.push_back(std::move(field));
        out.push_back(std::move(row));
    }
    rows = std::move(out);
    return true;
}
