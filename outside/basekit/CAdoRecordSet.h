#pragma once
// The rows a query gave, walked like a forward recordset: IsEOF, MoveNext.
// The rows are read completely when the query runs, so a record set does not
// hold the database busy and stays valid after its connection is closed.
// Fields are found by column name without regard to case. A missing column,
// a null, or a value of the wrong type gives the default of the getter; the
// Try... forms say which it was.
#include "outside/basekit/CAdoValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A calendar time as the database stores it ("2024-5-1 8:03:09", leading
// zeros optional). Zero everywhere means "no date".
struct CAdoDate {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;

    bool operator==(const CAdoDate&) const = default;
    // Parses "Y-M-D", "Y-M-D h:m" or "Y-M-D h:m:s" ('/' and 'T' accepted);
    // false, with out untouched, for anything else or an impossible date.
    static bool Parse(const std::string& text, CAdoDate& out);
    // "%u-%u-%u %u:%u:%u", the form the system writes.
    std::string ToString() const;
};

class CAdoRecordSet {
public:
    CAdoRecordSet(std::vector<std::string> columns, std::vector<std::vector<CAdoValue>> rows);

    // The walk.
    bool IsEOF() const { return m_current >= m_rows.size(); }
    bool IsBOF() const { return m_rows.empty(); }
    void MoveNext();
    void MoveFirst() { m_current = 0; }
    std::size_t GetRecordCount() const { return m_rows.size(); }

    // Columns.
    std::size_t GetFieldCount() const { return m_columns.size(); }
    const std::string& GetFieldName(std::size_t index) const { return m_columns.at(index); }
    bool HasField(const std::string& name) const { return FindColumn(name) >= 0; }
    // The index of the column of that name among columns, -1 when none;
    // whether a column has that name. ASCII case is ignored.
    static int FindColumnIn(const std::vector<std::string>& columns, std::string_view name);
    static bool IsColumnName(std::string_view column, std::string_view name);

    // Values of the current row. At EOF every field reads as missing.
    bool IsFieldNull(const std::string& name) const;
    int GetFieldInt(const std::string& name, int def = 0) const;
    long long GetFieldInt64(const std::string& name, long long def = 0) const;
    double GetFieldDouble(const std::string& name, double def = 0.0) const;
    std::string GetFieldString(const std::string& name) const;       // "" for null or missing
    CAdoDate GetFieldDate(const std::string& name) const;             // zero date when not a date

    bool TryGetFieldInt(const std::string& name, int& out) const;    // false: missing, null, not a number or out of range
    bool TryGetFieldInt64(const std::string& name, long long& out) const;
    bool TryGetFieldDouble(const std::string& name, double& out) const;
    bool TryGetFieldString(const std::string& name, std::string& out) const;  // false: missing or null
    bool TryGetFieldDate(const std::string& name, CAdoDate& out) const;
    // The raw value; null for a missing column.
    CAdoValue GetFieldValue(const std::string& name) const;

private:
    int FindColumn(const std::string& name) const;
    const CAdoValue* Field(const std::string& name) const;

    std::vector<std::string> m_columns;
    std::vector<std::vector<CAdoValue>> m_rows;
    std::size_t m_current = 0;
};
