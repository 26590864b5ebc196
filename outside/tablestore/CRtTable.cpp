/*
 * Guards calls to the shared RtTableData against an empty handle, and moves the rows to and from a
 * store file through RtdbFile. Rows can be reached only while the owner's attach count is above 0,
 * so AttachShareMemory comes before reading or inserting. SaveData and LoadData start by clearing
 * the last error, so it describes the latest of these two calls.
 */
#include "outside/tablestore/CRtTable.h"

#include "outside/tablestore/RtTableData.h"
#include "outside/tablestore/RtdbFile.h"

CRtTable::CRtTable(std::shared_ptr<RtTableData> data) : m_data(std::move(data)) {}

unsigned CRtTable::GetTableID() const { return m_data ? m_data->Def().id : 0; }
const RtdbTableDef* CRtTable::GetDefinition() const { return m_data ? &m_data->Def() : nullptr; }
char* CRtTable::GetDataAddress() { return m_data ? m_data->Data() : nullptr; }
int CRtTable::GetRecordCount() const { return m_data ? m_data->Count() : 0; }
int CRtTable::GetRecordSize() const { return m_data ? m_data->Def().recordSize : 0; }
char* CRtTable::GetAt(int index) { return m_data ? m_data->At(index) : nullptr; }
char* CRtTable::FindIDExclusive(int id) { return m_data ? m_data->FindId(id) : nullptr; }

int CRtTable::Insert(const void* record, int, int returnIndex)
{
    return m_data ? m_data->Insert(record, returnIndex != 0) : -1;
}

int CRtTable::Delete(int id, int, int) { return m_data && m_data->Delete(id) ? 1 : 0; }
int CRtTable::DeleteAllRecord() { return m_data ? m_data->DeleteAll() : 0; }
bool CRtTable::IsModified() const { return m_data && m_data->Modified(); }

void CRtTable::SetModified(bool modified)
{
    if (m_data)
        m_data->SetModified(modified);
}

bool CRtTable::SaveData(int)
{
    m_lastError.clear();
    if (!m_data) {
        m_lastError = "no table";
        return false;
    }
    if (m_data->StoreFile().empty()) {
        m_lastError = "no store file";
        return false;
    }
    // Only this table is handed over; rows of other tables already in the file are kept. The
    // modified flag is cleared after success alone, so a failed save leaves the table marked.
    if (!RtdbFile::Save(m_data->StoreFile(), {m_data.get()}, m_lastError))
        return false;
    m_data->SetModified(false);
    return true;
}

bool CRtTable::LoadData(const std::string& file)
{
    m_lastError.clear();
    if (!m_data) {
        m_lastError = "no table";
        return false;
    }
    const std::string path = file.empty() ? m_data->StoreFile() : file;
    if (path.empty()) {
        m_lastError = "no store file";
        return false;
    }
    return RtdbFile::Load(path, *m_data, m_lastError);
}

int CRtTable::AttachShareMemory()
{
    if (!m_data)
        return 0;
    // The counter belongs to the table's owner, so attaching one table of a database makes its
    // sibling tables visible too.
    ++*m_data->AttachCounter();
    return 1;
}

void CRtTable::DetachShareMemory()
{
    if (m_data && *m_data->AttachCounter() > 0)
        --*m_data->AttachCounter();
}
