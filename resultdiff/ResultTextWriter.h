#pragma once
// Prints the tables and rows of a result file straight into text, byte for
// byte as CXXmlHelper::Save prints the same nodes (tab indents, one element
// a line, element text escaped as pugixml escapes it), without building the
// nodes first. A row that carries path objects is printed through the
// document helpers, which own the path formats.
#include <string>
#include <string_view>

class CResultRow;
class IAnalysisResultBase;

class ResultTextWriter {
public:
    explicit ResultTextWriter(std::string& text) : m_text(text) {}

    // An element holding only text.
    void Text(const char* name, std::string_view value, unsigned depth);
    void Open(const char* name, unsigned depth);
    void Close(const char* name, unsigned depth);
    // The table element (false, nothing printed, for a table without columns).
    bool Table(IAnalysisResultBase& table, const char* name, unsigned depth);
    void Head(IAnalysisResultBase& table, unsigned depth);
    void Row(CResultRow& row, unsigned depth);
    // A row element's start and its kind, as Row prints them: its items,
    // details and end follow.
    void RowStart(int kind, unsigned depth);

private:
    void Indent(unsigned depth) { m_text.append(depth, '\t'); }
    void Escaped(std::string_view value);
    // Some character of the value is printed otherwise (or ends the text).
    static bool NeedsEscape(std::string_view value);

    std::string& m_text;
};
