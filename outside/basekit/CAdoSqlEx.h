#pragma once
// A database connection: one SQLite file, opened by path. Callers pass it
// around as the database handle (CAdoSqlEx*); GetValidAdoDB tells whether a
// handle can be used.
//
// Every statement is prepared, and values only ever enter it as bound
// parameters ("?" in the text, the values in order). A text that holds more
// than one statement is refused. Errors never leave this class as exceptions:
// each operation answers with its result (null, -1, false) and leaves the
// error's description in GetLastError(), which every operation clears first.
//
// Statements are kept prepared, keyed by their text, for the next call with
// the same text (a bounded cache, emptied by Close). A statement goes back to
// the cache reset and with its bindings cleared, so a cached statement holds
// no lock and no value. Guarded queries are never cached: their check runs at
// every preparation.
//
// One connection is used by one thread at a time. Should two share one
// anyway, the cache lends a statement to one of them only.
#include "outside/basekit/CAdoKeptStatement.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoStatement.h"
#include "outside/basekit/CAdoValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CAdoRowReader;
struct sqlite3;
struct sqlite3_stmt;

class CAdoSqlEx {
public:
    CAdoSqlEx();
    ~CAdoSqlEx();
    CAdoSqlEx(const CAdoSqlEx&) = delete;
    CAdoSqlEx& operator=(const CAdoSqlEx&) = delete;

    // Opens the database file (created when missing unless readOnly). A file
    // that is not a database, or whose first page is damaged, is refused here.
    bool Open(const std::string& path, bool readOnly = false);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& GetPath() const { return m_path; }

    // A query: the rows, or null on an error (last error set). No rows is an
    // empty record set, not null.
    std::unique_ptr<CAdoRecordSet> DoQuery(const std::string& sql, const std::vector<CAdoValue>& params = {});

    // A query walked as it runs, without a copy of its rows: visit sees each
    // row in turn and stops the walk by answering false. True when every row
    // was visited; false on an error (last error set) or when visit stopped
    // the walk. visit may run other statements on this connection.
    bool ForEachRow(const std::string& sql, const std::vector<CAdoValue>& params,
                    const std::function<bool(const CAdoRowReader&)>& visit);

    // A query whose text comes from outside (a peer, a file): refused unless it
    // is one read-only statement that reads only the named tables (compared
    // without regard to case). Functions are allowed; PRAGMA, ATTACH, writes
    // and the schema tables are not.
    std::unique_ptr<CAdoRecordSet> DoGuardedQuery(const std::string& sql, const std::vector<std::string>& allowedTables,
                                                  const std::vector<CAdoValue>& params = {});

    // A statement that gives no rows: the number of rows it changed, or -1 on
    // an error. Callers count a result above 0 as success for inserts and
    // updates.
    long Execute(const std::string& sql, const std::vector<CAdoValue>& params = {});
    long Execute(const CAdoStatement& statement);
    // Several statements without parameters, for the program's own fixed texts
    // (creating tables). Never pass outside text here.
    bool ExecuteScript(const std::string& sql);

    long long GetLastInsertId() const;

    // A statement kept prepared, by its text, until Close, for a writer that
    // runs it row after row (see CAdoKeptStatement, CAdoRowWriter). Only a
    // query or a row change is kept; null for any other text or an error
    // (last error set). The connection owns it.
    CAdoKeptStatement* KeepStatement(const std::string& sql);
    // Changes whenever the kept statements are finalised (Close): a holder
    // of one asks for it again then.
    std::uint64_t GetKeptGeneration() const { return m_keptGeneration; }

    // Whether a failing statement on the table may leave what it changed
    // before its error: the table has a trigger, or a constraint that
    // resolves its conflicts with FAIL (true too when that cannot be read).
    // Writers that rely on a statement undoing itself guard it with a
    // savepoint then.
    bool MayLeaveStatementsHalfDone(const std::string& table);

    // Transactions on this connection. Begin inside an open transaction and
    // commit or roll back without one are errors (false).
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool InTransaction() const;

    const std::string& GetLastError() const { return m_lastError; }
    int GetLastErrorCode() const { return m_lastErrorCode; }

    // The most statements kept prepared, and how many are kept now.
    static constexpr std::size_t kStatementCacheSize = 64;
    std::size_t GetCachedStatementCount() const;

private:
    friend class CAdoKeptStatement;
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        std::uint64_t lastUse = 0;
        bool inUse = false;
    };
    class Statement;
    Statement Prepare(const std::string& sql, const std::vector<CAdoValue>& params, bool cacheable = true);
    sqlite3_stmt* PrepareOne(const std::string& sql);
    CachedStatement* Keep(const std::string& sql, sqlite3_stmt* stmt);
    void ClearCache();
    std::unique_ptr<CAdoRecordSet> Fetch(Statement& stmt);
    void SetError(int code, const std::string& text);
    void ClearError();

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_lastError;
    int m_lastErrorCode = 0;
    mutable std::mutex m_cacheLock;   // guards m_cache, m_useCount and the entries' inUse
    std::unordered_map<std::string, CachedStatement> m_cache;
    std::uint64_t m_useCount = 0;
    // MayLeaveStatementsHalfDone's answers by table, for one schema version.
    std::unordered_map<std::string, bool> m_halfDoneRisk;
    long long m_halfDoneSchema = -1;
    sqlite3_stmt* m_schemaVersion = nullptr;   // "PRAGMA schema_version", kept
    long long SchemaVersion();
    // The schema was read inside the open transaction and no statement of
    // this connection may have changed it since: no other connection can
    // change what this transaction sees, so the answers need no new check.
    bool m_schemaSettled = false;
    void NoteStatement(const std::string& sql, sqlite3_stmt* stmt);
    std::unordered_map<std::string, std::unique_ptr<CAdoKeptStatement>> m_kept;
    std::uint64_t m_keptGeneration = 1;
};

// The handle when it is given and open, else null.
CAdoSqlEx* GetValidAdoDB(CAdoSqlEx* handle);
