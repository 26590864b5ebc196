/*
 * Forwards to the shared RtDatabaseData and gives 0, false or an empty list on an empty handle.
 * The attach count lives in that shared data, and its tables show rows only while it is above 0.
 * So DeleteAllRecord removes nothing from a detached database, while GetTableIDs and IsModified
 * still answer.
 */
#include "outside/tablestore/CRtDataBase.h"

#include "outside/tablestore/RtDatabaseData.h"

CRtDataBase::CRtDataBase(std::shared_ptr<RtDatabaseData> data) : m_data(std::move(data)) {}

unsigned CRtDataBase::GetDataBaseID() const { return m_data ? m_data->def.id : 0; }

int CRtDataBase::AttachShareMemory()
{
    if (!m_data)
        return 0;
    ++*m_data->attach;
    return 1;
}

void CRtDataBase::DetachShareMemory()
{
    // The count stops at 0, so a surplus detach cannot cancel a later attach.
    if (m_data && *m_data->attach > 0)
        --*m_data->attach;
}

int CRtDataBase::GetAttachCount() const { return m_data ? *m_data->attach : 0; }

int CRtDataBase::GetDBTableFromID(CRtTable& table, unsigned id) const
{
    if (!m_data)
        return 0;
    const auto it = m_data->tables.find(id);
    if (it == m_data->tables.end())
        return 0;
    table = CRtTable(it->second);
    return 1;
}

std::vector<unsigned> CRtDataBase::GetTableIDs() const
{
    std::vector<unsigned> ids;
    if (m_data)
        for (const auto& [id, t] : m_data->tables)
            ids.push_back(id);
    return ids;
}

int CRtDataBase::DeleteAllRecord()
{
    int n = 0;
    if (m_data)
        for (auto& [id, t] : m_data->tables)
            n += t->DeleteAll();
    return n;
}

bool CRtDataBase::IsModified() const
{
    if (m_data)
        for (const auto& [id, t] : m_data->tables)
            if (t->Modified())
                return true;
    return false;
}
