#pragma once
// The current row of a query walked as it runs (CAdoSqlEx::ForEachRow): the
// field getters of a record set, read straight from the statement, so that
// no copy of the rows is made first. Valid only during the visit it is given
// to, which holds the connection's lock. Fields are found by column name
// without regard to case; a missing column, a null, or a value of the wrong
// type gives the getter's default.
#include "outside/basekit/CAdoValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

class CAdoRowReader {
public:
    // The statement stands on a row.
    explicit CAdoRowReader(sqlite3_stmt* stmt);
    CAdoRowReader(const CAdoRowReader&) = delete;
    CAdoRowReader& operator=(const CAdoRowReader&) = delete;

    std::size_t GetFieldCount() const { return m_columns.size(); }
    const std::string& GetFieldName(std::size_t index) const { return m_columns.at(index); }
    bool HasField(std::string_view name) const { return FindColumn(name) >= 0; }

    bool IsFieldNull(std::string_view name) const;
    int GetFieldInt(std::string_view name, int def = 0) const;
    long long GetFieldInt64(std::string_view name, long long def = 0) const;
    std::string GetFieldString(std::string_view name) const;   // "" for null or missing
    // The same into out, whose buffer is reused.
    void GetFieldString(std::string_view name, std::string& out) const;
    // The raw value; null for a missing column.
    CAdoValue GetFieldValue(std::string_view name) const;

    // The index of a column (-1 when missing), for the getters by index
    // that a walk over many rows uses to skip the search by name.
    int ColumnIndex(std::string_view name) const { return FindColumn(name); }
    int GetFieldInt(int column, int def = 0) const;
    long long GetFieldInt64(int column, long long def = 0) const;
    void GetFieldString(int column, std::string& out) const;

    // A column value of a row, as a record set holds it. Read under the
    // connection's lock.
    static CAdoValue ValueOf(sqlite3_value* value);

private:
    int FindColumn(std::string_view name) const;
    // The column's value, null for a missing column.
    sqlite3_value* Column(std::string_view name) const { return ColumnAt(FindColumn(name)); }
    sqlite3_value* ColumnAt(int column) const;

    sqlite3_stmt* m_stmt;
    std::vector<std::string> m_columns;
    // Where the next look-up starts: readers mostly take the columns in order.
    mutable std::size_t m_next = 0;
};
