#pragma once
// A handle of one database of the table database: its tables by number and
// its attach count. Cheap to copy; copies share the database.
#include <memory>
#include <vector>

#include "outside/tablestore/CRtTable.h"

struct RtDatabaseData;

class CRtDataBase {
public:
    CRtDataBase() = default;
    explicit CRtDataBase(std::shared_ptr<RtDatabaseData> data);

    bool IsValid() const { return m_data != nullptr; }
    unsigned GetDataBaseID() const;

    int AttachShareMemory();
    void DetachShareMemory();
    int GetAttachCount() const;

    // 1 and the handle filled when the database has the table, else 0.
    int GetDBTableFromID(CRtTable& table, unsigned id) const;
    std::vector<unsigned> GetTableIDs() const;

    // Deletes the records of every table; gives their number.
    int DeleteAllRecord();
    bool IsModified() const;

private:
    std::shared_ptr<RtDatabaseData> m_data;
};
