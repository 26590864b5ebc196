#pragma once
// The manager of a table database: reads the definition file, holds the
// databases and the system tables, loads them from and saves them to the store
// file, and checks user logins against the account table the definition names.
//
// Copies share one state (the databases, tables and attach counts); the state
// lives as long as the last copy or handle that needs it.
#include <memory>
#include <string>

#include "outside/tablestore/CRtDataBase.h"
#include "outside/tablestore/CRtTable.h"
#include "outside/tablestore/RtdbSchema.h"

struct RtdbManagerState;

class CRtdbManager {
public:
    CRtdbManager();
    virtual ~CRtdbManager();
    CRtdbManager(const CRtdbManager&) = default;
    CRtdbManager& operator=(const CRtdbManager&) = default;

    // Reads the definition file and builds its databases and tables; unless
    // createNew, their records are then loaded from the store file (the
    // definition's "store" name in the system data folder, or SetStoreFile).
    // False (GetLastError) when the definition cannot be read or the store
    // file cannot be loaded; the tables then stay empty.
    bool RtdbManagerInit(bool createNew, const std::string& definitionPath);
    bool IsInitialized() const;
    const RtdbSchema* GetSchema() const;

    // Set before RtdbManagerInit to keep the records elsewhere.
    void SetStoreFile(const std::string& path);
    std::string GetStoreFile() const;

    // The manager's attach count, which the system tables share; 0 before a
    // successful RtdbManagerInit.
    int AttachShareMemory();
    void DetachShareMemory();

    // 1 and the handle filled when found, else 0.
    int GetDataBaseFromID(CRtDataBase& db, unsigned id) const;
    int GetSystemTable(CRtTable& table, unsigned id) const;
    // The table with that id in any database (db filled), else a system table
    // (db left empty); 0 when neither.
    int FindTable(unsigned id, CRtDataBase& db, CRtTable& table) const;

    // Imports text records: one line per record, fields in the definition's
    // order (the identifier field excepted) separated by separator. Without
    // append the table's records are replaced. False, the table unchanged,
    // when the file is missing or a line is not a record.
    bool LoadSomeData(unsigned db, unsigned table, const char* file, bool append, char separator);
    // Reloads one table from a store file (the manager's when file is empty).
    bool LoadTableData(unsigned db, unsigned table, const char* file);
    // Reloads the tables of every database (not the system tables).
    bool LoadAllCustomizedDB(int flags);
    bool IsSysTableModified() const;
    // Saves every table; false when the store file could not be written.
    bool SaveData(int flags);

    // The user name matches without regard to case, the password exactly.
    bool UserLogin(const char* user, const char* password);
    void UserLogout();
    std::string GetLoginUser() const;

    const std::string& GetLastError() const;

private:
    std::shared_ptr<RtTableData> TableData(unsigned db, unsigned table) const;

    std::shared_ptr<RtdbManagerState> m_state;
};
