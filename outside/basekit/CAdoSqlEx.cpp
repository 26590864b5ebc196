#include "outside/basekit/CAdoSqlEx.h"

#include "outside/basekit/CAdoError.h"
#include "platform/core/TextHelpers.h"

#include <sqlite3.h>

#include <set>

namespace {

// A database shared by several programs may be locked for a moment.
constexpr int kBusyTimeoutMs = 5000;

struct GuardContext {
    std::set<std::string> tables;   // lower case
};

int guardAuthorizer(void* ctx, int action, const char* a3, const char* /*a4*/, const char* a5, const char* /*a6*/)
{
    const auto* guard = static_cast<const GuardContext*>(ctx);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        if (a5 && std::string(a5) != "main") return SQLITE_DENY;
        return a3 && guard->tables.count(platform::toLower(a3)) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

struct CAdoSqlEx::Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

CAdoSqlEx::CAdoSqlEx() = default;

CAdoSqlEx::~CAdoSqlEx()
{
    Close();
}

void CAdoSqlEx::SetError(int code, const std::string& text)
{
    m_lastErrorCode = code;
    m_lastError = text;
}

void CAdoSqlEx::ClearError()
{
    m_lastErrorCode = 0;
    m_lastError.clear();
}

bool CAdoSqlEx::Open(const std::string& path, bool readOnly)
{
    Close();
    ClearError();
    if (path.empty()) {
        SetError(-1, "no database file given");
        return false;
    }
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        SetError(rc, "cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    m_db = db;
    m_path = path;
    // sqlite3_open reads nothing yet; reading the schema finds a file that is
    // not a database or whose first page is damaged.
    if (!DoQuery("SELECT count(*) FROM sqlite_master")) {
        const std::string why = m_lastError;
        const int code = m_lastErrorCode;
        Close();
        SetError(code, "cannot open database " + path + ": " + why);
        return false;
    }
    return true;
}

void CAdoSqlEx::Close()
{
    if (m_db) {
        // Statements are finalised by their owners; close_v2 waits for any left.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

std::unique_ptr<CAdoSqlEx::Statement> CAdoSqlEx::Prepare(const std::string& sql, const std::vector<CAdoValue>& params)
{
    if (!m_db) throw CAdoError(-1, "the database is not open");
    auto st = std::make_unique<Statement>();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &st->stmt, &tail);
    if (rc != SQLITE_OK) throw CAdoError(rc, sqlite3_errmsg(m_db));
    if (!st->stmt) throw CAdoError(-1, "empty statement");
    // Only one statement per text: a second one could ride along on a value
    // that someone pasted into the text.
    const char* end = sql.data() + sql.size();
    while (tail && tail < end) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        rc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &extra, &next);
        const bool more = extra != nullptr || rc != SQLITE_OK;
        sqlite3_finalize(extra);
        if (more) throw CAdoError(-1, "more than one statement in one text");
        if (next == tail) break;
        tail = next;
    }
    const int expected = sqlite3_bind_parameter_count(st->stmt);
    if (expected != static_cast<int>(params.size()))
        throw CAdoError(-1, "the statement takes " + std::to_string(expected) + " values, " + std::to_string(params.size())
                                + " given");
    for (int i = 0; i < expected; ++i) {
        const CAdoValue& v = params[i];
        switch (v.GetType()) {
        case CAdoValue::Type::Null: rc = sqlite3_bind_null(st->stmt, i + 1); break;
        case CAdoValue::Type::Integer: rc = sqlite3_bind_int64(st->stmt, i + 1, v.GetInt64()); break;
        case CAdoValue::Type::Real: rc = sqlite3_bind_double(st->stmt, i + 1, v.GetReal()); break;
        case CAdoValue::Type::Text:
            rc = sqlite3_bind_text64(st->stmt, i + 1, v.GetText().data(), v.GetText().size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK) throw CAdoError(rc, sqlite3_errmsg(m_db));
    }
    return st;
}

std::unique_ptr<CAdoRecordSet> CAdoSqlEx::Fetch(Statement& st)
{
    const int n = sqlite3_column_count(st.stmt);
    std::vector<std::string> columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(st.stmt, i);
        columns.emplace_back(name ? name : "");
    }
    std::vector<std::vector<CAdoValue>> rows;
    for (;;) {
        const int rc = sqlite3_step(st.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw CAdoError(rc, sqlite3_errmsg(m_db));
        std::vector<CAdoValue> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st.stmt, i)) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(sqlite3_column_int64(st.stmt, i))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st.stmt, i)); break;
            case SQLITE_NULL: row.emplace_back(); break;
            default: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(st.stmt, i));
                const int len = sqlite3_column_bytes(st.stmt, i);
                row.emplace_back(std::string(p ? p : "", p ? len : 0));
                break;
            }
            }
        }
        rows.push_back(std::move(row));
    }
    return std::make_unique<CAdoRecordSet>(std::move(columns), std::move(rows));
}

std::unique_ptr<CAdoRecordSet> CAdoSqlEx::DoQuery(const std::string& sql, const std::vector<CAdoValue>& params)
{
    ClearError();
    try {
        auto st = Prepare(sql, params);
        return Fetch(*st);
    } catch (const CAdoError& e) {
        SetError(e.Code(), e.Description());
    } catch (const std::exception& e) {
        SetError(-1, e.what());
    }
    return nullptr;
}

std::unique_ptr<CAdoRecordSet> CAdoSqlEx::DoGuardedQuery(const std::string& sql,
                                                         const std::vector<std::string>& allowedTables,
                                                         const std::vector<CAdoValue>& params)
{
    ClearError();
    if (!m_db) {
        SetError(-1, "the database is not open");
        return nullptr;
    }
    GuardContext guard;
    for (const auto& t : allowedTables) guard.tables.insert(platform::toLower(t));
    try {
        std::unique_ptr<Statement> st;
        sqlite3_set_authorizer(m_db, guardAuthorizer, &guard);
        try {
            st = Prepare(sql, params);
        } catch (...) {
            sqlite3_set_authorizer(m_db, nullptr, nullptr);
            throw;
        }
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        if (!sqlite3_stmt_readonly(st->stmt)) throw CAdoError(-1, "only a read-only query is accepted");
        return Fetch(*st);
    } catch (const CAdoError& e) {
        SetError(e.Code(), "query refused: " + e.Description());
    } catch (const std::exception& e) {
        SetError(-1, e.what());
    }
    return nullptr;
}

long CAdoSqlEx::Execute(const std::string& sql, const std::vector<CAdoValue>& params)
{
    ClearError();
    try {
        auto st = Prepare(sql, params);
        const long long before = sqlite3_total_changes64(m_db);
        int rc;
        while ((rc = sqlite3_step(st->stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) throw CAdoError(rc, sqlite3_errmsg(m_db));
        // sqlite3_changes keeps the count of the last DML statement, so a
        // statement that changed nothing (DDL, a select) must report 0 itself.
        if (sqlite3_total_changes64(m_db) == before) return 0;
        return static_cast<long>(sqlite3_changes64(m_db));
    } catch (const CAdoError& e) {
        SetError(e.Code(), e.Description());
    } catch (const std::exception& e) {
        SetError(-1, e.what());
    }
    return -1;
}

long CAdoSqlEx::Execute(const CAdoStatement& statement)
{
    if (!statement.IsValid()) {
        ClearError();
        SetError(-1, "no statement");
        return -1;
    }
    return Execute(statement.sql, statement.params);
}

bool CAdoSqlEx::ExecuteScript(const std::string& sql)
{
    ClearError();
    if (!m_db) {
        SetError(-1, "the database is not open");
        return false;
    }
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        SetError(rc, err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return false;
    }
    return true;
}

long long CAdoSqlEx::GetLastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool CAdoSqlEx::BeginTrans()
{
    return Execute("BEGIN") >= 0;
}

bool CAdoSqlEx::CommitTrans()
{
    return Execute("COMMIT") >= 0;
}

bool CAdoSqlEx::RollbackTrans()
{
    return Execute("ROLLBACK") >= 0;
}

bool CAdoSqlEx::InTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

CAdoSqlEx* GetValidAdoDB(CAdoSqlEx* handle)
{
    return handle && handle->IsOpen() ? handle : nullptr;
}
