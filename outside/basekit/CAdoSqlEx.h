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
// One connection is used by one thread at a time.
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoStatement.h"
#include "outside/basekit/CAdoValue.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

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

    // Transactions on this connection. Begin inside an open transaction and
    // commit or roll back without one are errors (false).
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool InTransaction() const;

    const std::string& GetLastError() const { return m_lastError; }
    int GetLastErrorCode() const { return m_lastErrorCode; }

private:
    struct Statement;
    std::unique_ptr<Statement> Prepare(const std::string& sql, const std::vector<CAdoValue>& params);
    std::unique_ptr<CAdoRecordSet> Fetch(Statement& stmt);
    void SetError(int code, const std::string& text);
    void ClearError();

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_lastError;
    int m_lastErrorCode = 0;
};

// The handle when it is given and open, else null.
CAdoSqlEx* GetValidAdoDB(CAdoSqlEx* handle);
