#pragma once
// A statement that its connection keeps prepared until Close, for writers
// that run it row after row: the text is neither built nor looked up per row,
// and the row's values are bound in place from a Row, never copied.
//
// Parameters are numbered ("?1", "?2"): ?N takes the row's value N-1, so one
// row serves an insert, an update and a look-up of the same columns. A run
// resets the statement and clears its bindings before it returns, so a kept
// statement holds no lock and no value between runs.
//
// Owned by the connection (CAdoSqlEx::KeepStatement); a holder that may
// outlive a Close compares CAdoSqlEx::KeptGeneration before it runs one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAdoSqlEx;
struct sqlite3_stmt;

class CAdoKeptStatement {
public:
    // The values of one row, by column number. Texts are viewed: they must
    // outlive the run that binds them.
    class Row {
    public:
        explicit Row(std::size_t columns = 0) : m_values(columns) {}
        void Resize(std::size_t columns) { m_values.assign(columns, Value{}); }
        std::size_t Size() const { return m_values.size(); }
        void SetNull(std::size_t i) { m_values[i] = Value{}; }
        void Set(std::size_t i, long long v) { m_values[i] = Value{Kind::Integer, v, nullptr, 0}; }
        void Set(std::size_t i, int v) { Set(i, static_cast<long long>(v)); }
        void Set(std::size_t i, std::string_view v) { m_values[i] = Value{Kind::Text, 0, v.data(), v.size()}; }
        void Set(std::size_t i, const char* v) = delete;   // say std::string_view: the text is not copied

    private:
        friend class CAdoKeptStatement;
        enum class Kind : std::uint8_t { Null, Integer, Text };
        struct Value {
            Kind kind = Kind::Null;
            long long integer = 0;
            const char* text = nullptr;
            std::size_t size = 0;
        };
        std::vector<Value> m_values;
    };

    ~CAdoKeptStatement();
    CAdoKeptStatement(const CAdoKeptStatement&) = delete;
    CAdoKeptStatement& operator=(const CAdoKeptStatement&) = delete;

    const std::string& GetText() const { return m_sql; }
    // The number of the highest parameter: the row must hold at least that
    // many values.
    int GetParameterCount() const;

    // Runs a statement that gives no rows: the rows it changed, or -1 on an
    // error (the connection's last error set).
    long Execute(const Row& row);
    // Runs a query: 1 when it gives a row, 0 when none, -1 on an error.
    int Exists(const Row& row);

private:
    friend class CAdoSqlEx;
    CAdoKeptStatement(CAdoSqlEx& db, sqlite3_stmt* stmt, std::string sql);
    // Binds the row; false (last error set) when it holds too few values.
    bool Bind(const Row& row);
    void Release();

    CAdoSqlEx& m_db;
    sqlite3_stmt* m_stmt;
    std::string m_sql;
};
