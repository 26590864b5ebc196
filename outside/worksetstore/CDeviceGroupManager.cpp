/*
 * Keeps the device groups as child nodes in memory and as rows in two tables. Changes are written
 * in a transaction first; only when that succeeds does the list in memory follow and an event go
 * out, so subscribers see the finished state. SaveGroup differs because the caller has already
 * edited the node: on refusal it reads the group back. Node GUIDs are made anew at each load, so
 * m_rowIds ties each GUID to its database row and must change together with the child nodes.
 */
#include "outside/worksetstore/CDeviceGroupManager.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/worksetstore/StoreTransaction.h"
#include "platform/core/TextHelpers.h"

#include <algorithm>

using netmodel::DeviceList;

namespace {

// The name is unique without regard to case, as in NameTaken. Nothing ties member rows to their
// group, so deleting a group has to delete its members explicitly. The script can run on a
// database that has the tables already.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS device_group (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " description TEXT, color INTEGER, use_color INTEGER, system_created INTEGER);"
    "CREATE TABLE IF NOT EXISTS device_group_member (group_id INTEGER NOT NULL, position INTEGER NOT NULL,"
    " device TEXT NOT NULL, device_type INTEGER, PRIMARY KEY (group_id, position));";

} // namespace

CDeviceGroupManager::CDeviceGroupManager(CAdoSqlEx* db) : DocumentManager(kNodeType), m_db(db) {}

CDeviceGroupManager::~CDeviceGroupManager() = default;

bool CDeviceGroupManager::CreateTables(CAdoSqlEx* db)
{
    return db && db->ExecuteScript(kSchema);
}

bool CDeviceGroupManager::Load(bool)
{
    // Emptied first, so that loading again replaces the groups instead of doubling them.
    Clear();
    m_lastError.clear();
    auto rows = m_db ? m_db->DoQuery("SELECT id FROM device_group ORDER BY id") : nullptr;
    if (!rows) {
        m_lastError = "The device groups cannot be read: " + (m_db ? m_db->GetLastError() : std::string());
        return false;
    }
    for (; !rows->IsEOF(); rows->MoveNext()) {
        auto group = std::make_unique<DeviceList>(DeviceList::kDeviceGroup);
        const long long rowId = rows->GetFieldInt64("id");
        if (!ReadGroup(rowId, *group))
            return false;
        // The GUID must be set before the next line records it; RowIdOf finds the row only through
        // this pair.
        group->AssignNewGuid();
        m_rowIds.emplace_back(group->GetGuid(), rowId);
        DocumentManager::AddChild(std::move(group), false);
    }
    OnAfterLoad();
    return true;
}

bool CDeviceGroupManager::ReadGroup(long long rowId, DeviceList& group)
{
    auto head = m_db->DoQuery("SELECT name, description, color, use_color, system_created FROM device_group"
                              " WHERE id = ?",
                              {rowId});
    auto members = m_db->DoQuery("SELECT device, device_type FROM device_group_member WHERE group_id = ?"
                                 " ORDER BY position",
                                 {rowId});
    // Both queries are checked before the group is touched, so a failed read leaves it as it was.
    if (!head || head->IsEOF() || !members) {
        m_lastError = "The device groups cannot be read: " + m_db->GetLastError();
        return false;
    }
    group.SetName(head->GetFieldString("name"));
    group.SetDescription(head->GetFieldString("description"));
    group.SetColor(head->GetFieldInt("color"));
    group.SetUseColor(head->GetFieldInt("use_color") != 0);
    group.SetSystemCreated(head->GetFieldInt("system_created") != 0);
    // SaveGroup passes a group that still holds the caller's edited members; without this the
    // stored ones would be added to them.
    group.ClearMembers();
    for (; !members->IsEOF(); members->MoveNext())
        group.AddMember({members->GetFieldString("device"), members->GetFieldInt("device_type")});
    group.SetModified(false);
    return true;
}

// Expects the row to exist already and the caller to have opened a transaction, because the
// members are deleted and written anew.
bool CDeviceGroupManager::WriteGroup(long long rowId, const DeviceList& group)
{
    // An update that hits no row is a failure here, while deleting no members below is fine: the
    // group may have been empty.
    if (m_db->Execute("UPDATE device_group SET name = ?, description = ?, color = ?, use_color = ?,"
                      " system_created = ? WHERE id = ?",
                      {group.GetName(), group.GetDescription(), group.GetColor(), group.IsUseColor() ? 1 : 0,
                       group.IsSystemCreated() ? 1 : 0, rowId}) <= 0)
        return false;
    if (m_db->Execute("DELETE FROM device_group_member WHERE group_id = ?", {rowId}) < 0)
        return false;
    // Positions restart at 0, so members r1, r2 are stored as 0 and 1 and ReadGroup returns them
    // in that order.
    int position = 0;
    for (const netmodel::DeviceEntry& m : group.GetMembers())
        if (m_db->Execute("INSERT INTO device_group_member (group_id, position, device, device_type)"
                          " VALUES (?, ?, ?, ?)",
                          {rowId, position++, m.name, m.type}) <= 0)
            return false;
    return true;
}

// The list is a snapshot of pointers that the manager still owns; adding or deleting groups does
// not disturb a loop over it.
std::vector<DeviceList*> CDeviceGroupManager::GetGroups() const
{
    std::vector<DeviceList*> groups;
    for (std::size_t i = 0; i < GetChildCount(); ++i)
        if (auto* g = dynamic_cast<DeviceList*>(GetChild(i)))
            groups.push_back(g);
    return groups;
}

DeviceList* CDeviceGroupManager::FindGroup(const std::string& name) const
{
    return dynamic_cast<DeviceList*>(GetByName(name, false));
}

long long CDeviceGroupManager::RowIdOf(const DeviceList& group) const
{
    for (const auto& [id, row] : m_rowIds)
        if (id == group.GetGuid())
            return row;
    // Row ids are never negative here, so -1 means the group is not one of this manager's.
    return -1;
}

bool CDeviceGroupManager::NameTaken(const std::string& name, const DeviceList* except) const
{
    // The group being saved is excepted, so it can keep its name or change only its case, such as
    // "Core" to "core".
    for (const DeviceList* g : GetGroups())
        if (g != except && platform::iequals(g->GetName(), name))
            return true;
    return false;
}

// Takes the group over in every case: on refusal it is destroyed, on success the returned pointer
// is owned by the manager.
DeviceList* CDeviceGroupManager::AddGroup(std::unique_ptr<DeviceList> group, std::string& error)
{
    if (!group) {
        error = "No device group was given.";
        return nullptr;
    }
    // Trimmed before the checks, so "  Core " collides with "Core" and a name of blanks counts as
    // empty.
    group->SetName(platform::trim(group->GetName()));
    if (group->GetName().empty()) {
        error = "The device group needs a name.";
        return nullptr;
    }
    if (NameTaken(group->GetName(), nullptr)) {
        error = "A device group named \"" + group->GetName() + "\" exists already.";
        return nullptr;
    }
    long long rowId = -1;
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            // This row holds only the name and serves to obtain the id; WriteGroup then fills in
            // the rest, just as for a later save.
            if (m_db->Execute("INSERT INTO device_group (name) VALUES (?)", {group->GetName()}) <= 0)
                return false;
            rowId = m_db->GetLastInsertId();
            return WriteGroup(rowId, *group);
        },
        error);
    if (!ok)
        return nullptr;
    // A group without a GUID, or with one already in use here, gets a new one, since the row
    // lookup and deletion go by GUID.
    if (group->GetGuid() == docbase::NodeId() || FindChild(group->GetGuid()))
        group->AssignNewGuid();
    group->SetModified(false);
    DeviceList* added = group.get();
    m_rowIds.emplace_back(added->GetGuid(), rowId);
    DocumentManager::AddChild(std::move(group), false);
    Publish(kEventAdded, added);
    return added;
}

bool CDeviceGroupManager::SaveGroup(DeviceList& group, std::string& error)
{
    // The group must be a node of this manager; a copy with another GUID is refused and left
    // unchanged.
    const long long rowId = RowIdOf(group);
    if (rowId < 0) {
        error = "This Device Group does not exist in the workspace.";
        return false;
    }
    group.SetName(platform::trim(group.GetName()));
    if (group.GetName().empty())
        error = "The device group needs a name.";
    else if (NameTaken(group.GetName(), &group))
        error = "A device group named \"" + group.GetName() + "\" exists already.";
    else if (worksetstore::RunInTransaction(m_db, [&] { return WriteGroup(rowId, group); }, error)) {
        group.SetModified(false);
        Publish(kEventChanged, &group);
        return true;
    }
    // The caller's edits go; the group is again what the database holds.
    const std::string before = m_lastError;
    // Reading back also undoes the trimmed name. The read may set m_lastError, which is put back
    // so that it does not hide an earlier text; the reason for the refusal is in error.
    ReadGroup(rowId, group);
    m_lastError = before;
    return false;
}

bool CDeviceGroupManager::DeleteImmediately(docbase::NodeId id)
{
    auto* group = dynamic_cast<DeviceList*>(FindChild(id));
    const long long rowId = group ? RowIdOf(*group) : -1;
    if (rowId < 0) {
        m_lastError = "This Device Group does not exist in the workspace.";
        return false;
    }
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            // Having no members is fine, but the group's own row must be there.
            return m_db->Execute("DELETE FROM device_group_member WHERE group_id = ?", {rowId}) >= 0 &&
                   m_db->Execute("DELETE FROM device_group WHERE id = ?", {rowId}) > 0;
        },
        m_lastError);
    if (!ok)
        return false;
    m_rowIds.erase(std::remove_if(m_rowIds.begin(), m_rowIds.end(), [&](const auto& p) { return p.first == id; }),
                   m_rowIds.end());
    // Holds the removed node until the function returns, so the pointer in the event is valid for
    // subscribers during the event and no longer. The group has already left the list by then.
    std::unique_ptr<docbase::Node> gone = RemoveChild(group);
    Publish(kEventDeleted, group);
    return true;
}

bool CDeviceGroupManager::DeleteGroup(const std::string& name, std::string& error)
{
    DeviceList* group = FindGroup(name);
    if (!group) {
        error = "This Device Group does not exist in the workspace.";
        return false;
    }
    if (!DeleteImmediately(group->GetGuid())) {
        error = m_lastError;
        return false;
    }
    return true;
}

int CDeviceGroupManager::RemoveDevices(const std::vector<std::string>& devices)
{
    // Leaving a member out of the new list removes it. Names are compared exactly, case included.
    return ChangeMembers([&](const netmodel::DeviceEntry& m, std::vector<netmodel::DeviceEntry>& out) {
        if (std::find(devices.begin(), devices.end(), m.name) == devices.end())
            out.push_back(m);
    });
}

int CDeviceGroupManager::RenameDevice(const std::string& oldName, const std::string& newName)
{
    if (oldName == newName)
        return 0;
    return ChangeMembers([&](const netmodel::DeviceEntry& m, std::vector<netmodel::DeviceEntry>& out) {
        // Renaming r1 to r2 in the group r1, r2: the first member becomes r2, the second is then
        // found in out and dropped, so one r2 remains with the type and place of the former r1.
        const std::string& name = m.name == oldName ? newName : m.name;
        // A group that held both names keeps the device once.
        if (std::none_of(out.begin(), out.end(), [&](const netmodel::DeviceEntry& e) { return e.name == name; }))
            out.push_back({name, m.type});
    });
}

// Answers the number of groups changed, 0 when none was and -1 when the database refused; in that
// last case the groups in memory are untouched.
int CDeviceGroupManager::ChangeMembers(const MemberMap& map)
{
    // The new member lists first, written as one change, then taken.
    std::vector<std::pair<DeviceList*, std::vector<netmodel::DeviceEntry>>> changed;
    for (DeviceList* g : GetGroups()) {
        std::vector<netmodel::DeviceEntry> members;
        for (const netmodel::DeviceEntry& m : g->GetMembers())
            map(m, members);
        // Only groups whose list really differs are written and announced.
        if (members != g->GetMembers())
            changed.emplace_back(g, std::move(members));
    }
    if (changed.empty())
        return 0;
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            for (auto& [g, members] : changed) {
                // WriteGroup takes a whole group, so the new members go into a temporary copy; the
                // live group keeps its old ones until the transaction has succeeded.
                DeviceList copy;
                copy.SetName(g->GetName());
                copy.MergeDeviceList(*g, true);
                copy.ClearMembers();
                for (const auto& m : members)
                    copy.AddMember(m);
                if (!WriteGroup(RowIdOf(*g), copy))
                    return false;
            }
            return true;
        },
        m_lastError);
    if (!ok)
        return -1;
    for (auto& [g, members] : changed) {
        g->ClearMembers();
        for (const auto& m : members)
            g->AddMember(m);
        g->SetModified(false);
        Publish(kEventChanged, g);
    }
    return static_cast<int>(changed.size());
}

void CDeviceGroupManager::Clear()
{
    DocumentManager::Clear();
    // Row ids of nodes that are gone would otherwise stay behind and pile up with each load.
    m_rowIds.clear();
}

void CDeviceGroupManager::Publish(int subKind, DeviceList* group)
{
    // The manager is the sender and the group is the data; callers publish after the change is
    // stored and in memory.
    EventDispatcher::Instance()->DoAfter(kNodeType, subKind, this, group);
}
