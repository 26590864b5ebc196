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
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + ('a' - 'A'));
        if (x != y) return false;
    }
    return true;
}

} // namespace

void CAdoDBFields::Put(std::string&& name, CAdoValue value)
{
    for (auto& f : m_fields) {
        if (sameName(f.first, name)) {
            f.second = std::move(value);
            return;
        }
    }
    if (m_fields.empty()) m_fields.reserve(16);
    m_fields.emplace_back(std::move(name), std::move(value));
}

void CAdoDBFields::AddField(const std::string& name, CAdoValue value)
{
    Put(std::string(name), std::move(value));
}

void CAdoDBFields::AddField(std::string&& name, CAdoValue value)
{
    Put(std::move(name), std::move(value));
}

bool CAdoDBFields::HasField(const std::string& name) const
{
    for (const auto& f : m_fields)
        if (sameName(f.first, name)) return true;
    return false;
}

CAdoValue CAdoDBFields::GetValue(const std::string& name) const
{
    for (const auto& f : m_fields)
        if (sameName(f.first, name)) return f.second;
    return {};
}

bool CAdoDBFields::IsValidName(const std::string& name)
{
    // 1: may start a name, 2: may follow.
    static constexpr auto kinds = [] {
        std::array<unsigned char, 256> k{};
        for (int c = 'a'; c <= 'z'; ++c) k[c] = k[c - 'a' + 'A'] = 3;
        k['_'] = 3;
        for (int c = '0'; c <= '9'; ++c) k[c] = 2;
        return k;
    }();
    const std::size_t n = name.size();
    if (n == 0 || n > 128 || !(kinds[static_cast<unsigned char>(name[0])] & 1)) return false;
    for (std::size_t i = 1; i < n; ++i)
        if (!kinds[static_cast<unsigned char>(name[i])]) return false;
    return true;
}

CAdoStatement CAdoDBFields::GetInsertString(const std::string& table) const
{
    CAdoStatement st;
    if (m_fields.empty() || !IsValidName(table)) return st;
    std::string names, marks;
    for (const auto& [name, value] : m_fields) {
        if (!IsValidName(name)) return {};
        if (!names.empty()) {
            names += ',';
            marks += ',';
        }
        names += name;
        marks += '?';
        st.params.push_back(value);
    }
    st.sql = "Insert Into " + table + " (" + names + ") Values (" + marks + ")";
    return st;
}

CAdoStatement CAdoDBFields::GetUpdateString(const std::string& table, const CAdoCondition& condition) const
{
    CAdoStatement st;
    if (m_fields.empty() || !IsValidName(table) || !condition.IsValid()) return st;
    std::string& sql = st.sql;
    sql.reserve(32 + table.size() + m_fields.size() * 24);
    sql += "Update ";
    sql += table;
    sql += " Set ";
    st.params.reserve(m_fields.size() + condition.Terms().size());
    for (const auto& [name, value] : m_fields) {
        if (!IsValidName(name)) return {};
        if (!st.params.empty()) sql += ',';
        sql += name;
        sql += "=?";
        st.params.push_back(value);
    }
    sql += " Where ";
    sql += condition.WhereText(st.params);
    return st;
}

CAdoStatement CAdoDBFields::GetUpdateString(const std::string& table, long long rowId) const
{
    return GetUpdateString(table, CAdoCondition("id", rowId));
}

bool CAdoDBFields::SaveToDB(CAdoSqlEx* db, const std::string& table, const CAdoCondition& condition,
                            bool insertIfMissing)
{
    m_lastError.clear();
    if (!GetValidAdoDB(db)) {
        m_lastError = "no open database";
        return false;
    }
    CAdoStatement update = GetUpdateString(table, condition);
    if (!update.IsValid()) {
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
    long affected = db->Execute(update);
    if (affected == 0 && insertIfMissing) {
        // The row: the listed values (the head of the update's values), then
        // the condition's columns that the list lacks.
        CAdoStatement insert;
        insert.params = std::move(update.params);
        insert.params.resize(m_fields.size());
        std::string names, marks;
        names.reserve(m_fields.size() * 16);
        marks.reserve(m_fields.size() * 2 + 8);
        for (const auto& [name, value] : m_fields) {
            if (!names.empty()) {
                names += ',';
                marks += ',';
            }
            names += name;
            marks += '?';
        }
        const auto& terms = condition.Terms();
        for (auto term = terms.begin(); term != terms.end(); ++term) {
            const auto& [column, value] = *term;
            const auto sameColumn = [&column](const auto& t) { return sameName(t.first, column); };
            if (HasField(column) || std::any_of(terms.begin(), term, sameColumn)) continue;
            names += ',';
            names += column;
            marks += ",?";
            insert.params.push_back(value);
        }
        insert.sql = "Insert Into " + table + " (" + names + ") Values (" + marks + ")";
        affected = db->Execute(insert);
    }
    if (affected < 0) {
        m_lastError = db->GetLastError();
        if (guarded) {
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

std::string CAdoDBFields::LimitString(const std::string& text, std::size_t max, bool wholeItems)
{
    if (text.size() <= max) return text;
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
    return rs.GetFieldInt(column, 0);
}

std::string CAdoDBFields::GetFieldValueString(const CAdoRecordSet& rs, const std::string& column)
{
    return rs.GetFieldString(column);
}
