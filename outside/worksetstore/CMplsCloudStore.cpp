/*
 * Mirrors the MPLS clouds and their attached devices between two database tables and a list in
 * memory. Searches read the list, so Load comes before work on stored clouds. Edits are made on
 * copies, written in one transaction and moved into the list only when that succeeds. Removing or
 * renaming devices goes through ChangeDevices, which applies an edit to every cloud and writes
 * just those it altered.
 */
#include "outside/worksetstore/CMplsCloudStore.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/worksetstore/StoreTransaction.h"
#include "platform/core/TextHelpers.h"

#include <algorithm>

namespace {

// The name column ignores letter case, in line with the comparison in Find. Device rows carry no
// foreign key, so they are deleted explicitly along with their cloud.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS mpls_cloud (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " description TEXT);"
    "CREATE TABLE IF NOT EXISTS mpls_cloud_device (cloud_id INTEGER NOT NULL, position INTEGER NOT NULL,"
    " device TEXT NOT NULL, PRIMARY KEY (cloud_id, position));";

} // namespace

CMplsCloudStore::CMplsCloudStore(CAdoSqlEx* db) : m_db(db) {}

bool CMplsCloudStore::CreateTables(CAdoSqlEx* db)
{
    return db && db->ExecuteScript(kSchema);
}

bool CMplsCloudStore::Load()
{
    m_clouds.clear();
    // Without a database both results stay null and the load fails with an empty list.
    auto rows = m_db ? m_db->DoQuery("SELECT id, name, description FROM mpls_cloud ORDER BY id") : nullptr;
    auto devices = m_db ? m_db->DoQuery("SELECT cloud_id, device FROM mpls_cloud_device ORDER BY cloud_id, position")
                        : nullptr;
    if (!rows || !devices)
        return false;
    for (; !rows->IsEOF(); rows->MoveNext())
        m_clouds.push_back({rows->GetFieldInt("id"), rows->GetFieldString("name"),
                            rows->GetFieldString("description"), {}});
    for (; !devices->IsEOF(); devices->MoveNext()) {
        const int id = devices->GetFieldInt("cloud_id");
        // A device row whose cloud_id matches no cloud is dropped silently.
        for (MplsCloud& c : m_clouds)
            if (c.id == id)
                c.devices.push_back(devices->GetFieldString("device"));
    }
    return true;
}

const MplsCloud* CMplsCloudStore::Find(const std::string& name) const
{
    for (const MplsCloud& c : m_clouds)
        if (platform::iequals(c.name, name))
            return &c;
    return nullptr;
}

const MplsCloud* CMplsCloudStore::FindById(int id) const
{
    for (const MplsCloud& c : m_clouds)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Replaces the whole device list rather than comparing it with the stored one, so it belongs
// inside a transaction. The cloud's row must exist, as an update of no row is a failure; deleting
// 0 devices is fine.
bool CMplsCloudStore::Write(const MplsCloud& cloud)
{
    if (m_db->Execute("UPDATE mpls_cloud SET name = ?, description = ? WHERE id = ?",
                      {cloud.name, cloud.description, cloud.id}) <= 0 ||
        m_db->Execute("DELETE FROM mpls_cloud_device WHERE cloud_id = ?", {cloud.id}) < 0)
        return false;
    int position = 0;
    for (const std::string& d : cloud.devices)
        if (m_db->Execute("INSERT INTO mpls_cloud_device (cloud_id, position, device) VALUES (?, ?, ?)",
                          {cloud.id, position++, d}) <= 0)
            return false;
    return true;
}

int CMplsCloudStore::Save(const MplsCloud& given, std::string& error)
{
    MplsCloud cloud = given;
    cloud.name = platform::trim(cloud.name);
    // A device is attached once.
    std::vector<std::string> devices;
    // Empty names are dropped and the first occurrence sets the place: "R1", "", "R2", "R1"
    // becomes "R1", "R2". Letter case counts here, unlike in cloud names, so "r1" and "R1" are two
    // devices.
    for (const std::string& d : cloud.devices)
        if (!d.empty() && std::find(devices.begin(), devices.end(), d) == devices.end())
            devices.push_back(d);
    cloud.devices = std::move(devices);
    if (cloud.name.empty()) {
        error = "The MPLS cloud needs a name.";
        return -1;
    }
    if (cloud.id != 0 && !FindById(cloud.id)) {
        error = "The MPLS cloud does not exist in the workspace.";
        return -1;
    }
    // Find ignores case, so cloud 3 may go from "core" to "Core": the match is cloud 3 itself. A
    // new cloud has id 0 and is refused on a match with a stored one.
    if (const MplsCloud* other = Find(cloud.name); other && other->id != cloud.id) {
        error = "An MPLS cloud named \"" + cloud.name + "\" exists already.";
        return -1;
    }
    const bool added = cloud.id == 0;
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            if (added) {
                if (m_db->Execute("INSERT INTO mpls_cloud (name) VALUES (?)", {cloud.name}) <= 0)
                    return false;
                // Write needs the generated id both for its update and as the key of the device
                // rows.
                cloud.id = static_cast<int>(m_db->GetLastInsertId());
            }
            return Write(cloud);
        },
        error);
    if (!ok)
        return -1;
    if (added)
        m_clouds.push_back(cloud);
    else
        for (MplsCloud& c : m_clouds)
            if (c.id == cloud.id)
                c = cloud;
    return cloud.id;
}

bool CMplsCloudStore::Delete(const std::string& name, std::string& error)
{
    const MplsCloud* cloud = Find(name);
    if (!cloud) {
        error = "The MPLS cloud \"" + name + "\" does not exist in the workspace.";
        return false;
    }
    // Taken before the erase, which invalidates the pointer from Find.
    const int id = cloud->id;
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            return m_db->Execute("DELETE FROM mpls_cloud_device WHERE cloud_id = ?", {id}) >= 0 &&
                   m_db->Execute("DELETE FROM mpls_cloud WHERE id = ?", {id}) > 0;
        },
        error);
    if (ok)
        m_clouds.erase(std::remove_if(m_clouds.begin(), m_clouds.end(), [&](const MplsCloud& c) { return c.id == id; }),
                       m_clouds.end());
    return ok;
}

int CMplsCloudStore::RemoveDevices(const std::vector<std::string>& devices)
{
    return ChangeDevices([&](std::vector<std::string>& attached) {
        std::erase_if(attached, [&](const std::string& d) {
            return std::find(devices.begin(), devices.end(), d) != devices.end();
        });
    });
}

int CMplsCloudStore::RenameDevice(const std::string& oldName, const std::string& newName)
{
    // The list is rebuilt because the new name may already be attached. With A, B, C, renaming A
    // to C gives C, B: the first occurrence keeps its place and the later C is dropped.
    return ChangeDevices([&](std::vector<std::string>& attached) {
        std::vector<std::string> renamed;
        for (const std::string& d : attached) {
            const std::string& name = d == oldName ? newName : d;
            if (std::find(renamed.begin(), renamed.end(), name) == renamed.end())
                renamed.push_back(name);
        }
        attached = std::move(renamed);
    });
}

// The edit receives a copy of each cloud's devices, so the list in memory is still intact if the
// database refuses.
int CMplsCloudStore::ChangeDevices(const std::function<void(std::vector<std::string>&)>& edit)
{
    std::vector<MplsCloud> changed;
    for (const MplsCloud& c : m_clouds) {
        MplsCloud after = c;
        edit(after.devices);
        if (after.devices != c.devices)
            changed.push_back(std::move(after));
    }
    // With nothing altered, no transaction is started.
    if (changed.empty())
        return 0;
    std::string error;
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            // all_of stops at the first failed write, and its false result makes the transaction
            // fail for all the changed clouds together.
            return std::all_of(changed.begin(), changed.end(), [&](const MplsCloud& c) { return Write(c); });
        },
        error);
    if (!ok)
        return -1;
    // Clouds are matched by id, which the edit cannot alter because it sees only the device names.
    for (const MplsCloud& after : changed)
        for (MplsCloud& c : m_clouds)
            if (c.id == after.id)
                c = after;
    return static_cast<int>(changed.size());
}
