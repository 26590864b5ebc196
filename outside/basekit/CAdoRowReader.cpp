/*
 * Reads the row a running statement stands on, by column name or by index, and converts its SQLite
 * values to numbers, text or CAdoValue. The column names are copied once at construction, while
 * values are fetched from the statement at each call, so one reader serves row after row. A name
 * goes through FindColumn to an index and then through ColumnAt to a value, and a missing column
 * travels that path as -1 and then as a null pointer. Look-ups by name share the position m_next,
 * which they move even though they are const.
 */
#include "outside/basekit/CAdoRowReader.h"

#include "outside/basekit/CAdoRecordSet.h"

#include <sqlite3.h>

#include <climits>

namespace {

// Texts and blobs as their bytes are, into out.
void assignText(sqlite3_value* value, std::string& out)
{
    // The pointer is fetched before the length, because fetching it may convert the value and so
    // change its byte count. SQLite gives a null pointer for an empty blob, which ends as an empty
    // text.
    const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
    if (p)
        out.assign(p, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    else
        out.clear();
}

std::string textOf(sqlite3_value* value)
{
    std::string out;
    assignText(value, out);
    return out;
}

} // namespace

CAdoRowReader::CAdoRowReader(sqlite3_stmt* stmt) : m_stmt(stmt)
{
    const int n = sqlite3_column_count(stmt);
    m_columns.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        m_columns.emplace_back(name ? name : "");
    }
}

CAdoValue CAdoRowReader::ValueOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_NULL: return {};
    default: return textOf(value);
    }
}

int CAdoRowReader::FindColumn(std::string_view name) const
{
    // The column after the last one found is tried first, by its exact
    // spelling before the comparison that ignores case; after the last
    // column, the first (the next row's first read).
    if (m_next >= m_columns.size())
        m_next = 0;
    // With columns Id, Name, Qty read in order, m_next goes 1, 2, 3 and wraps to 0 for the next
    // row's Id, so the full search is not needed. The size check also covers a statement without
    // columns.
    if (m_next < m_columns.size() &&
        (m_columns[m_next] == name || CAdoRecordSet::IsColumnName(m_columns[m_next], name)))
        return static_cast<int>(m_next++);
    const int found = CAdoRecordSet::FindColumnIn(m_columns, name);
    // A name that is not found leaves m_next alone, so one absent column does not disturb the
    // reads in order that follow.
    if (found >= 0)
        m_next = static_cast<std::size_t>(found) + 1;
    return found;
}

sqlite3_value* CAdoRowReader::ColumnAt(int c) const
{
    // One call that takes the connection's lock; the value's own calls
    // take none (the visit holds it).
    return c < 0 || c >= static_cast<int>(m_columns.size()) ? nullptr : sqlite3_column_value(m_stmt, c);
}

bool CAdoRowReader::IsFieldNull(std::string_view name) const
{
    sqlite3_value* v = Column(name);
    return !v || sqlite3_value_type(v) == SQLITE_NULL;
}

CAdoValue CAdoRowReader::GetFieldValue(std::string_view name) const
{
    sqlite3_value* v = Column(name);
    return v ? ValueOf(v) : CAdoValue();
}

long long CAdoRowReader::GetFieldInt64(std::string_view name, long long def) const
{
    return GetFieldInt64(FindColumn(name), def);
}

long long CAdoRowReader::GetFieldInt64(int column, long long def) const
{
    sqlite3_value* v = ColumnAt(column);
    if (!v)
        return def;
    // Integers skip the detour through a CAdoValue; other types depend on ToInt64 accepting them.
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    long long n = def;
    return ValueOf(v).ToInt64(n) ? n : def;
}

int CAdoRowReader::GetFieldInt(std::string_view name, int def) const
{
    return GetFieldInt(FindColumn(name), def);
}

int CAdoRowReader::GetFieldInt(int column, int def) const
{
    // LLONG_MIN stands for "no value" here. It lies outside the int range anyway, so a stored
    // LLONG_MIN gives def too. A stored 3000000000 also gives def instead of a truncated number.
    const long long n = GetFieldInt64(column, LLONG_MIN);
    return n == LLONG_MIN || n < INT_MIN || n > INT_MAX ? def : static_cast<int>(n);
}

std::string CAdoRowReader::GetFieldString(std::string_view name) const
{
    std::string out;
    GetFieldString(name, out);
    return out;
}

void CAdoRowReader::GetFieldString(std::string_view name, std::string& out) const
{
    GetFieldString(FindColumn(name), out);
}

void CAdoRowReader::GetFieldString(int column, std::string& out) const
{
    sqlite3_value* v = ColumnAt(column);
    if (!v) {
        out.clear();
        return;
    }
    // Text and blob bytes go straight into the caller's buffer; numbers and null are formatted
    // through a temporary value.
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB: assignText(v, out); return;
    default: out = ValueOf(v).ToString();
    }
}
