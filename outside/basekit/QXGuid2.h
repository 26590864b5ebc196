#pragma once
// The identifier of maps, tasks and other stored objects: a signed 64-bit
// number. Built by default it is the unset identifier -1; an identifier is
// valid when it is above zero. Comparison is signed, so -1 < 0.
//
// Generated identifiers carry the host id (1 to 255) in bits 55 to 62, so two
// hosts never generate the same identifier, and a time-ordered sequence below.
#include <cstdint>
#include <functional>
#include <string>

class QXGuid2 {
public:
    static constexpr std::int64_t kUnset = -1;

    QXGuid2() = default;
    QXGuid2(std::int64_t value) : m_value(value) {}   // implicit on purpose: QXGuid2 g = 0;

    std::int64_t GetValue() const { return m_value; }
    bool IsValid() const { return m_value > 0; }

    // Decimal text (integer type 0, the only type).
    std::string ToString(int intType = 0) const;
    // Sixteen lower-case hex digits of the two's complement value.
    std::string ToStringHex() const;
    // The identifier a text names; the unset identifier for a text that is not
    // one (empty, junk, out of range).
    static QXGuid2 Parse(const std::string& text, int intType = 0);
    static QXGuid2 ParseHex(const std::string& text);
    static bool TryParse(const std::string& text, QXGuid2& out, int intType = 0);
    static bool TryParseHex(const std::string& text, QXGuid2& out);

    // A new valid identifier, unique on this host for the process's life and
    // beyond (time ordered). Needs a host id; without one (0) it picks one.
    static QXGuid2 GenerateGuid();
    // The per-host id, 0 until set.
    static int GetHostID();
    // False (and no change) outside 1 to 255.
    static bool SetHostID(int hostId);

    friend bool operator==(const QXGuid2& a, const QXGuid2& b) { return a.m_value == b.m_value; }
    friend bool operator!=(const QXGuid2& a, const QXGuid2& b) { return a.m_value != b.m_value; }
    friend bool operator<(const QXGuid2& a, const QXGuid2& b) { return a.m_value < b.m_value; }
    friend bool operator>(const QXGuid2& a, const QXGuid2& b) { return a.m_value > b.m_value; }
    friend bool operator<=(const QXGuid2& a, const QXGuid2& b) { return a.m_value <= b.m_value; }
    friend bool operator>=(const QXGuid2& a, const QXGuid2& b) { return a.m_value >= b.m_value; }

private:
    std::int64_t m_value = kUnset;
};

template <>
struct std::hash<QXGuid2> {
    std::size_t operator()(const QXGuid2& g) const noexcept { return std::hash<std::int64_t>()(g.GetValue()); }
};
