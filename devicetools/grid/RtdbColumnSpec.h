#pragma once
// The edit specification of a grid column ("fix_Rtdb.ini", key = field C
// name in the table's section): a letter and its text.
//   A  combo list of value|text|value|text...      (translates values)
//   B  numeric edit
//   C  picker of a record of another table: db.table.textfield|keyfield|categoryfield
//   D, F, G  editor kinds 5, 3 and 4 with the text
//   E  combo list from another table: db.table.textfield|valuefield (translates)
//   H  editor kind 5 with the list built as for E
#include <string>
#include <utility>
#include <vector>

class CRtdbManager;

struct RtdbColumnSpec {
    using Pairs = std::vector<std::pair<std::string, std::string>>;   // value, text

    char letter = 0;
    std::string text;

    // letter 0 for an empty value.
    static RtdbColumnSpec Parse(const std::string& value);

    // The pairs of an A specification as written.
    static Pairs ParsePairs(const std::string& text);

    // "db.table.text|value": false without both dots and the bar.
    struct TableList {
        std::string database, table, textField, valueField;
    };
    static bool ParseTableList(const std::string& text, TableList& out);
    // ("0", "Null") first, then one pair per record: the value field's value,
    // the record's position from 0 for "$", or the text itself when both
    // names are equal. False when the table or a field cannot be had.
    static bool ReadTableList(const CRtdbManager& manager, const TableList& list, Pairs& out);

    // "db.table.text|key|category": false when a separator is missing.
    struct Reference {
        std::string database, table, textField, keyField, categoryField;
    };
    static bool ParseReference(const std::string& text, Reference& out);

    // The pairs of an A or E specification; false for an E list that cannot
    // be read; no pairs for another letter.
    static bool ReadPairs(const CRtdbManager& manager, const RtdbColumnSpec& spec, Pairs& out);
};
