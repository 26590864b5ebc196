#pragma once
// A handle of one table of the table database. Handles are cheap copies that
// share the table's rows; an empty handle (never filled by the manager or a
// database) answers every call with nothing. Row pointers stay valid until
// rows of the table are inserted, deleted or reloaded; callers never free them.
#include <memory>
#include <string>

#include "outside/tablestore/RtdbSchema.h"

class RtTableData;

class CRtTable {
public:
    CRtTable() = default;
    explicit CRtTable(std::shared_ptr<RtTableData> data);

    bool IsValid() const { return m_data != nullptr; }
    unsigned GetTableID() const;
    // The table's description (fields, record size), or null.
    const RtdbTableDef* GetDefinition() const;

    // --- rows ---
    char* GetDataAddress();
    int GetRecordCount() const;
    int GetRecordSize() const;
    char* GetAt(int index);
    char* FindIDExclusive(int id);

    // Adds a copy of record (zeros when null) under a new identifier. Gives the
    // identifier (above 0), or with returnIndex the row's index; negative when
    // the table is full, detached or empty-handled.
    int Insert(const void* record, int flags = 0, int returnIndex = 0);
    // 1 when the row with the identifier was deleted, 0 when there was none.
    int Delete(int id, int flags = 0, int notify = 0);
    // The number of rows deleted.
    int DeleteAllRecord();

    bool IsModified() const;
    // For callers that changed rows through their pointers.
    void SetModified(bool modified = true);

    // Writes the table to the store file; false (with the reason in
    // GetLastError) when it could not.
    bool SaveData(int flags = 0);
    // Reads the table back from the store file, or from file when given.
    bool LoadData(const std::string& file = std::string());
    const std::string& GetLastError() const { return m_lastError; }

    // Attaching is counted per database (system tables: per manager); a
    // table reads as empty while the count is 0.
    int AttachShareMemory();
    void DetachShareMemory();

private:
    std::shared_ptr<RtTableData> m_data;
    std::string m_lastError;
};
