/*
 * Turns the text of a column's edit specification into value and text pairs, or into the names of
 * a referenced table and its fields. Parse cuts off the letter, and ReadPairs chooses by it
 * between pairs written in the text itself and pairs read from a table. The name parsers only
 * split text; whether a table or field exists shows when ReadTableList, or the user of a
 * Reference, opens the table.
 */
#include "devicetools/grid/RtdbColumnSpec.h"

#include "devicetools/grid/RtdbField.h"
#include "devicetools/grid/RtdbTableRef.h"
#include "outside/tablestore/CRtdbManager.h"

namespace {

// Keeps empty parts and returns at least one part, even for an empty text: "a||b" gives "a", ""
// and "b".
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// "db.table.rest": false without the two dots.
bool SplitNames(const std::string& text, std::string& db, std::string& table, std::string& rest)
{
    // Only the first two dots separate: "io.tags.name|id" gives "io", "tags" and "name|id", and
    // later dots stay in the rest. Empty names pass.
    const std::size_t d1 = text.find('.');
    if (d1 == std::string::npos)
        return false;
    const std::size_t d2 = text.find('.', d1 + 1);
    if (d2 == std::string::npos)
        return false;
    db = text.substr(0, d1);
    table = text.substr(d1 + 1, d2 - d1 - 1);
    rest = text.substr(d2 + 1);
    return true;
}

} // namespace

RtdbColumnSpec RtdbColumnSpec::Parse(const std::string& value)
{
    RtdbColumnSpec spec;
    if (value.empty())
        return spec;
    spec.letter = value[0];
    spec.text = value.substr(1);
    return spec;
}

RtdbColumnSpec::Pairs RtdbColumnSpec::ParsePairs(const std::string& text)
{
    Pairs pairs;
    const std::vector<std::string> parts = Split(text, '|');
    // A value at the end without its text is dropped: "0|Off|1" gives the single pair ("0",
    // "Off").
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

bool RtdbColumnSpec::ParseTableList(const std::string& text, TableList& out)
{
    std::string rest;
    TableList l;
    if (!SplitNames(text, l.database, l.table, rest))
        return false;
    const std::size_t bar = rest.find('|');
    if (bar == std::string::npos)
        return false;
    l.textField = rest.substr(0, bar);
    l.valueField = rest.substr(bar + 1);
    out = l;
    return true;
}

bool RtdbColumnSpec::ParseReference(const std::string& text, Reference& out)
{
    std::string rest;
    Reference r;
    if (!SplitNames(text, r.database, r.table, rest))
        return false;
    const std::size_t b1 = rest.find('|');
    if (b1 == std::string::npos)
        return false;
    const std::size_t b2 = rest.find('|', b1 + 1);
    if (b2 == std::string::npos)
        return false;
    r.textField = rest.substr(0, b1);
    r.keyField = rest.substr(b1 + 1, b2 - b1 - 1);
    r.categoryField = rest.substr(b2 + 1);
    // Assigned only after both bars are found, so a failure leaves the caller's value alone.
    out = r;
    return true;
}

bool RtdbColumnSpec::ReadTableList(const CRtdbManager& manager, const TableList& list, Pairs& out)
{
    // The table is attached just for this call; the pairs hold their own strings and outlive it.
    RtdbTableRef ref;
    if (!ref.Open(manager, list.database, list.table))
        return false;
    const RtdbTableDef* def = ref.Table().GetDefinition();
    const RtdbFieldDef* textDef = def->FindField(list.textField);
    if (!textDef)
        return false;
    const bool byPosition = list.valueField == "$";
    const bool sameField = list.valueField == list.textField;
    const RtdbFieldDef* valueDef = byPosition || sameField ? nullptr : def->FindField(list.valueField);
    // valueDef is also null for "$" and for equal names, where no second field is needed, so only
    // the remaining case means an unknown field.
    if (!byPosition && !sameField && !valueDef)
        return false;
    const RtdbField textField = RtdbField::FromDef(*textDef);
    const RtdbField valueField = valueDef ? RtdbField::FromDef(*valueDef) : textField;
    Pairs pairs{{"0", "Null"}};
    const int count = ref.Table().GetRecordCount();
    for (int i = 0; i < count; ++i) {
        const char* record = ref.Table().GetAt(i);
        const std::string shown = textField.Format(record);
        pairs.emplace_back(byPosition ? std::to_string(i) : valueField.Format(record), shown);
    }
    out = std::move(pairs);
    return true;
}

bool RtdbColumnSpec::ReadPairs(const CRtdbManager& manager, const RtdbColumnSpec& spec, Pairs& out)
{
    // Cleared first, so a failed E list leaves no pairs of an earlier call behind.
    out.clear();
    if (spec.letter == 'A') {
        out = ParsePairs(spec.text);
        return true;
    }
    if (spec.letter == 'E') {
        TableList list;
        return ParseTableList(spec.text, list) && ReadTableList(manager, list, out);
    }
    return true;
}
