#pragma once
// The rows of one table: fixed-size records side by side in one block, so
// that callers reach them by pointer and step through them by record size.
// Owned by its database (or, for system tables, by the manager's state) and
// shared with every handle of the table. A table whose owner is not attached
// looks empty; its memory stays until the last handle goes.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/tablestore/RtdbSchema.h"

class RtTableData {
public:
    RtTableData(RtdbTableDef def, std::shared_ptr<int> attachCount, std::shared_ptr<std::string> storeFile);

    const RtdbTableDef& Def() const { return m_def; }
    bool Visible() const { return *m_attach > 0; }
    int* AttachCounter() { return m_attach.get(); }
    const std::string& StoreFile() const { return *m_storeFile; }

    int Count() const { return Visible() ? m_count : 0; }
    char* Data() { return Visible() && m_count ? m_rows.data() : nullptr; }
    char* At(int index);
    char* FindId(int id);

    // New record (a copy of record, or zeros), with a new identifier. The
    // identifier, or the index with returnIndex; -1 when full or detached.
    int Insert(const void* record, bool returnIndex);
    // True when a record had the identifier and is gone.
    bool Delete(int id);
    int DeleteAll();

    bool Modified() const { return m_modified; }
    void SetModified(bool on) { m_modified = on; }
    // Set when the table's rows could not be read from the store file; the
    // file is then never saved over (its rows would be lost).
    bool LoadFailed() const { return m_loadFailed; }
    void SetLoadFailed(bool on) { m_loadFailed = on; }

    // Replaces every row (identifiers kept) and the next identifier; used by
    // loading. Rows is count * record size bytes.
    void Replace(std::vector<char> rows, int count, int nextId);
    const std::vector<char>& RawRows() const { return m_rows; }
    int RawCount() const { return m_count; }
    int NextId() const { return m_nextId; }

private:
    static int IdOf(const char* row);
    void Reindex();

    RtdbTableDef m_def;
    std::shared_ptr<int> m_attach;
    std::shared_ptr<std::string> m_storeFile;
    std::vector<char> m_rows;
    int m_count = 0;
    int m_nextId = 1;
    bool m_modified = false;
    bool m_loadFailed = false;
    std::unordered_map<int, int> m_index;   // identifier -> row; rebuilt when stale
    bool m_indexStale = false;
};
