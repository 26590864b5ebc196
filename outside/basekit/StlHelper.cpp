/*
 * Splits texts into pieces and replaces substrings. The overloads that return a value call the
 * ones that fill a caller's object, so each rule is written once. Pieces are copied into strings
 * and do not depend on the input's lifetime.
 */
#include "outside/basekit/StlHelper.h"

std::vector<std::string> StlHelper::splitString(std::string_view text)
{
    std::vector<std::string> out;
    splitString(text, out);
    return out;
}

std::vector<std::string> StlHelper::splitString(std::string_view text, std::string_view sep)
{
    std::vector<std::string> out;
    splitString(text, out, sep);
    return out;
}

void StlHelper::splitString(std::string_view text, std::vector<std::string>& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Trailing blanks leave i equal to start, which would otherwise add an empty piece.
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
}

void StlHelper::splitString(std::string_view text, std::vector<std::string>& out, std::string_view sep)
{
    out.clear();
    if (text.empty()) return;
    // An empty separator is found at every position without moving start, so the loop would never
    // end; the whole text becomes the one field.
    if (sep.empty()) {
        out.emplace_back(text);
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            // In "a,,b," the separators lie at 1, 2 and 4, so start ends at 5, the text's size,
            // and no last field is added.
            if (start < text.size()) out.emplace_back(text.substr(start));
            return;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + sep.size();
    }
}

std::string StlHelper::replaceString(std::string_view text, std::string_view from, std::string_view to)
{
    std::string s(text);
    replaceString(s, from, to);
    return s;
}

int StlHelper::replaceString(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty()) return 0;
    int count = 0;
    // The result is built apart from text, so inserted characters are never searched. Replacing
    // "aa" by "a" in "aaa" finds one match, continues at 2 and gives "aa".
    std::string out;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size()) {
        out.append(text, start, pos - start);
        out.append(to);
        ++count;
    }
    if (count == 0) return 0;
    out.append(text, start, std::string::npos);
    text = std::move(out);
    return count;
}

std::vector<std::string> StlHelper::splitStringToLinesNoTrump(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::size_t len = end - start;
        // A CR is dropped only when an LF follows it: "a\r\nb\r" gives "a" and "b\r".
        if (len > 0 && text[start + len - 1] == '\r' && end < text.size()) --len;
        lines.emplace_back(text.substr(start, len));
        start = next;
    }
    return lines;
}
