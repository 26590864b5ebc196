#pragma once
// Writes rows of one table, column list fixed, through statements its
// connection keeps prepared (CAdoKeptStatement): for a writer that writes
// many rows, an exchange or a save of many records. Each write binds the
// values set since the last one in place; nothing is copied per row.
//
// The writes are those of CAdoDBFields with the same rules: an insert, an
// insert unless a row of the key values is there, and an update of the
// keyed row, else an insert. A write that may leave part of its work behind
// (the table has a trigger or a FAIL constraint) runs under a savepoint, so
// a failure leaves the table as it was.
//
// One writer is used with one connection at a time; switching connections
// or a Close of the connection makes it ask for its statements again. The
// connection object outlives the writer's use of it (writers are held per
// exchange or per save).
#include "outside/basekit/CAdoKeptStatement.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CAdoSqlEx;

class CAdoRowWriter {
public:
    // The table, its columns and the texts of the writes, made once: many
    // writers of one table may share it. table and columns: plain SQL
    // names. keys: the indexes of the columns whose values select a row (at
    // least one for the keyed writes).
    class Layout {
    public:
        Layout(std::string table, const std::vector<std::string>& columns, const std::vector<std::size_t>& keys);
        // False for a bad name or key index: every write fails then.
        bool IsValid() const { return m_valid; }

    private:
        friend class CAdoRowWriter;
        enum Which { InsertRow, UpdateRow, LookUp, StatementCount };
        std::string m_table;
        std::size_t m_columns = 0;
        std::string m_texts[StatementCount];
        bool m_valid = true;
    };

    // A writer of the layout, which must outlive it.
    explicit CAdoRowWriter(const Layout& layout);
    // A writer with a layout of its own.
    CAdoRowWriter(std::string table, const std::vector<std::string>& columns, const std::vector<std::size_t>& keys);
    CAdoRowWriter(const CAdoRowWriter&) = delete;
    CAdoRowWriter& operator=(const CAdoRowWriter&) = delete;

    bool IsValid() const { return m_layout->m_valid; }
    const std::string& GetTable() const { return m_layout->m_table; }

    // The values of the next write, by column index. A text is viewed, not
    // copied: it must outlive the write. A key's value is never null.
    void Set(std::size_t column, long long value) { m_row.Set(column, value); }
    void Set(std::size_t column, int value) { m_row.Set(column, value); }
    void Set(std::size_t column, std::string_view value) { m_row.Set(column, value); }
    void Set(std::size_t column, const char* value) = delete;
    void SetNull(std::size_t column) { m_row.SetNull(column); }

    // Inserts the row: 1, or -1 on an error. With unlessPresent nothing is
    // written when a row of the key values is there: 0 then.
    int Insert(CAdoSqlEx* db, bool unlessPresent = false);
    // Updates the rows of the key values; inserts the row when there is
    // none. False on an error.
    bool Save(CAdoSqlEx* db);

    const std::string& GetLastError() const { return m_lastError; }

private:
    using Which = Layout::Which;
    // The kept statement, asked of the connection when it changed.
    CAdoKeptStatement* Statement(CAdoSqlEx* db, Which which);
    // Checks the handle and the layout, and opens the savepoint the write
    // may need.
    bool Begin(CAdoSqlEx* db, bool& guarded);
    bool End(CAdoSqlEx* db, bool guarded, bool ok);

    std::unique_ptr<const Layout> m_own;
    const Layout* m_layout;
    CAdoKeptStatement::Row m_row;
    CAdoSqlEx* m_db = nullptr;
    std::uint64_t m_generation = 0;
    CAdoKeptStatement* m_kept[Layout::StatementCount] = {};
    std::string m_lastError;
};
