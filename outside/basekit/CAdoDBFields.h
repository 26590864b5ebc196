#pragma once
// A list of column values for one row, in the order they were added, and the
// statements that write it: insert, update by row id, and save by a condition
// (update the selected row, else insert one). Values are always bound as
// parameters; table and column names must be plain SQL names.
#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoStatement.h"
#include "outside/basekit/CAdoValue.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CAdoSqlEx;

class CAdoDBFields {
public:
    // Adding a column that is already listed (names compared without regard
    // to case) replaces its value and keeps its place.
    // An int, real or text column: AddField("mtu", 1500), AddField("vendor", text).
    void AddField(const std::string& name, CAdoValue value);
    void AddField(std::string&& name, CAdoValue value);
    void AddNullField(const std::string& name) { AddField(name, CAdoValue()); }
    void Clear()
    {
        m_names.clear();
        m_values.clear();
        m_seen = {};
        m_namesValid = true;
    }

    std::size_t GetCount() const { return m_names.size(); }
    bool HasField(const std::string& name) const;
    CAdoValue GetValue(const std::string& name) const;   // null when not listed
    // The columns and their values, in the order added.
    std::vector<std::pair<std::string, CAdoValue>> Fields() const;

    // "Insert Into t (a,b) Values (?,?)"; invalid (empty) for an empty list or a bad name.
    CAdoStatement GetInsertString(const std::string& table) const;
    // "Update t Set a=?,b=? Where id=?".
    CAdoStatement GetUpdateString(const std::string& table, long long rowId) const;
    CAdoStatement GetUpdateString(const std::string& table, const CAdoCondition& condition) const;

    // Writes the list into the rows the condition selects; when none is
    // selected and insertIfMissing is set, inserts a row of the list plus the
    // condition's columns. Both steps run under one savepoint, so a failure
    // leaves the table as it was. False for a null or closed handle, an empty
    // list or condition, or a database error (see GetLastError()).
    bool SaveToDB(CAdoSqlEx* db, const std::string& table, const CAdoCondition& condition, bool insertIfMissing);
    // Inserts the list as a new row unless a row matches the condition (none
    // given: always), with one statement that undoes itself when it fails:
    // 1 inserted, 0 a row matched and nothing was written, -1 an error or an
    // invalid name (see GetLastError()).
    int InsertToDB(CAdoSqlEx* db, const std::string& table, const CAdoCondition& unlessMatched = CAdoCondition());

    const std::string& GetLastError() const { return m_lastError; }

    // Cuts text to at most max bytes, never inside a UTF-8 character. With
    // wholeItems set the text is a comma-separated list and is cut after the
    // last item that fits whole, so no number is cut in half.
    static std::string LimitString(const std::string& text, std::size_t max, bool wholeItems = false);
    // A quoted SQL text literal ('' for each ') and a number's text, for the
    // rare statement that must carry a literal. Prefer bound parameters.
    static std::string GetStringVal(const std::string& text);
    template <std::integral T>
    static std::string GetNumberVal(T number) { return std::to_string(number); }
    static std::string GetNumberVal(double number);

    // Field reads of the current row.
    static int GetFieldValueInt(const CAdoRecordSet& rs, const std::string& column);
    static std::string GetFieldValueString(const CAdoRecordSet& rs, const std::string& column);

    // A plain SQL name: a letter or '_', then letters, digits or '_'.
    static bool IsValidName(const std::string& name);

private:
    void Put(std::string&& name, CAdoValue value);
    int Find(const std::string& name) const;
    // "Insert Into t (a,b" without the closing part; the columns unchecked.
    void AppendInsertHead(std::string& sql, const std::string& table) const;
    // "Update t Set a=?,b=? Where ..." with the condition's values; false
    // for an empty list, a bad name or an invalid condition.
    bool UpdateText(const std::string& table, const CAdoCondition& condition, std::string& sql,
                    std::vector<CAdoValue>& whereValues) const;
    // Runs sql with the listed values followed by extra (the write's own
    // statements bind the list in place, without a copy).
    long ExecuteWith(CAdoSqlEx* db, const std::string& sql, const std::vector<CAdoValue>& extra);

    // Names and values side by side.
    std::vector<std::string> m_names;
    std::vector<CAdoValue> m_values;
    // A bit per (length, first letter) of the names listed: a name whose bit
    // is clear is not listed, without a search.
    std::array<std::uint64_t, 2> m_seen{};
    bool m_namesValid = true;   // every listed name is a plain SQL name
    std::string m_lastError;
};
