/*
 * Appends result tables as indented XML to a string that the caller owns. Table prints a start
 * tag, the head, the rows and the end tag; Row calls Table again for its details, one level
 * deeper, so the depth passed down carries all the nesting. A row with objects takes a detour
 * through a pugixml document and lands in the same string. Both ways feed one output, so tags,
 * indents and escapes here have to stay as pugixml prints them.
 */
#include "resultdiff/ResultTextWriter.h"

#include "outside/basekit/CXXmlHelper.h"
#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CAnalysisResult.h"
#include "resultdiff/CResultRow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Collects what pugixml prints in the text.
class AppendWriter : public pugi::xml_writer {
public:
    explicit AppendWriter(std::string& text) : m_text(text) {}
    void write(const void* data, std::size_t size) override { m_text.append(static_cast<const char*>(data), size); }

private:
    std::string& m_text;
};

std::string dateText(double date)
{
    // Enough digits that the time of day survives the round trip.
    char text[40];
    // The longest text of this format, such as -2.2250738585072014e-308, has 24 characters, so the
    // buffer holds any double.
    std::snprintf(text, sizeof text, "%.17g", date);
    return text;
}

const char* flagText(bool flag) { return flag ? "True" : "False"; }

} // namespace

void ResultTextWriter::Escaped(std::string_view value)
{
    // The text ends at a NUL, as a C string set into a node does. Runs that
    // need no escape go in whole.
    const char* run = value.data();
    const char* const end = run + value.size();
    // The end of the value is treated as a NUL, so one case flushes the last run and returns for
    // both. For "a<b" the run "a" goes out, then the escape, then "b" at the end. The unsigned
    // cast keeps UTF-8 bytes above 127 inside the run instead of letting them look like control
    // characters.
    for (const char* s = run;; ++s) {
        const auto ch = s == end ? 0 : static_cast<unsigned char>(*s);
        if ((ch >= 32 && ch != '&' && ch != '<' && ch != '>') || ch == '\t' || ch == '\n' || ch == '\r')
            continue;
        m_text.append(run, static_cast<std::size_t>(s - run));
        run = s + 1;
        switch (ch) {
        case 0: return;
        case '&': m_text += "&amp;"; break;
        case '<': m_text += "&lt;"; break;
        case '>': m_text += "&gt;"; break;
        default: {
            // Just control characters below 32 get here, so two digits are enough: 1 becomes &#01;
            // and 27 becomes &#27;.
            const char ref[] = {'&', '#', static_cast<char>('0' + ch / 10), static_cast<char>('0' + ch % 10), ';'};
            m_text.append(ref, sizeof ref);
        }
        }
    }
}

void ResultTextWriter::Text(const char* name, std::string_view value, unsigned depth)
{
    const std::size_t length = std::strlen(name);
    if (!NeedsEscape(value)) {
        // The common case, printed in one step.
        const std::size_t at = m_text.size();
        // The 6 covers the two brackets of the start tag, the three marks of the end tag and the
        // line break. Name "item", value "abc" and depth 2 give 2 + 8 + 6 + 3 = 19 characters,
        // which the writes below fill exactly. The value must not point into this same string,
        // since the resize may move it.
        m_text.resize(at + depth + 2 * length + 6 + value.size());
        char* out = m_text.data() + at;
        out = std::fill_n(out, depth, '\t');
        *out++ = '<';
        out = std::copy_n(name, length, out);
        *out++ = '>';
        out = std::copy_n(value.data(), value.size(), out);
        *out++ = '<';
        *out++ = '/';
        out = std::copy_n(name, length, out);
        *out++ = '>';
        *out = '\n';
        return;
    }
    Indent(depth);
    m_text += '<';
    m_text.append(name, length);
    m_text += '>';
    Escaped(value);
    m_text.append("</", 2);
    m_text.append(name, length);
    m_text.append(">\n", 2);
}

bool ResultTextWriter::NeedsEscape(std::string_view value)
{
    for (const char c : value) {
        const auto ch = static_cast<unsigned char>(c);
        // Tabs and line breaks also answer true, although Escaped copies them unchanged; they take
        // the slower path with the same result. A NUL has to answer true, because Escaped is what
        // cuts the text there.
        if (ch < 32 || ch == '&' || ch == '<' || ch == '>')
            return true;
    }
    return false;
}

void ResultTextWriter::Open(const char* name, unsigned depth)
{
    Indent(depth);
    m_text += '<';
    m_text += name;
    m_text.append(">\n", 2);
}

void ResultTextWriter::Close(const char* name, unsigned depth)
{
    Indent(depth);
    m_text.append("</", 2);
    m_text += name;
    m_text.append(">\n", 2);
}

void ResultTextWriter::Head(IAnalysisResultBase& table, unsigned depth)
{
    Text("taskName", table.GetTaskName(), depth);
    Text("creator", table.GetCreator(), depth);
    Text("createTime", dateText(table.GetCreateTime()), depth);
    Text("baseName", table.GetBaseName(), depth);
    Text("currentName", table.GetCurrentName(), depth);
    Text("baseVirtualFlag", flagText(table.IsBaseVirtual()), depth);
    Text("currentVirtualFlag", flagText(table.IsCurrentVirtual()), depth);
    const std::vector<DeviceEntry> devices = table.GetDevices();
    // A node without children is printed by pugixml as a single closed tag, hence the separate
    // form for an empty list.
    if (devices.empty()) {
        Indent(depth);
        m_text += "<devices />\n";
    } else {
        Open("devices", depth);
        for (const DeviceEntry& d : devices) {
            Open("item", depth + 1);
            Text("name", d.name, depth + 2);
            Text("type", std::to_string(d.type), depth + 2);
            Close("item", depth + 1);
        }
        Close("devices", depth);
    }
    Open("column", depth);
    for (const std::string& title : *table.GetColumns())
        Text("item", title, depth + 1);
    Close("column", depth);
}

bool ResultTextWriter::Table(IAnalysisResultBase& table, const char* name, unsigned depth)
{
    // Tested before the first tag is written, so a refused table leaves the string as it was.
    if (table.GetColumnCount() < 1)
        return false;
    Open(name, depth);
    Head(table, depth + 1);
    // Rows are reached through CAnalysisResult; another kind of table gets its head and no rows.
    // Null row pointers are skipped.
    if (auto* result = dynamic_cast<CAnalysisResult*>(&table))
        for (CResultRow* row : result->rows)
            if (row)
                Row(*row, depth + 1);
    Close(name, depth);
    return true;
}

void ResultTextWriter::Row(CResultRow& row, unsigned depth)
{
    if (row.GetObjectCount() > 0) {
        CXXmlHelper xml;
        // The holder is a throwaway parent for WriteResultRow. Its children are printed one by one
        // at the wanted depth, so its own tag does not appear in the output.
        XmlNode holder = xml.CreateRoot("resultSet");
        WriteResultRow(xml, holder, row);
        AppendWriter out(m_text);
        for (XmlNode c = holder.first_child(); c; c = c.next_sibling())
            c.print(out, "\t", pugi::format_default, pugi::encoding_utf8, depth);
        return;
    }
    RowStart(row.GetRowKind(), depth);
    for (const std::string& cell : row.cells)
        Text("item", cell, depth + 1);
    // Sealed text already contains its indents, so it fits just at the depth it was printed for.
    // At another depth, dereferencing the detail reads the table back into memory and it is
    // printed anew. Asking for the row count first avoids creating an empty table for a row that
    // has no detail.
    if (const std::string* sealed = row.detail.SealedText(depth + 1))
        m_text += *sealed;
    else if (row.detail.GetRowCount() > 0)
        Table(*row.detail, "resultSet", depth + 1);
    if (IAnalysisResultBase* second = row.GetSecondDetail(); second && second->GetRowCount() > 0)
        Table(*second, "resultSetEx", depth + 1);
    Close("row", depth);
}

void ResultTextWriter::RowStart(int kind, unsigned depth)
{
    Open("row", depth);
    Text("type", std::to_string(kind), depth + 1);
}
