/*
 * Holds a query's rows in memory and reads the fields of the current one by column name. Every
 * field getter goes through Field, which yields null at the end of the rows or for an unknown
 * column. The Try forms convert that value and report success, and the plain getters for numbers,
 * text and dates build on them and fall back to a default. Dates are stored as text and pass
 * through the strict parser of CAdoDate.
 */
#include "outside/basekit/CAdoRecordSet.h"

#include "platform/core/TextHelpers.h"

#include <climits>
#include <cstdio>

namespace {

bool readNumber(const std::string& s, std::size_t& i, int& out, int maxDigits)
{
    // Reads at most maxDigits digits and leaves i behind them. The limit keeps the value small,
    // and a longer number fails at the separator the caller expects next: "20245-1-1" gives 2024,
    // then finds '5' instead of '-'. Without any digit, out is not changed.
    const std::size_t start = i;
    long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < static_cast<std::size_t>(maxDigits))
        v = v * 10 + (s[i++] - '0');
    if (i == start) return false;
    out = static_cast<int>(v);
    return true;
}

// 2000 is a leap year, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m)
{
    // The month indexes the table, so it must already be known to lie in 1 to 12.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

bool CAdoDate::Parse(const std::string& raw, CAdoDate& out)
{
    const std::string s = platform::trim(raw);
    // The parts are gathered in a local date, so out is written only after every check has passed.
    CAdoDate d;
    std::size_t i = 0;
    auto sep = [&](char a, char b) {
        if (i < s.size() && (s[i] == a || s[i] == b)) {
            ++i;
            return true;
        }
        return false;
    };
    if (!readNumber(s, i, d.year, 4) || !sep('-', '/') || !readNumber(s, i, d.month, 2) || !sep('-', '/')
        || !readNumber(s, i, d.day, 2))
        return false;
    // A date alone is complete; its time stays 0:0:0. Anything after the day must be a time with
    // at least hours and minutes.
    if (i < s.size()) {
        if (!sep(' ', 'T')) return false;
        while (i < s.size() && s[i] == ' ') ++i;
        if (!readNumber(s, i, d.hour, 2) || !sep(':', ':') || !readNumber(s, i, d.minute, 2)) return false;
        if (sep(':', ':') && !readNumber(s, i, d.second, 2)) return false;
        // fractions of a second are dropped
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        }
        // Text left over, such as a time zone, makes the whole value invalid.
        if (i != s.size()) return false;
    }
    // The order matters: the month is checked before daysIn uses it. So 2023-2-29 fails and
    // 2024-2-29 passes.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month) || d.hour > 23
        || d.minute > 59 || d.second > 59)
        return false;
    out = d;
    return true;
}

std::string CAdoDate::ToString() const
{
    char buf[64];
    // No leading zeros are written: "2024-5-1 8:03:09" is parsed and comes back as "2024-5-1
    // 8:3:9".
    std::snprintf(buf, sizeof buf, "%u-%u-%u %u:%u:%u", unsigned(year), unsigned(month), unsigned(day),
                  unsigned(hour), unsigned(minute), unsigned(second));
    return buf;
}

CAdoRecordSet::CAdoRecordSet(std::vector<std::string> columns, std::vector<std::vector<CAdoValue>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void CAdoRecordSet::MoveNext()
{
    // Stops one past the last row, so further calls at the end change nothing.
    if (m_current < m_rows.size()) ++m_current;
}

int CAdoRecordSet::FindColumn(const std::string& name) const
{
    return FindColumnIn(m_columns, name);
}

bool CAdoRecordSet::IsColumnName(std::string_view column, std::string_view name)
{
    // Called for every field read: the length rules out most columns, and
    // ASCII case folding (SQL names) needs no locale.
    const std::size_t len = name.size();
    if (column.size() != len) return false;
    for (std::size_t k = 0; k < len; ++k) {
        char a = column[k], b = name[k];
        if (a == b) continue;
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + ('a' - 'A'));
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + ('a' - 'A'));
        if (a != b) return false;
    }
    return true;
}

int CAdoRecordSet::FindColumnIn(const std::vector<std::string>& columns, std::string_view name)
{
    // When two columns share a name, as a join may give, the first one is found.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (IsColumnName(columns[i], name)) return static_cast<int>(i);
    return -1;
}

const CAdoValue* CAdoRecordSet::Field(const std::string& name) const
{
    if (IsEOF()) return nullptr;
    const int c = FindColumn(name);
    if (c < 0) return nullptr;
    const auto& row = m_rows[m_current];
    // A row shorter than the column list reads as missing there. The pointer leads into m_rows, so
    // it is good only as long as this record set.
    return static_cast<std::size_t>(c) < row.size() ? &row[c] : nullptr;
}

bool CAdoRecordSet::IsFieldNull(const std::string& name) const
{
    const CAdoValue* v = Field(name);
    // True for a missing column and at the end of the rows too, not only for a stored null.
    return !v || v->IsNull();
}

CAdoValue CAdoRecordSet::GetFieldValue(const std::string& name) const
{
    const CAdoValue* v = Field(name);
    return v ? *v : CAdoValue();
}

bool CAdoRecordSet::TryGetFieldInt64(const std::string& name, long long& out) const
{
    const CAdoValue* v = Field(name);
    return v && v->ToInt64(out);
}

bool CAdoRecordSet::TryGetFieldInt(const std::string& name, int& out) const
{
    long long v = 0;
    // Read as 64 bits first, so that 3000000000 is refused instead of being cut down to a wrong
    // int.
    if (!TryGetFieldInt64(name, v) || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool CAdoRecordSet::TryGetFieldDouble(const std::string& name, double& out) const
{
    const CAdoValue* v = Field(name);
    return v && v->ToDouble(out);
}

bool CAdoRecordSet::TryGetFieldString(const std::string& name, std::string& out) const
{
    const CAdoValue* v = Field(name);
    // Null is refused here, which lets a caller tell it from an empty text; numbers are accepted
    // and turned into text.
    if (!v || v->IsNull()) return false;
    out = v->ToString();
    return true;
}

bool CAdoRecordSet::TryGetFieldDate(const std::string& name, CAdoDate& out) const
{
    const CAdoValue* v = Field(name);
    // Only text values are tried as dates; a number is not taken as a timestamp.
    return v && v->GetType() == CAdoValue::Type::Text && CAdoDate::Parse(v->GetText(), out);
}

int CAdoRecordSet::GetFieldInt(const std::string& name, int def) const
{
    int v = def;
    return TryGetFieldInt(name, v) ? v : def;
}

long long CAdoRecordSet::GetFieldInt64(const std::string& name, long long def) const
{
    long long v = def;
    return TryGetFieldInt64(name, v) ? v : def;
}

double CAdoRecordSet::GetFieldDouble(const std::string& name, double def) const
{
    double v = def;
    return TryGetFieldDouble(name, v) ? v : def;
}

std::string CAdoRecordSet::GetFieldString(const std::string& name) const
{
    std::string v;
    return TryGetFieldString(name, v) ? v : std::string();
}

CAdoDate CAdoRecordSet::GetFieldDate(const std::string& name) const
{
    CAdoDate d;
    // The result can be ignored: on failure d keeps its zeros, which mean "no date".
    TryGetFieldDate(name, d);
    return d;
}
