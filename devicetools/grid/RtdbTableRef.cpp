/*
 * Finds a table by its database and table name in the manager's schema and holds it with its
 * shared memory attached. The constructor attaches and Release detaches, with m_attached recording
 * whether a detach is still owed. Moving passes that duty on and empties the source, so one attach
 * is matched by one detach.
 */
#include "devicetools/grid/RtdbTableRef.h"

#include "outside/tablestore/CRtdbManager.h"
#include "platform/core/TextHelpers.h"

RtdbTableRef::RtdbTableRef(CRtDataBase db, CRtTable table) : m_db(std::move(db)), m_table(std::move(table))
{
    if (m_table.IsValid()) {
        // A table with a database handle is attached through the database, a system table by
        // itself. Release chooses the same way from m_db, so that handle must not change while
        // attached.
        if (m_db.IsValid())
            m_db.AttachShareMemory();
        else
            m_table.AttachShareMemory();
        m_attached = true;
    }
}

RtdbTableRef::~RtdbTableRef()
{
    Release();
}

RtdbTableRef::RtdbTableRef(RtdbTableRef&& other) noexcept
    : m_db(std::move(other.m_db)), m_table(std::move(other.m_table)), m_attached(other.m_attached)
{
    other.m_attached = false;
    other.m_db = CRtDataBase();
    other.m_table = CRtTable();
}

RtdbTableRef& RtdbTableRef::operator=(RtdbTableRef&& other) noexcept
{
    // Moving an object onto itself would otherwise release the very handles that are to be taken
    // over.
    if (this != &other) {
        Release();
        m_db = std::move(other.m_db);
        m_table = std::move(other.m_table);
        m_attached = other.m_attached;
        other.m_attached = false;
        other.m_db = CRtDataBase();
        other.m_table = CRtTable();
    }
    return *this;
}

void RtdbTableRef::Release()
{
    if (m_attached) {
        // The detach needs the handles, so they are reset only afterwards. A second call finds
        // m_attached false and detaches nothing.
        if (m_db.IsValid())
            m_db.DetachShareMemory();
        else
            m_table.DetachShareMemory();
    }
    m_attached = false;
    m_db = CRtDataBase();
    m_table = CRtTable();
}

bool RtdbTableRef::Open(const CRtdbManager& manager, const std::string& database, const std::string& table)
{
    const RtdbSchema* schema = manager.GetSchema();
    if (!schema)
        return false;
    unsigned dbId = 0;
    // The system database is matched without regard to case and keeps id 0, which leads to
    // GetSystemTable below; other names must match exactly.
    if (!platform::iequals(database, kSystemDatabase)) {
        bool found = false;
        for (const RtdbDatabaseDef& d : schema->databases) {
            if (d.name == database) {
                dbId = d.id;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    for (const RtdbTableDef& t : schema->tables) {
        if (t.database != dbId || t.name != table)
            continue;
        // The handles are fetched into locals, so a failure keeps the table held before. On
        // success the new table is attached before the old one is released.
        CRtDataBase db;
        CRtTable handle;
        if (dbId) {
            if (!manager.GetDataBaseFromID(db, dbId) || !db.GetDBTableFromID(handle, t.id))
                return false;
        } else if (!manager.GetSystemTable(handle, t.id)) {
            return false;
        }
        *this = RtdbTableRef(std::move(db), std::move(handle));
        return true;
    }
    return false;
}

std::string RtdbTableRef::DatabaseName(const CRtdbManager& manager) const
{
    // The name comes from the handle and not from the request, so a system table gets the fixed
    // spelling whatever case was asked for. CTableItemDlg::Prepare builds its settings section
    // from it.
    if (!m_db.IsValid())
        return kSystemDatabase;
    if (const RtdbSchema* schema = manager.GetSchema())
        for (const RtdbDatabaseDef& d : schema->databases)
            if (d.id == m_db.GetDataBaseID())
                return d.name;
    return {};
}

std::string RtdbTableRef::TableName() const
{
    const RtdbTableDef* def = m_table.GetDefinition();
    return def ? def->name : std::string();
}
