#pragma once
// One field of a table-store record as the grid shows and edits it: its type
// (1-15, see below), size and offset, the cell text of a record's value and
// the checks an edited text passes before it goes into the record.
//
// Types: 1 char, 2 unsigned char, 3 16-bit, 4 unsigned 16-bit, 5 32-bit,
// 6 unsigned 32-bit, 9 long, 10 unsigned long (both of the field's size),
// 11 float, 12 double, 13 and 15 text of the field's size, 14 date and time
// (eight 16-bit words). Other types show empty and are never edited.
#include <string>

struct RtdbFieldDef;

struct RtdbField {
    int type = 0;
    int size = 0;
    int offset = 0;
    std::string name;
    bool secret = false;

    // The type that a field of the table-store definition has.
    static RtdbField FromDef(const RtdbFieldDef& def);

    // 1 integer (types 3-6, 9, 10), 2 real (11, 12), 0 text.
    int ValueType() const;
    bool IsInteger() const { return ValueType() == 1; }

    std::string Format(const char* record) const;

    enum class Check { Stored, Cut, Refused };
    // Checks text and writes it into record: one character for types 1 and 2;
    // a text of the field's size or longer is cut to the size less one
    // (Cut, stored gives the cut text); a number must print back to the
    // trimmed text and lie in the field's range; a date prints back exactly.
    Check Store(char* record, const std::string& text, std::string& stored) const;
    // A whole number into an integer field: false when it does not fit.
    bool StoreNumber(char* record, long long value) const;
    bool StoreReal(char* record, double value) const;
};
