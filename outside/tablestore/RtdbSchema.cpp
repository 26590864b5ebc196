/*
 * Turns the text of a definition file into an RtdbSchema that can be searched by table number and
 * field name. Load reads the whole file and hands the text to Parse, which builds a local schema
 * statement by statement and moves it to the caller only when everything has passed. The order of
 * statements matters: a database must stand before its tables and a table before its fields. The
 * account names are checked after the last line, so that statement may stand anywhere.
 */
#include "outside/tablestore/RtdbSchema.h"

#include <fstream>
#include <sstream>

#include "platform/core/TextHelpers.h"

namespace {

// Accepts only a word that is a number as a whole, from 0 to 0x7fffffff. For "12x" stol stops
// after 2 of 3 characters, so used differs from the size and the word is refused; words without
// digits or beyond the range of long throw and end in the catch.
bool toInt(const std::string& s, int& out)
{
    if (s.empty())
        return false;
    try {
        std::size_t used = 0;
        const long v = std::stol(s, &used, 10);
        if (used != s.size() || v < 0 || v > 0x7fffffff)
            return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool toKind(const std::string& s, RtdbFieldDef::Kind& out)
{
    using K = RtdbFieldDef::Kind;
    if (platform::iequals(s, "int")) out = K::Int;
    else if (platform::iequals(s, "text")) out = K::Text;
    else if (platform::iequals(s, "time")) out = K::Time;
    else if (platform::iequals(s, "bytes")) out = K::Bytes;
    else return false;
    return true;
}

} // namespace

// Compares without case and returns the first match. The pointer leads into fields, so it is good
// only until that vector changes or goes away.
const RtdbFieldDef* RtdbTableDef::FindField(const std::string& fieldName) const
{
    for (const RtdbFieldDef& f : fields)
        if (platform::iequals(f.name, fieldName))
            return &f;
    return nullptr;
}

// System tables are found under database 0. The pointer leads into tables and does not outlast a
// change of that vector.
const RtdbTableDef* RtdbSchema::FindTable(unsigned database, unsigned id) const
{
    for (const RtdbTableDef& t : tables)
        if (t.database == database && t.id == id)
            return &t;
    return nullptr;
}

bool RtdbSchema::Load(const std::string& path, RtdbSchema& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open definition file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), out, error);
}

bool RtdbSchema::Parse(const std::string& text, RtdbSchema& out, std::string& error)
{
    RtdbSchema s;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Returns false so that a check can set the message and leave Parse in one statement; out is
    // still untouched then.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // The comment is cut before the line is split, so a '#' can't be part of a name either.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        if (w.empty())
            continue;
        const std::string& kw = w[0];
        if (kw == "store" && w.size() == 2) {
            s.storeFile = w[1];
        } else if (kw == "database" && w.size() == 3) {
            RtdbDatabaseDef d;
            int id = 0;
            if (!toInt(w[1], id) || id == 0)
                return fail("bad database number");
            d.id = static_cast<unsigned>(id);
            d.name = w[2];
            s.databases.push_back(d);
        } else if ((kw == "table" && (w.size() == 5 || w.size() == 6)) ||
                   (kw == "systable" && (w.size() == 4 || w.size() == 5))) {
            // A systable has no database word, so its other words sit one place further left. In
            // "table 3 7 Thing 56 3" b is 1 and the size is w[4]; in "systable 105 Account 40" b
            // is 0 and the size is w[3].
            const std::size_t b = kw == "table" ? 1 : 0;
            RtdbTableDef t;
            int db = 0, id = 0, size = 0, cap = kDefaultCapacity;
            if (b && (!toInt(w[1], db) || db == 0))
                return fail("bad database number");
            // Four bytes is the least size because every record begins with its 32-bit identifier.
            if (!toInt(w[1 + b], id) || id == 0 || !toInt(w[3 + b], size) || size < 4)
                return fail("bad table number or record size");
            if (w.size() == 5 + b && (!toInt(w[4 + b], cap) || cap < 1))
                return fail("bad capacity");
            // A system table needs no declared database; db stays 0 for it.
            bool known = !b;
            for (const RtdbDatabaseDef& d : s.databases)
                known = known || d.id == static_cast<unsigned>(db);
            if (!known)
                return fail("table of an undeclared database");
            if (s.FindTable(db, id))
                return fail("table declared twice");
            t.database = static_cast<unsigned>(db);
            t.id = static_cast<unsigned>(id);
            t.name = w[2 + b];
            t.recordSize = size;
            t.capacity = cap;
            s.tables.push_back(t);
        } else if (kw == "field" && (w.size() == 5 || w.size() == 6)) {
            if (s.tables.empty())
                return fail("field before any table");
            RtdbFieldDef f;
            f.name = w[1];
            if (!toKind(w[2], f.kind) || !toInt(w[3], f.offset) || !toInt(w[4], f.width) || f.width < 1)
                return fail("bad field");
            if (w.size() == 6) {
                if (w[5] != "secret")
                    return fail("unknown field flag " + w[5]);
                f.secret = true;
            }
            RtdbTableDef& t = s.tables.back();
            if (f.offset + f.width > t.recordSize)
                return fail("field " + f.name + " lies outside the record");
            // Text and bytes fields may have any width from 1 up; these two kinds have one fixed
            // width each.
            if ((f.kind == RtdbFieldDef::Kind::Int && f.width != 4) ||
                (f.kind == RtdbFieldDef::Kind::Time && f.width != 16))
                return fail("field " + f.name + " has the wrong width for its kind");
            t.fields.push_back(f);
        } else if (kw == "accounts" && w.size() == 4) {
            int id = 0;
            if (!toInt(w[1], id))
                return fail("bad account table");
            s.accountTable = static_cast<unsigned>(id);
            s.accountUserField = w[2];
            s.accountPasswordField = w[3];
        } else {
            // A known keyword with the wrong number of words ends here too: "store" alone gives
            // "unknown statement store".
            return fail("unknown statement " + kw);
        }
    }
    // Table number 0 means that no accounts are defined. As the check runs after the loop, its
    // message carries the number of the last line and not that of the accounts statement.
    if (s.accountTable) {
        const RtdbTableDef* t = s.FindTable(0, s.accountTable);
        if (!t || !t->FindField(s.accountUserField) || !t->FindField(s.accountPasswordField))
            return fail("accounts names a missing table or field");
    }
    out = std::move(s);
    return true;
}
