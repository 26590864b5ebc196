#include "outside/basekit/CAdoValue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without surrounding blanks; false when nothing is left.
bool trimmed(const std::string& s, std::string& out)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    out = s.substr(b, e - b);
    return !out.empty();
}

} // namespace

CAdoValue::CAdoValue(const char* v)
{
    // A null pointer keeps the default Null type, while "" becomes an empty Text, so the two never
    // compare equal.
    if (v) {
        m_type = Type::Text;
        m_text = v;
    }
}

bool CAdoValue::ToInt64(long long& out) const
{
    switch (m_type) {
    case Type::Integer:
        out = m_int;
        return true;
    case Type::Real:
        // 2^63 is refused but -2^63 fits; a cast outside that range would be undefined. Within it
        // the fraction is cut off: -2.9 gives -2.
        if (!std::isfinite(m_real) || m_real >= 9.2233720368547758e18 || m_real < -9.2233720368547758e18)
            return false;
        out = static_cast<long long>(m_real);
        return true;
    case Type::Text: {
        std::string t;
        if (!trimmed(m_text, t)) return false;
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(t.c_str(), &end, 10);
        if (errno == 0 && end && *end == '\0') {
            out = v;
            return true;
        }
        // "12.0" from a real column written as text
        double d = 0;
        // A text with a fraction is refused: "12.5" fails, though the Real 12.5 gives 12. Integers
        // too large for strtoll also come here and then fail the Real range check.
        if (!ToDouble(d) || d != std::floor(d)) return false;
        return CAdoValue(d).ToInt64(out);
    }
    case Type::Null:
        break;
    }
    return false;
}

bool CAdoValue::ToDouble(double& out) const
{
    switch (m_type) {
    case Type::Integer:
        out = static_cast<double>(m_int);
        return true;
    case Type::Real:
        out = m_real;
        return true;
    case Type::Text: {
        std::string t;
        if (!trimmed(m_text, t)) return false;
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        // strtod accepts "inf" and "nan" too, so isfinite has to refuse them.
        if (errno != 0 || !end || *end != '\0' || !std::isfinite(v)) return false;
        out = v;
        return true;
    }
    case Type::Null:
        break;
    }
    return false;
}

std::string CAdoValue::ToString() const
{
    switch (m_type) {
    case Type::Integer:
        return std::to_string(m_int);
    case Type::Real: {
        char buf[64];
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 12.0 gives
        // "12".
        std::snprintf(buf, sizeof buf, "%.15g", m_real);
        return buf;
    }
    case Type::Text:
        return m_text;
    case Type::Null:
        break;
    }
    return {};
}

bool CAdoValue::operator==(const CAdoValue& other) const
{
    // Nothing is converted here: Integer 1 differs from Real 1.0. Two Nulls are equal, unlike in
    // SQL.
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type::Integer: return m_int == other.m_int;
    case Type::Real: return m_real == other.m_real;
    case Type::Text: return m_text == other.m_text;
    case Type::Null: return true;
    }
    return false;
}
