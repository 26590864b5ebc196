#pragma once
// One value of a database field or of a bound statement parameter: null, an
// integer, a real or a text. Texts carry bytes as they are (blobs read back as
// texts). Implicit constructors let callers write db.DoQuery(sql, {name, 3}).
#include <cstdint>
#include <string>

class CAdoValue {
public:
    enum class Type { Null, Integer, Real, Text };

    CAdoValue() = default;
    CAdoValue(std::nullptr_t) {}
    CAdoValue(int v) : m_type(Type::Integer), m_int(v) {}
    CAdoValue(unsigned v) : m_type(Type::Integer), m_int(v) {}
    CAdoValue(long v) : m_type(Type::Integer), m_int(v) {}
    CAdoValue(long long v) : m_type(Type::Integer), m_int(v) {}
    CAdoValue(unsigned long v) : m_type(Type::Integer), m_int(static_cast<long long>(v)) {}
    CAdoValue(double v) : m_type(Type::Real), m_real(v) {}
    CAdoValue(const char* v);           // null pointer gives a null value
    CAdoValue(std::string v) : m_type(Type::Text), m_text(std::move(v)) {}
    CAdoValue(bool) = delete;           // say 0 or 1: a bool column is an int here

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }

    // Conversions. A text converts to a number only when it is one, whole
    // (surrounding blanks allowed); the bool answers say whether it did.
    bool ToInt64(long long& out) const;
    bool ToDouble(double& out) const;
    // Null gives "", numbers their decimal text.
    std::string ToString() const;

    long long GetInt64() const { return m_int; }
    double GetReal() const { return m_real; }
    const std::string& GetText() const { return m_text; }

    bool operator==(const CAdoValue& other) const;

private:
    Type m_type = Type::Null;
    long long m_int = 0;
    double m_real = 0.0;
    std::string m_text;
};
