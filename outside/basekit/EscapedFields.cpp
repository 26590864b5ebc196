/*
 * Turns a list of fields into one line and back. Since escaping removes the commas and line ends
 * inside fields, split can cut at every comma first and unescape the pieces afterwards.
 */
#include "outside/basekit/EscapedFields.h"

std::string EscapedFields::escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        // The percent sign is escaped too, so a field that holds "%2C" as text becomes "%252C" and
        // is not read back as a comma.
        case '%': out += "%25"; break;
        case ',': out += "%2C"; break;
        case '\r': out += "%0D"; break;
        case '\n': out += "%0A"; break;
        default: out += c;
        }
    }
    return out;
}

std::string EscapedFields::unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string_view code = text.substr(i + 1, 2);
            // Codes match in upper case; "%2c" stays as it is. 0 means no known code.
            const char c = code == "25" ? '%' : code == "2C" ? ',' : code == "0D" ? '\r' : code == "0A" ? '\n' : 0;
            if (c) {
                out += c;
                // The decoded character is not looked at again: "%252C" gives "%2C".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string EscapedFields::join(const std::vector<std::string>& fields)
{
    std::string out;
    // A flag is needed because out is still empty after an empty first field: "" and "a" must give
    // ",a".
    bool first = true;
    for (const std::string& f : fields) {
        out += (first ? "" : ",") + escape(f);
        first = false;
    }
    return out;
}

std::vector<std::string> EscapedFields::split(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(unescape(line.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                      : comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}
