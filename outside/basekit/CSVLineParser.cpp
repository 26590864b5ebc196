/*
 * Turns one text line into fields and back. Split strips the line end, cuts at commas while
 * honouring quotes, and unescapes each field; Join escapes the commas first and quotes only where
 * Split would otherwise mistake the first character.
 */
#include "outside/basekit/CSVLineParser.h"

#include "outside/basekit/StlHelper.h"

std::string CSVLineParser::EscapeField(const std::string& field)
{
    return StlHelper::replaceString(field, ",", CommaEscape);
}

std::string CSVLineParser::UnescapeField(const std::string& field)
{
    return StlHelper::replaceString(field, CommaEscape, ",");
}

bool CSVLineParser::Split(const std::string& raw, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t len = raw.size();
    // The order matters: "a,b" with CR LF goes from length 5 to 4 to 3. At most one line end is
    // removed.
    if (len > 0 && raw[len - 1] == '\n') --len;
    if (len > 0 && raw[len - 1] == '\r') --len;
    const std::string line = raw.substr(0, len);

    std::vector<std::string> out;
    std::size_t i = 0;
    // Each pass takes one field and ends when no comma follows, so an empty line gives one empty
    // field. For "a,," the fields start at 0, 2 and 3; position 3 is the end of the text, where
    // substr still gives "".
    for (;;) {
        std::string field;
        // A quote counts only as the first character of a field; later in an unquoted field it is
        // plain text.
        if (i < line.size() && line[i] == '"') {
            // a quoted field runs to its closing quote; "" is one quote
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            // The caller's vector was cleared at the start and is filled only at the end, so no
            // partial fields get out.
            if (!closed) return false;
            // text after the closing quote up to the comma belongs to the field
            const std::size_t comma = line.find(',', i);
            field += line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
            out.push_back(UnescapeField(field));
            if (comma == std::string::npos) break;
            i = comma + 1;
        } else {
            const std::size_t comma = line.find(',', i);
            out.push_back(UnescapeField(line.substr(i, comma == std::string::npos ? std::string::npos : comma - i)));
            if (comma == std::string::npos) break;
            i = comma + 1;
        }
    }
    fields = std::move(out);
    return true;
}

std::vector<std::string> CSVLineParser::Split(const std::string& line)
{
    std::vector<std::string> fields;
    // The result can be ignored, since a good line gives at least one field and an empty vector
    // therefore means a bad line.
    Split(line, fields);
    return fields;
}

std::string CSVLineParser::Join(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const std::string f = EscapeField(fields[i]);
        // A field of a quote followed by x becomes three quotes, x and one quote; Split reads the
        // doubled quote as one and gets the field back.
        if (!f.empty() && f[0] == '"') {
            line += '"';
            line += StlHelper::replaceString(f, "\"", "\"\"");
            line += '"';
        } else {
            line += f;
        }
    }
    return line;
}
