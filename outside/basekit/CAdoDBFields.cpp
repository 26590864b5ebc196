#include "outside/basekit/CAdoDBFields.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "platform/core/TextHelpers.h"

#include <cstdio>

void CAdoDBFields::Put(const std::string& name, CAdoValue value)
{
    for (auto& f : m_fields) {
        if (platform::iequals(f.first, name)) {
            f.second = std::move(value);
            return;
        }
    }
    m_fields.emplace_back(name, std::move(value));
}

void CAdoDBFields::AddField(const std::string& name, CAdoValue value)
{
    Put(name, std::move(value));
}

bool CAdoDBFields::HasField(const std::string& name) const
{
    for (const auto& f : m_fields)
        if (platform::iequals(f.first, name)) return true;
    return false;
}

CAdoValue CAdoDBFields::GetValue(const std::string& name) const
{
    for (const auto& f : m_fields)
        if (platform::iequals(f.first, name)) return f.second;
    return {};
}

bool CAdoDBFields::IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > 128) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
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
    std::string sets;
    for (const auto& [name, value] : m_fields) {
        if (!IsValidName(name)) return {};
        if (!sets.empty()) sets += ',';
        sets += name + "=?";
        st.params.push_back(value);
    }
    const std::string where = condition.WhereText(st.params);
    st.sql = "Update " + table + " Set " + sets + " Where " + where;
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
    const CAdoStatement update = GetUpdateString(table, condition);
    CAdoDBFields row = *this;
    for (const auto& [column, value] : condition.Terms())
        if (!row.HasField(column)) row.Put(column, value);
    const CAdoStatement insert = row.GetInsertString(table);
    if (!update.IsValid() || !insert.IsValid()) {
        m_lastError = "invalid table, column list or condition for " + table;
        return false;
    }
    // A savepoint nests inside a transaction the caller may hold.
    if (db->Execute("SAVEPOINT ado_save_to_db") < 0) {
        m_lastError = db->GetLastError();
        return false;
    }
    long affected = db->Execute(update);
    if (affected == 0 && insertIfMissing) affected = db->Execute(insert);
    if (affected < 0) {
        m_lastError = db->GetLastError();
        db->Execute("ROLLBACK TO ado_save_to_db");
        db->Execute("RELEASE ado_save_to_db");
        return false;
    }
    if (db->Execute("RELEASE ado_save_to_db") < 0) {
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
