/*
 * Builds the insert, update and look-up texts for one table and runs them through statements kept
 * by the connection. A Layout makes the texts once, and each writer holds its own row of values
 * and pointers to the kept statements. A write goes through Begin, which checks the handle and
 * layout and may open a savepoint, then Statement, then End, which closes the savepoint and
 * settles the error text. Once Begin has succeeded, every path must reach End, or an open
 * savepoint would stay behind.
 */
#include "outside/basekit/CAdoRowWriter.h"

#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoSqlEx.h"

CAdoRowWriter::Layout::Layout(std::string table, const std::vector<std::string>& columns,
                              const std::vector<std::size_t>& keys)
    : m_table(std::move(table)), m_columns(columns.size())
{
    // The names are pasted into the SQL unquoted, so they must pass the name check first.
    m_valid = !columns.empty() && CAdoDBFields::IsValidName(m_table);
    for (const std::string& c : columns)
        m_valid = m_valid && CAdoDBFields::IsValidName(c);
    for (const std::size_t k : keys)
        m_valid = m_valid && k < columns.size();
    // Leaving here keeps the texts empty and also keeps a bad key index from reaching columns[k]
    // below.
    if (!m_valid)
        return;
    // Parameters are numbered by column, so one bound row fits all three texts. For table T,
    // columns Id and Name and key 0, the update is "Update T Set Id=?1,Name=?2 Where Id=?1": the
    // key appears twice but is bound once.
    const auto mark = [](std::size_t i) { return "?" + std::to_string(i + 1); };
    std::string& insert = m_texts[InsertRow];
    insert = "Insert Into " + m_table + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        insert += (i ? "," : "") + columns[i];
        marks += (i ? "," : "") + mark(i);
    }
    insert += ") Values (" + marks + ")";
    if (keys.empty())
        return;
    // In SQL "=" is never true for a null, so a null key value would select no row.
    std::string where;
    for (const std::size_t k : keys)
        where += (where.empty() ? "" : " And ") + columns[k] + "=" + mark(k);
    std::string& update = m_texts[UpdateRow];
    update = "Update " + m_table + " Set ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        update += (i ? "," : "") + columns[i] + "=" + mark(i);
    update += " Where " + where;
    m_texts[LookUp] = "Select 1 From " + m_table + " Where " + where + " Limit 1";
}

CAdoRowWriter::CAdoRowWriter(const Layout& layout) : m_layout(&layout), m_row(layout.m_columns) {}

// m_own is declared before m_layout and is therefore initialised first; m_layout takes its pointer
// from it.
CAdoRowWriter::CAdoRowWriter(std::string table, const std::vector<std::string>& columns,
                             const std::vector<std::size_t>& keys)
    : m_own(std::make_unique<const Layout>(std::move(table), columns, keys)), m_layout(m_own.get()),
      m_row(columns.size())
{
}

CAdoKeptStatement* CAdoRowWriter::Statement(CAdoSqlEx* db, Which which)
{
    // Close destroys the kept statements and raises the generation, so the same connection
    // reopened must not be served from the old pointers.
    if (db != m_db || db->GetKeptGeneration() != m_generation) {
        for (CAdoKeptStatement*& k : m_kept)
            k = nullptr;
        m_db = db;
        m_generation = db->GetKeptGeneration();
    }
    if (!m_kept[which]) {
        // A layout without keys has no update or look-up text; only the plain insert works with
        // it.
        if (m_layout->m_texts[which].empty()) {
            m_lastError = "no key columns to select a row of " + m_layout->m_table;
            return nullptr;
        }
        m_kept[which] = db->KeepStatement(m_layout->m_texts[which]);
        if (!m_kept[which])
            m_lastError = db->GetLastError();
    }
    return m_kept[which];
}

bool CAdoRowWriter::Begin(CAdoSqlEx* db, bool& guarded)
{
    guarded = false;
    if (!GetValidAdoDB(db)) {
        m_lastError = "no open database";
        return false;
    }
    if (!m_layout->m_valid) {
        m_lastError = "invalid table or column list for " + m_layout->m_table;
        return false;
    }
    // As in CAdoDBFields: a savepoint only where a failing statement may
    // leave part of its work behind.
    guarded = db->MayLeaveStatementsHalfDone(m_layout->m_table);
    // If the savepoint cannot be opened, the callers return without End, so there is nothing to
    // release.
    if (guarded && db->Execute("SAVEPOINT ado_row_writer") < 0) {
        m_lastError = db->GetLastError();
        guarded = false;
        return false;
    }
    return true;
}

bool CAdoRowWriter::End(CAdoSqlEx* db, bool guarded, bool ok)
{
    // Taken before the rollback, because each Execute clears the connection's error. A more
    // specific message set earlier is kept.
    if (!ok && m_lastError.empty())
        m_lastError = db->GetLastError();
    if (!guarded)
        return ok;
    if (!ok) {
        // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it removes
        // it.
        db->Execute("ROLLBACK TO ado_row_writer");
        db->Execute("RELEASE ado_row_writer");
        return false;
    }
    // With no transaction open before, the savepoint started one and this release commits it, so
    // it can fail even after the write succeeded.
    if (db->Execute("RELEASE ado_row_writer") < 0) {
        m_lastError = db->GetLastError();
        return false;
    }
    return true;
}

int CAdoRowWriter::Insert(CAdoSqlEx* db, bool unlessPresent)
{
    m_lastError.clear();
    bool guarded = false;
    // The look-up first, as in CAdoDBFields::InsertToDB.
    if (unlessPresent) {
        if (!Begin(db, guarded))
            return -1;
        CAdoKeptStatement* look = Statement(db, Which::LookUp);
        const int found = look ? look->Exists(m_row) : -1;
        // A match ends the write normally and returns 0, though the error text then tells of the
        // match. A negative result, from a missing statement or a failed look-up, ends as a
        // failure with -1.
        if (found != 0) {
            if (found > 0)
                m_lastError = "a row of " + m_layout->m_table + " matches";
            return End(db, guarded, found > 0) ? 0 : -1;
        }
    } else if (!Begin(db, guarded)) {
        return -1;
    }
    CAdoKeptStatement* insert = Statement(db, Which::InsertRow);
    const long affected = insert ? insert->Execute(m_row) : -1;
    if (affected == 0)
        m_lastError = "no row was inserted into " + m_layout->m_table;
    return End(db, guarded, affected > 0) ? 1 : -1;
}

bool CAdoRowWriter::Save(CAdoSqlEx* db)
{
    m_lastError.clear();
    bool guarded = false;
    if (!Begin(db, guarded))
        return false;
    CAdoKeptStatement* update = Statement(db, Which::UpdateRow);
    // Both statements are obtained before either runs, so a failure to prepare the insert is found
    // while the table is still untouched.
    CAdoKeptStatement* insert = update ? Statement(db, Which::InsertRow) : nullptr;
    long affected = insert ? update->Execute(m_row) : -1;
    // SQLite counts the rows an update matched even if their values stay the same, so 0 means that
    // no row has the key. An error gives -1 and does not lead to the insert.
    if (affected == 0)
        affected = insert->Execute(m_row);
    if (affected == 0)
        m_lastError = "no row of " + m_layout->m_table + " was written";
    return End(db, guarded, affected > 0);
}
