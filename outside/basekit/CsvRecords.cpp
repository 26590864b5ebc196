/*
 * Writes records as comma-separated text and reads them back. Parse walks the text once, character
 * by character, with flags for the quoting state, and collects into a local list that is handed
 * over at the end.
 */
#include "outside/basekit/CsvRecords.h"

std::string CsvRecords::Field(const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    // The field say "hi" has no special character but its quotes, and comes out as "say ""hi""".
    std::string out = "\"";
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string CsvRecords::Line(const Record& record)
{
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i)
        out += (i ? "," : "") + Field(record[i]);
    return out + "\r\n";
}

bool CsvRecords::Parse(const std::string& text, std::vector<Record>& records, std::string& error)
{
    std::vector<Record> out;
    Record record;
    std::string field;
    bool quoted = false;      // inside quotes
    bool wasQuoted = false;   // the field had quotes, so only a separator may follow
    // Tells an empty line, which is dropped, from a line holding just "" or a comma, which is a
    // record.
    bool any = false;         // the record has content
    int line = 1;
    auto endField = [&] {
        // The moved-from string has no defined content, so it is cleared before reuse.
        record.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        if (any)
            out.push_back(std::move(record));
        record.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or "a""b" would end after
            // the a.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                wasQuoted = true;
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
            ++line;
        } else if (wasQuoted) {
            error = "line " + std::to_string(line) + ": text after a closing quote";
            // A quote opens quoting at the start of a field; in a"b it is an ordinary character.
            return false;
        } else if (c == '"' && field.empty()) {
            quoted = true;
            any = true;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) {
        // The line given is where the text ran out, not where the quote opened.
        error = "line " + std::to_string(line) + ": a quote is never closed";
        return false;
    }
    // Closes a last record without a line end; after a final line end it adds nothing, since any
    // is false.
    endRecord();
    records = std::move(out);
    return true;
}
