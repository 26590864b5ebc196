#include "outside/basekit/CAdoSqlEx.h"

#include <algorithm>
#include <cctype>

#include "outside/basekit/CAdoError.h"
#include "outside/basekit/CAdoRowReader.h"
#include "platform/core/TextHelpers.h"

#include <sqlite3.h>

#include <optional>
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

// Holds the connection's lock (a recursive one) for the reads of one row.
struct RowLock {
    sqlite3_mutex* m;
    explicit RowLock(sqlite3_mutex* lock) : m(lock) { sqlite3_mutex_enter(m); }
    ~RowLock() { sqlite3_mutex_leave(m); }
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;
};

} // namespace

// A statement lent for one call: either a cache entry, given back on
// destruction, or one of its own (the text is cached and busy, or must not be
// cached), finalised on destruction. Either way it is reset and its bindings
// cleared first, so that no read lock and no bound value outlives the call.
class CAdoSqlEx::Statement {
public:
    Statement(sqlite3_stmt* stmt, CachedStatement* entry, std::mutex* cacheLock)
        : m_stmt(stmt), m_entry(entry), m_cacheLock(cacheLock)
    {
    }
    Statement(Statement&& other) noexcept : m_stmt(other.m_stmt), m_entry(other.m_entry), m_cacheLock(other.m_cacheLock)
    {
        other.m_stmt = nullptr;
        other.m_entry = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement()
    {
        if (!m_stmt) return;
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (m_entry) {
            const std::lock_guard<std::mutex> g(*m_cacheLock);
            m_entry->inUse = false;
        } else {
            sqlite3_finalize(m_stmt);
        }
    }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
    CachedStatement* m_entry;
    std::mutex* m_cacheLock;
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
        sqlite3_finalize(m_schemaVersion);
        m_schemaVersion = nullptr;
        ClearCache();
        m_kept.clear();
        ++m_keptGeneration;
        // Statements lent out are finalised by their holders; close_v2 waits for them.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
    m_halfDoneRisk.clear();
    m_halfDoneSchema = -1;
    m_schemaSettled = false;
}

std::size_t CAdoSqlEx::GetCachedStatementCount() const
{
    const std::lock_guard<std::mutex> g(m_cacheLock);
    return m_cache.size();
}

void CAdoSqlEx::ClearCache()
{
    const std::lock_guard<std::mutex> g(m_cacheLock);
    for (auto& [sql, entry] : m_cache) sqlite3_finalize(entry.stmt);
    m_cache.clear();
}

sqlite3_stmt* CAdoSqlEx::PrepareOne(const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw CAdoError(rc, sqlite3_errmsg(m_db));
    }
    if (!stmt) throw CAdoError(-1, "empty statement");
    // Only one statement per text: a second one could ride along on a value
    // that someone pasted into the text.
    const char* end = sql.data() + sql.size();
    while (tail && tail < end) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        rc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &extra, &next);
        const bool more = extra != nullptr || rc != SQLITE_OK;
        sqlite3_finalize(extra);
        if (more) {
            sqlite3_finalize(stmt);
            throw CAdoError(-1, "more than one statement in one text");
        }
        if (next == tail) break;
        tail = next;
    }
    return stmt;
}

// Called with the cache lock held.
CAdoSqlEx::CachedStatement* CAdoSqlEx::Keep(const std::string& sql, sqlite3_stmt* stmt)
{
    if (m_cache.size() >= kStatementCacheSize) {
        // The least recently used statement that is not lent out makes room.
        auto oldest = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (!it->second.inUse && (oldest == m_cache.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == m_cache.end()) return nullptr;
        sqlite3_finalize(oldest->second.stmt);
        m_cache.erase(oldest);
    }
    CachedStatement& entry = m_cache[sql];
    entry.stmt = stmt;
    return &entry;
}

CAdoSqlEx::Statement CAdoSqlEx::Prepare(const std::string& sql, const std::vector<CAdoValue>& params, bool cacheable)
{
    if (!m_db) throw CAdoError(-1, "the database is not open");
    CachedStatement* entry = nullptr;
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
    if (cacheable) {
        const std::lock_guard<std::mutex> g(m_cacheLock);
        const auto it = m_cache.find(sql);
        if (it != m_cache.end()) {
            busy = it->second.inUse;
            if (!busy) {
                entry = &it->second;
                stmt = entry->stmt;
                entry->inUse = true;
                entry->lastUse = ++m_useCount;
            }
        }
    }
    if (!stmt) {
        stmt = PrepareOne(sql);
        // A text whose cached statement is lent out (a call inside a call)
        // gets a statement of its own.
        if (cacheable && !busy) {
            const std::lock_guard<std::mutex> g(m_cacheLock);
            if (!m_cache.count(sql)) {
                entry = Keep(sql, stmt);
                if (entry) {
                    entry->inUse = true;
                    entry->lastUse = ++m_useCount;
                }
            }
        }
    }
    Statement st(stmt, entry, &m_cacheLock);
    NoteStatement(sql, stmt);
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        throw CAdoError(-1, "the statement takes " + std::to_string(expected) + " values, " + std::to_string(params.size())
                                + " given");
    for (int i = 0; i < expected; ++i) {
        const CAdoValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.GetType()) {
        case CAdoValue::Type::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
        case CAdoValue::Type::Integer: rc = sqlite3_bind_int64(stmt, i + 1, v.GetInt64()); break;
        case CAdoValue::Type::Real: rc = sqlite3_bind_double(stmt, i + 1, v.GetReal()); break;
        case CAdoValue::Type::Text:
            // Not copied: the values outlive the statement's use, which ends
            // (bindings cleared) before the call that bound them returns.
            rc = sqlite3_bind_text64(stmt, i + 1, v.GetText().data(), v.GetText().size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK) throw CAdoError(rc, sqlite3_errmsg(m_db));
    }
    return st;
}

std::unique_ptr<CAdoRecordSet> CAdoSqlEx::Fetch(Statement& st)
{
    sqlite3_stmt* const stmt = st.get();
    // The columns are read after the first step: a kept statement is prepared
    // again there when the schema changed since, and "*" may have grown.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw CAdoError(rc, sqlite3_errmsg(m_db));
    const int n = sqlite3_column_count(stmt);
    std::vector<std::string> columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        columns.emplace_back(name ? name : "");
    }
    std::vector<std::vector<CAdoValue>> rows;
    sqlite3_mutex* const dbLock = sqlite3_db_mutex(m_db);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        std::vector<CAdoValue>& row = rows.emplace_back();
        row.reserve(n);
        // The column values are read under the connection's lock, taken once
        // for the row instead of at every call.
        const RowLock rowLock(dbLock);
        for (int i = 0; i < n; ++i)
            row.push_back(CAdoRowReader::ValueOf(sqlite3_column_value(stmt, i)));
    }
    if (rc != SQLITE_DONE) throw CAdoError(rc, sqlite3_errmsg(m_db));
    return std::make_unique<CAdoRecordSet>(std::move(columns), std::move(rows));
}

std::unique_ptr<CAdoRecordSet> CAdoSqlEx::DoQuery(const std::string& sql, const std::vector<CAdoValue>& params)
{
    ClearError();
    try {
        auto st = Prepare(sql, params);
        return Fetch(st);
    } catch (const CAdoError& e) {
        SetError(e.Code(), e.Description());
    } catch (const std::exception& e) {
        SetError(-1, e.what());
    }
    return nullptr;
}

bool CAdoSqlEx::ForEachRow(const std::string& sql, const std::vector<CAdoValue>& params,
                           const std::function<bool(const CAdoRowReader&)>& visit)
{
    ClearError();
    try {
        auto st = Prepare(sql, params);
        sqlite3_stmt* const stmt = st.get();
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // The columns are read after the first step, as in Fetch.
            const CAdoRowReader row(stmt);
            sqlite3_mutex* const dbLock = sqlite3_db_mutex(m_db);
            for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
                // The connection's lock is held through the visit, so that
                // the reader's calls find it taken (it is recursive).
                const RowLock rowLock(dbLock);
                if (!visit(row))
                    return false;
            }
        }
        if (rc != SQLITE_DONE) throw CAdoError(rc, sqlite3_errmsg(m_db));
        return true;
    } catch (const CAdoError& e) {
        SetError(e.Code(), e.Description());
    } catch (const std::exception& e) {
        SetError(-1, e.what());
    }
    return false;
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
        sqlite3_set_authorizer(m_db, guardAuthorizer, &guard);
        struct Unguard {
            sqlite3* db;
            ~Unguard() { sqlite3_set_authorizer(db, nullptr, nullptr); }
        };
        std::optional<Statement> st;
        {
            const Unguard unguard{m_db};
            // Never from the cache: the guard must see this text prepared.
            st.emplace(Prepare(sql, params, false));
        }
        if (!sqlite3_stmt_readonly(st->get())) throw CAdoError(-1, "only a read-only query is accepted");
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
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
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
    m_schemaSettled = false;
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        SetError(rc, err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return false;
    }
    return true;
}

namespace {

// Whether the text starts with the keyword, in any case, after blanks.
bool startsWithWord(const std::string& sql, std::string_view word)
{
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    if (sql.size() - i < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(sql[i + k])) != word[k])
            return false;
    return sql.size() - i == word.size() || !std::isalnum(static_cast<unsigned char>(sql[i + word.size()]));
}

// Only a read, a row change or a savepoint's start or release leaves the
// schema and the transaction as they are; anything else (a change of the
// schema, a pragma, a rollback that may undo a change, a transaction's end)
// may change them.
bool keepsSchema(const std::string& sql, sqlite3_stmt* stmt)
{
    return sqlite3_stmt_readonly(stmt) ? startsWithWord(sql, "SELECT") || startsWithWord(sql, "SAVEPOINT") ||
                                             startsWithWord(sql, "RELEASE")
                                       : startsWithWord(sql, "INSERT") || startsWithWord(sql, "UPDATE") ||
                                             startsWithWord(sql, "DELETE") || startsWithWord(sql, "REPLACE");
}

} // namespace

void CAdoSqlEx::NoteStatement(const std::string& sql, sqlite3_stmt* stmt)
{
    if (m_schemaSettled && !keepsSchema(sql, stmt))
        m_schemaSettled = false;
}

CAdoKeptStatement* CAdoSqlEx::KeepStatement(const std::string& sql)
{
    ClearError();
    if (const auto it = m_kept.find(sql); it != m_kept.end())
        return it->second.get();
    if (!m_db) {
        SetError(-1, "the database is not open");
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    try {
        stmt = PrepareOne(sql);
    } catch (const CAdoError& e) {
        SetError(e.Code(), e.Description());
        return nullptr;
    }
    // Its runs do not pass NoteStatement: only texts that leave the schema
    // and the transaction as they are may be kept.
    const bool rowStatement = keepsSchema(sql, stmt) && !startsWithWord(sql, "SAVEPOINT") &&
                              !startsWithWord(sql, "RELEASE");
    if (!rowStatement) {
        sqlite3_finalize(stmt);
        SetError(-1, "only a query or a row change is kept");
        return nullptr;
    }
    auto kept = std::unique_ptr<CAdoKeptStatement>(new CAdoKeptStatement(*this, stmt, sql));
    CAdoKeptStatement* const out = kept.get();
    m_kept.emplace(sql, std::move(kept));
    return out;
}

long long CAdoSqlEx::SchemaVersion()
{
    if (!m_db)
        return -2;
    if (!m_schemaVersion && sqlite3_prepare_v2(m_db, "PRAGMA schema_version", -1, &m_schemaVersion, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_schemaVersion);
        m_schemaVersion = nullptr;
        return -2;
    }
    const long long version = sqlite3_step(m_schemaVersion) == SQLITE_ROW ? sqlite3_column_int64(m_schemaVersion, 0) : -2;
    sqlite3_reset(m_schemaVersion);
    return version;
}

bool CAdoSqlEx::MayLeaveStatementsHalfDone(const std::string& table)
{
    const std::string keptError = m_lastError;
    const int keptCode = m_lastErrorCode;
    // The answer holds while the schema stays as it was.
    if (!InTransaction())
        m_schemaSettled = false;
    const long long schema = m_schemaSettled ? m_halfDoneSchema : SchemaVersion();
    if (schema != m_halfDoneSchema) {
        m_halfDoneRisk.clear();
        m_halfDoneSchema = schema;
    }
    m_schemaSettled = schema >= 0 && InTransaction();
    // Most names are lower case already: no copy for them.
    std::string lowered;
    const std::string* key = &table;
    if (std::any_of(table.begin(), table.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        lowered = table;
        for (char& c : lowered)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        key = &lowered;
    }
    if (const auto known = m_halfDoneRisk.find(*key); known != m_halfDoneRisk.end() && schema >= 0) {
        m_lastError = keptError;
        m_lastErrorCode = keptCode;
        return known->second;
    }
    auto rs = DoQuery("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE", {table});
    bool risky = !rs;
    for (; rs && !rs->IsEOF() && !risky; rs->MoveNext()) {
        std::string sql = rs->GetFieldString("sql");
        for (char& c : sql)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        risky = rs->GetFieldString("type") == "trigger" || sql.find("FAIL") != std::string::npos;
    }
    if (rs)
        m_halfDoneRisk[*key] = risky;
    m_lastError = keptError;
    m_lastErrorCode = keptCode;
    return risky;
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
