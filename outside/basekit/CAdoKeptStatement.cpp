/*
 * Runs one prepared SQLite statement again and again with values taken from a Row. Execute and
 * Exists follow the same path: clear the last error, take the connection's lock, bind, step, read
 * the outcome, then release the statement for the next run. Errors go to the owning connection,
 * which must therefore outlive this object.
 */
#include "outside/basekit/CAdoKeptStatement.h"

#include "outside/basekit/CAdoSqlEx.h"

#include <sqlite3.h>

namespace {

// Holds the connection's lock (a recursive one) through a run, so that the
// binding and stepping calls inside find it taken instead of taking it each.
struct RunLock {
    sqlite3_mutex* m;
    explicit RunLock(sqlite3_stmt* stmt) : m(sqlite3_db_mutex(sqlite3_db_handle(stmt))) { sqlite3_mutex_enter(m); }
    ~RunLock() { sqlite3_mutex_leave(m); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
};

} // namespace

CAdoKeptStatement::CAdoKeptStatement(CAdoSqlEx& db, sqlite3_stmt* stmt, std::string sql)
    : m_db(db), m_stmt(stmt), m_sql(std::move(sql))
{
}

CAdoKeptStatement::~CAdoKeptStatement()
{
    sqlite3_finalize(m_stmt);
}

int CAdoKeptStatement::GetParameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

bool CAdoKeptStatement::Bind(const Row& row)
{
    const int count = sqlite3_bind_parameter_count(m_stmt);
    // A row may hold more values than the statement takes; the surplus is ignored. With too few,
    // nothing has been bound yet, so there is nothing to release.
    if (static_cast<std::size_t>(count) > row.m_values.size()) {
        m_db.SetError(-1, "the statement takes " + std::to_string(count) + " values, " +
                              std::to_string(row.m_values.size()) + " given");
        return false;
    }
    // SQLite numbers parameters from 1, the row's values from 0.
    for (int i = 0; i < count; ++i) {
        const Row::Value& v = row.m_values[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.kind) {
        case Row::Kind::Null: rc = sqlite3_bind_null(m_stmt, i + 1); break;
        case Row::Kind::Integer: rc = sqlite3_bind_int64(m_stmt, i + 1, v.integer); break;
        case Row::Kind::Text:
            // An empty view is an empty text, not a null.
            rc = sqlite3_bind_text64(m_stmt, i + 1, v.text ? v.text : "", v.size, SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK) {
            m_db.SetError(rc, sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
            Release();
            return false;
        }
    }
    return true;
}

void CAdoKeptStatement::Release()
{
    // A reset alone keeps the bindings, and the texts are bound without a copy, so they are
    // cleared before the caller's memory may go away.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

long CAdoKeptStatement::Execute(const Row& row)
{
    m_db.ClearError();
    // Held until return, so no other thread's statement on this connection can alter the change
    // counts or the error message in between.
    const RunLock lock(m_stmt);
    if (!Bind(row))
        return -1;
    sqlite3* const db = sqlite3_db_handle(m_stmt);
    const long long before = sqlite3_total_changes64(db);
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    long result = -1;
    if (rc != SQLITE_DONE)
        m_db.SetError(rc, sqlite3_errmsg(db));
    else
        result = sqlite3_total_changes64(db) == before ? 0 : static_cast<long>(sqlite3_changes64(db));
    Release();
    return result;
}

int CAdoKeptStatement::Exists(const Row& row)
{
    m_db.ClearError();
    const RunLock lock(m_stmt);
    if (!Bind(row))
        return -1;
    // A single step answers the question; Release then ends the query, even if more rows would
    // follow.
    const int rc = sqlite3_step(m_stmt);
    int result = rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
    if (result < 0)
        m_db.SetError(rc, sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    Release();
    return result;
}
