/*
 * Keeps fixed-size records packed in one block, each starting with its int identifier, and finds
 * them through a lazily rebuilt identifier index. While the attach count is 0, lookups, inserts
 * and deletes do nothing, but Replace still works, so a table can be loaded before it is attached.
 * New identifiers come from a counter that Insert raises and DeleteAll leaves alone.
 */
#include "outside/tablestore/RtTableData.h"

#include <cstring>

RtTableData::RtTableData(RtdbTableDef def, std::shared_ptr<int> attachCount, std::shared_ptr<std::string> storeFile)
    : m_def(std::move(def)), m_attach(std::move(attachCount)), m_storeFile(std::move(storeFile))
{
}

int RtTableData::IdOf(const char* row)
{
    int id = 0;
    // Copied rather than cast, because a row in the packed block need not be aligned for an int.
    std::memcpy(&id, row, sizeof id);
    return id;
}

char* RtTableData::At(int index)
{
    if (!Visible() || index < 0 || index >= m_count)
        return nullptr;
    return m_rows.data() + static_cast<std::size_t>(index) * m_def.recordSize;
}

void RtTableData::Reindex()
{
    m_index.clear();
    m_index.reserve(static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        m_index.emplace(IdOf(m_rows.data() + static_cast<std::size_t>(i) * m_def.recordSize), i);
    m_indexStale = false;
}

char* RtTableData::FindId(int id)
{
    if (!Visible() || id == 0)
        return nullptr;
    if (m_indexStale)
        Reindex();
    auto it = m_index.find(id);
    // Callers write rows through pointers, identifiers included: check the
    // row still carries the identifier, else look again from scratch.
    if (it == m_index.end() || IdOf(At(it->second)) != id) {
        Reindex();
        it = m_index.find(id);
        if (it == m_index.end())
            return nullptr;
    }
    return At(it->second);
}

int RtTableData::Insert(const void* record, bool returnIndex)
{
    if (!Visible() || m_count >= m_def.capacity || m_nextId <= 0)
        return -1;
    const std::size_t size = static_cast<std::size_t>(m_def.recordSize);
    // Growing the block may move it, so the row address is taken afterwards and row pointers given
    // out earlier may no longer hold.
    m_rows.resize(m_rows.size() + size, 0);
    char* row = m_rows.data() + static_cast<std::size_t>(m_count) * size;
    if (record)
        std::memcpy(row, record, size);
    const int id = m_nextId++;
    std::memcpy(row, &id, sizeof id);
    const int index = m_count++;
    // A stale index is left alone, since the next FindId rebuilds it with this row.
    if (!m_indexStale)
        m_index.emplace(id, index);
    m_modified = true;
    return returnIndex ? index : id;
}

bool RtTableData::Delete(int id)
{
    char* row = FindId(id);
    if (!row)
        return false;
    const std::size_t size = static_cast<std::size_t>(m_def.recordSize);
    const std::size_t pos = static_cast<std::size_t>(row - m_rows.data());
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(pos),
                 m_rows.begin() + static_cast<std::ptrdiff_t>(pos + size));
    --m_count;
    // The rows behind the gap move down one place: deleting row 2 of 5 turns rows 3 and 4 into 2
    // and 3, so their index entries no longer fit.
    m_indexStale = true;
    m_modified = true;
    return true;
}

int RtTableData::DeleteAll()
{
    if (!Visible())
        return 0;
    const int n = m_count;
    m_rows.clear();
    m_count = 0;
    m_index.clear();
    m_indexStale = false;
    if (n)
        m_modified = true;
    return n;
}

void RtTableData::Replace(std::vector<char> rows, int count, int nextId)
{
    m_rows = std::move(rows);
    m_count = count;
    m_nextId = nextId;
    m_modified = false;
    m_indexStale = true;
}
