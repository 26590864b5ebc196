/*
 * Collects the column values of one row and turns them into insert and update statements whose
 * values are bound as parameters. Names and values lie in two vectors that share an index, and Put
 * is the only place here that adds to them, keeping the seen bits and the validity flag in step.
 * The statement builders test that flag, the table name and the condition before they write any
 * text. SaveToDB tries the update first and inserts only when it changed no row, while InsertToDB
 * looks for a matching row first. Both clear the last error on entry and set it on each path that
 * does not succeed.
 */
#include "outside/basekit/CAdoDBFields.h"

#include "outside/basekit/CAdoSqlEx.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Column names are compared without regard to ASCII case; most differ in
// length, which is checked first.
bool sameName(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        // Only bytes that differ are folded, so "PortName" equals "portname", while bytes outside
        // A-Z must match exactly.
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + ('a' - 'A'));
        if (x != y) return false;
    }
    return true;
}

// The bit of a name in CAdoDBFields' seen set.
unsigned seenBit(const std::string& name)
{
    if (name.empty()) return 0;
    unsigned c = static_cast<unsigned char>(name[0]);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    // For example "mtu" gives 3 * 31 + 109 = 202, and 202 % 128 = 74, which is bit 10 of the
    // second word. The first letter is folded as in sameName, since names that compare equal must
    // share a bit or Find would miss a listed column.
    return (static_cast<unsigned>(name.size()) * 31u + c) % 128u;
}

} // namespace

int CAdoDBFields::Find(const std::string& name) const
{
    // The result indexes both m_names and m_values. A clear bit proves that the name is absent; a
    // set bit may come from another name of the same hash, so the search still decides.
    const unsigned bit = seenBit(name);
    if (!(m_seen[bit / 64] >> (bit % 64) & 1u)) return -1;
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (sameName(m_names[i], name)) return static_cast<int>(i);
    return -1;
}

void CAdoDBFields::Put(std::string&& name, CAdoValue value)
{
    // A replaced value leaves the names, the seen bits and the validity flag as they are, because
    // the stored spelling of the name stays.
    if (const int at = Find(name); at >= 0) {
        m_values[at] = std::move(value);
        return;
    }
    if (m_names.empty()) {
        m_names.reserve(32);
        m_values.reserve(32);
    }
    // The bit and the validity test both read name, so they must come before the move below.
    const unsigned bit = seenBit(name);
    m_seen[bit / 64] |= std::uint64_t{1} << (bit % 64);
    // One bad name keeps the whole list invalid until Clear, so the statement builders need not
    // check every name again.
    m_namesValid = m_namesValid && IsValidName(name);
    m_names.push_back(std::move(name));
    m_values.push_back(std::move(value));
}

void CAdoDBFields::AddField(const std::string& name, CAdoValue value)
{
    // Put takes over the string it is given, so the caller's name is copied here.
    Put(std::string(name), std::move(value));
}

void CAdoDBFields::AddField(std::string&& name, CAdoValue value)
{
    Put(std::move(name), std::move(value));
}

bool CAdoDBFields::HasField(const std::string& name) const
{
    return Find(name) >= 0;
}

CAdoValue CAdoDBFields::GetValue(const std::string& name) const
{
    const int at = Find(name);
    // A listed column that holds null gives the same result as an unlisted one; HasField tells
    // them apart.
    return at >= 0 ? m_values[at] : CAdoValue();
}

std::vector<std::pair<std::string, CAdoValue>> CAdoDBFields::Fields() const
{
    std::vector<std::pair<std::string, CAdoValue>> out;
    out.reserve(m_names.size());
    for (std::size_t i = 0; i < m_names.size(); ++i)
        out.emplace_back(m_names[i], m_values[i]);
    return out;
}

bool CAdoDBFields::IsValidName(const std::string& name)
{
    // 1: may start a name, 2: may follow.
    static constexpr auto kinds = [] {
        std::array<unsigned char, 256> k{};
        // 3 is both bits: letters and '_' may start a name and follow in it. Digits get 2 only, so
        // "a1" passes and "1a" fails.
        for (int c = 'a'; c <= 'z'; ++c) k[c] = k[c - 'a' + 'A'] = 3;
        k['_'] = 3;
        for (int c = '0'; c <= '9'; ++c) k[c] = 2;
        return k;
    }();
    const std::size_t n = name.size();
    // The cast to unsigned char keeps bytes above 127 from becoming negative indexes; their table
    // entry is 0, so they are refused.
    if (n == 0 || n > 128 || !(kinds[static_cast<unsigned char>(name[0])] & 1)) return false;
    for (std::size_t i = 1; i < n; ++i)
        if (!kinds[static_cast<unsigned char>(name[i])]) return false;
    return true;
}

void CAdoDBFields::AppendInsertHead(std::string& sql, const std::string& table) const
{
    // 32 covers the 25 fixed characters of the finished insert. The 3 for each name are its comma
    // and its ",?" mark, so the text for the listed columns fits without growing again.
    std::size_t size = 32 + table.size();
    for (const std::string& name : m_names) size += name.size() + 3;
    sql.reserve(size);
    sql += "Insert Into ";
    sql += table;
    sql += " (";
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (i) sql += ',';
        sql += m_names[i];
    }
}

// ") Values (?,?,...)" for count values.
static void appendMarks(std::string& sql, std::size_t count)
{
    sql += ") Values (";
    for (std::size_t i = 0; i < count; ++i) sql += i ? ",?" : "?";
    sql += ')';
}

CAdoStatement CAdoDBFields::GetInsertString(const std::string& table) const
{
    CAdoStatement st;
    // The names go into the text as they are, so they must pass the check first; on failure the
    // statement returned is empty.
    if (m_names.empty() || !m_namesValid || !IsValidName(table)) return st;
    AppendInsertHead(st.sql, table);
    appendMarks(st.sql, m_names.size());
    st.params = m_values;
    return st;
}

bool CAdoDBFields::UpdateText(const std::string& table, const CAdoCondition& condition, std::string& sql,
                              std::vector<CAdoValue>& whereValues) const
{
    // Everything is checked before sql or whereValues is touched, so both are unchanged when this
    // returns false.
    if (m_names.empty() || !m_namesValid || !IsValidName(table) || !condition.IsValid()) return false;
    // The 24 for each column is only an estimate; a longer text makes the string grow.
    sql.reserve(32 + table.size() + m_names.size() * 24);
    sql += "Update ";
    sql += table;
    sql += " Set ";
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (i) sql += ',';
        sql += m_names[i];
        sql += "=?";
    }
    sql += " Where ";
    sql += condition.WhereText(whereValues);
    return true;
}

CAdoStatement CAdoDBFields::GetUpdateString(const std::string& table, const CAdoCondition& condition) const
{
    CAdoStatement st;
    std::vector<CAdoValue> where;
    if (!UpdateText(table, condition, st.sql, where)) return {};
    // The marks are matched by position: the Set values come first in the text, then those of the
    // Where part, and the parameters must follow that order.
    st.params = m_values;
    st.params.insert(st.params.end(), where.begin(), where.end());
    return st;
}

CAdoStatement CAdoDBFields::GetUpdateString(const std::string& table, long long rowId) const
{
    return GetUpdateString(table, CAdoCondition("id", rowId));
}

long CAdoDBFields::ExecuteWith(CAdoSqlEx* db, const std::string& sql, const std::vector<CAdoValue>& extra)
{
    // The extra values are put behind the list only for the call and cut off again afterwards, so
    // the list is as before when the next statement is built or run. That is why this method
    // cannot be const.
    const std::size_t listed = m_values.size();
    m_values.insert(m_values.end(), extra.begin(), extra.end());
    const long affected = db->Execute(sql, m_values);
    m_values.resize(listed);
    return affected;
}

bool CAdoDBFields::SaveToDB(CAdoSqlEx* db, const std::string& table, const CAdoCondition& condition,
                            bool insertIfMissing)
{
    m_lastError.clear();
    if (!GetValidAdoDB(db)) {
        m_lastError = "no open database";
        return false;
    }
    // The update's text; its values are the list's, then the condition's.
    std::vector<CAdoValue> where;
    std::string update;
    if (!UpdateText(table, condition, update, where)) {
        m_lastError = "invalid table, column list or condition for " + table;
        return false;
    }
    // The update and the insert are our own statements without a conflict
    // clause: each undoes itself when it fails, unless the table resolves a
    // constraint with FAIL or has a trigger that raises it. For such a table
    // a savepoint, which nests inside a transaction the caller may hold,
    // undoes what the statement left without touching the caller's other work.
    const bool guarded = db->MayLeaveStatementsHalfDone(table);
    if (guarded && db->Execute("SAVEPOINT ado_save_to_db") < 0) {
        m_lastError = db->GetLastError();
        return false;
    }
    // With mtu = 1500 listed and portname = "eth0" as the condition, this runs "Update t Set mtu=?
    // Where portname=?" with 1500, then "eth0". If no row matches, the insert below becomes
    // "Insert Into t (mtu,portname) Values (?,?)" with the same two values.
    long affected = ExecuteWith(db, update, where);
    // An error is negative, so a failed update never leads to an insert.
    if (affected == 0 && insertIfMissing) {
        // The row: the listed values, then the condition's columns that the
        // list lacks.
        std::string insert;
        // The head ends inside the open column list, which lets the loop append more columns
        // before appendMarks closes it.
        AppendInsertHead(insert, table);
        std::vector<CAdoValue> extra;
        const auto& terms = condition.Terms();
        for (auto term = terms.begin(); term != terms.end(); ++term) {
            const auto& [column, value] = *term;
            const auto sameColumn = [&column](const auto& t) { return sameName(t.first, column); };
            // A column may appear only once in the insert. The listed value wins over the
            // condition's, and of several terms for one column the first wins.
            if (HasField(column) || std::any_of(terms.begin(), term, sameColumn)) continue;
            insert += ',';
            insert += column;
            extra.push_back(value);
        }
        // The count must cover the listed and the added columns, in the order in which ExecuteWith
        // binds their values.
        appendMarks(insert, m_names.size() + extra.size());
        affected = ExecuteWith(db, insert, extra);
    }
    if (affected < 0) {
        // The message is taken before the rollback, because the statements that follow run on the
        // same connection and may replace it.
        m_lastError = db->GetLastError();
        if (guarded) {
            // ROLLBACK TO undoes the work but leaves the savepoint open, so the RELEASE is needed
            // to remove it.
            db->Execute("ROLLBACK TO ado_save_to_db");
            db->Execute("RELEASE ado_save_to_db");
        }
        return false;
    }
    if (guarded && db->Execute("RELEASE ado_save_to_db") < 0) {
        m_lastError = db->GetLastError();
        return false;
    }
    if (affected == 0) m_lastError = "no row of " + table + " matches";
    return affected > 0;
}

int CAdoDBFields::InsertToDB(CAdoSqlEx* db, const std::string& table, const CAdoCondition& unlessMatched)
{
    m_lastError.clear();
    if (!GetValidAdoDB(db)) {
        m_lastError = "no open database";
        return -1;
    }
    // An empty condition is allowed here and means an unconditional insert, but IsValid is false
    // for it too, hence the separate IsEmpty test.
    if (m_names.empty() || !m_namesValid || !IsValidName(table) ||
        (!unlessMatched.IsEmpty() && !unlessMatched.IsValid())) {
        m_lastError = "invalid table, column list or condition for " + table;
        return -1;
    }
    // A look-up first: an insert whose values are selected from its own
    // table would pass through a temporary table.
    if (!unlessMatched.IsEmpty()) {
        std::vector<CAdoValue> where;
        const std::string look = "Select 1 From " + table + " Where " + unlessMatched.WhereText(where) + " Limit 1";
        const auto rs = db->DoQuery(look, where);
        if (!rs) {
            m_lastError = db->GetLastError();
            return -1;
        }
        // One row is enough to decide, hence the limit of 1 in the query. A match returns 0 but
        // still sets the last error, so the message alone does not mean failure.
        if (!rs->IsEOF()) {
            m_lastError = "a row of " + table + " matches";
            return 0;
        }
    }
    std::string insert;
    AppendInsertHead(insert, table);
    appendMarks(insert, m_names.size());
    // As in SaveToDB: a savepoint only where a failing statement may leave
    // part of its work behind.
    const bool guarded = db->MayLeaveStatementsHalfDone(table);
    if (guarded && db->Execute("SAVEPOINT ado_insert_to_db") < 0) {
        m_lastError = db->GetLastError();
        return -1;
    }
    const long affected = db->Execute(insert, m_values);
    if (affected < 0) {
        m_lastError = db->GetLastError();
        if (guarded) {
            db->Execute("ROLLBACK TO ado_insert_to_db");
            db->Execute("RELEASE ado_insert_to_db");
        }
        return -1;
    }
    if (guarded && db->Execute("RELEASE ado_insert_to_db") < 0) {
        m_lastError = db->GetLastError();
        return -1;
    }
    // 0 is kept for the case of a matching row, so an insert that added nothing is reported as an
    // error.
    if (affected == 0) {
        m_lastError = "no row was inserted into " + table;
        return -1;
    }
    return 1;
}

std::string CAdoDBFields::LimitString(const std::string& text, std::size_t max, bool wholeItems)
{
    if (text.size() <= max) return text;
    // text is longer than max here, so text[cut] is the first byte left out and always exists. If
    // it is a UTF-8 continuation byte, the cut moves back: "aé" has 3 bytes, and with max 2 it
    // becomes "a".
    std::size_t cut = max;
    // back to the start of a UTF-8 character
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    if (wholeItems) {
        // keep the items before the last comma that fits; the comma goes too
        const std::size_t comma = text.rfind(',', cut);
        cut = comma == std::string::npos ? 0 : comma;
    }
    return text.substr(0, cut);
}

std::string CAdoDBFields::GetStringVal(const std::string& text)
{
    std::string out = "'";
    for (const char c : text) {
        if (c == '\0') continue;    // would end the statement text early
        // A quote is doubled so that it does not end the literal: it's becomes 'it''s'.
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string CAdoDBFields::GetNumberVal(double number)
{
    return CAdoValue(number).ToString();
}

int CAdoDBFields::GetFieldValueInt(const CAdoRecordSet& rs, const std::string& column)
{
    // 0 also stands for a missing column, a null, or a number outside the range of int.
    return rs.GetFieldInt(column, 0);
}

std::string CAdoDBFields::GetFieldValueString(const CAdoRecordSet& rs, const std::string& column)
{
    return rs.GetFieldString(column);
}
