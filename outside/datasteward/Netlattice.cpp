/*
 * Keeps the client's live-access records and merges incoming ones into those already held. Each
 * operation takes the store's lock, reads all rows of a kind from the current ClientTables, and
 * searches that copy before it inserts or updates a row. CMDB servers bypass the tables and lie in
 * a vector under the same lock. The in-memory tables' Clear is defined here too.
 */
#include "outside/datasteward/Netlattice.h"

#include <algorithm>
#include <cstring>

namespace datasteward {

namespace {

// The result points into list, so it is valid only while that vector lives unchanged; null means
// no match.
template <class R, class Pred>
const R* findIf(const std::vector<R>& list, Pred pred)
{
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// Copies the first match; out stays untouched when there is none.
template <class R>
bool byId(const std::vector<R>& list, int id, R& out)
{
    for (const R& r : list)
        if (r.ID == id) {
            out = r;
            return true;
        }
    return false;
}

// Compares case-sensitively up to the NUL or the width, so it also copes with a field that fills
// its width.
bool same(const char* a, const char* b, std::size_t width) { return std::strncmp(a, b, width) == 0; }

} // namespace

Netlattice* Netlattice::Instance()
{
    static Netlattice store;
    return &store;
}

// The initialiser of m_tables reads m_own, so m_own has to stay declared before it in the class.
Netlattice::Netlattice() : m_own(std::make_unique<MemoryClientTables>()), m_tables(m_own.get()) {}

Netlattice::~Netlattice() = default;

void Netlattice::SetTables(ClientTables* tables)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Only the pointer changes: rows in the previous tables are neither copied over nor removed.
    m_tables = tables ? tables : m_own.get();
}

void Netlattice::Clear()
{
    std::lock_guard<std::mutex> g(m_lock);
    // This empties whichever tables are installed, including the program's own.
    m_tables->Clear();
    m_cmdbServers.clear();
}

template <class R>
bool Netlattice::FindByID(int id, R& out) const
{
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<R> rows;
    m_tables->Read(rows);
    return byId(rows, id, out);
}

// Takes the lock itself, and std::mutex is not recursive. Methods that already hold the lock must
// call m_tables->Read directly, as the Add methods do.
template <class R>
int Netlattice::ReadAll(std::vector<R>& out) const
{
    std::lock_guard<std::mutex> g(m_lock);
    m_tables->Read(out);
    return static_cast<int>(out.size());
}

bool Netlattice::FindTelnetProxyByID(int id, LATQ_TelnetProxy& out) const { return FindByID(id, out); }

bool Netlattice::FindApplianceByID(int id, LATQ_Appliance& out) const { return FindByID(id, out); }

int Netlattice::GetAllJumpbox(std::vector<LATQ_TelnetProxy>& out) const { return ReadAll(out); }

int Netlattice::GetAllAppliances(std::vector<LATQ_Appliance>& out) const { return ReadAll(out); }

int Netlattice::GetPossibleTelnetInfo(int group, std::vector<LATQ_TelnetInfo>& out, bool) const
{
    // ReadAll has released the lock by the time the rows are filtered, which is fine because all
    // is a private copy.
    std::vector<LATQ_TelnetInfo> all;
    ReadAll(all);
    out.clear();
    for (const LATQ_TelnetInfo& r : all)
        if (r.Group == group)
            out.push_back(r);
    return static_cast<int>(out.size());
}

int Netlattice::GetPossibleEnablePasswd(std::vector<LATQ_EnablePasswd>& out) const { return ReadAll(out); }

int Netlattice::GetPossibleSnmpRoInfo(std::vector<std::string>& out, bool) const
{
    std::vector<LATQ_SnmpRoInfo> rows;
    ReadAll(rows);
    out.clear();
    for (const LATQ_SnmpRoInfo& r : rows)
        out.emplace_back(r.Community, strnlen(r.Community, sizeof r.Community));
    return static_cast<int>(out.size());
}

int Netlattice::GetAllCMDBServers(std::vector<LATQ_CMDBServer>& out) const
{
    std::lock_guard<std::mutex> g(m_lock);
    out = m_cmdbServers;
    return static_cast<int>(out.size());
}

// The flag matters only for a name already held: a new name is inserted with the record's
// credentials as they stand.
int Netlattice::AddOrUpdateJumpbox(const LATQ_TelnetProxy& record, bool withCredentials)
{
    if (record.Name[0] == '\0')
        return 0;
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<LATQ_TelnetProxy> rows;
    m_tables->Read(rows);
    const LATQ_TelnetProxy* held =
        findIf(rows, [&](const LATQ_TelnetProxy& r) { return same(r.Name, record.Name, sizeof r.Name); });
    if (!held)
        return m_tables->Insert(record);
    LATQ_TelnetProxy updated = record;
    // The row keeps its local identifier. If the held row has ID 7 and the record arrives with 42,
    // row 7 is rewritten and 7 is returned.
    updated.ID = held->ID;
    if (!withCredentials) {
        std::memcpy(updated.UserName, held->UserName, sizeof updated.UserName);
        std::memcpy(updated.Password, held->Password, sizeof updated.Password);
    }
    return m_tables->Update(updated) ? updated.ID : 0;
}

int Netlattice::AddOrUpdateProxyServer(const LATQ_Appliance& record)
{
    if (record.Name[0] == '\0')
        return 0;
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<LATQ_Appliance> rows;
    m_tables->Read(rows);
    // Name and user together form the key, so the same name under another user becomes a second
    // row.
    const LATQ_Appliance* held = findIf(rows, [&](const LATQ_Appliance& r) {
        return same(r.Name, record.Name, sizeof r.Name) && same(r.User, record.User, sizeof r.User);
    });
    if (!held)
        return m_tables->Insert(record);
    LATQ_Appliance updated = record;
    updated.ID = held->ID;
    return m_tables->Update(updated) ? updated.ID : 0;
}

bool Netlattice::AddPossibleTelnetInfo(int group, const char* name, const char* user, const char* password)
{
    if (!user || !*user)
        return false;
    std::lock_guard<std::mutex> g(m_lock);
    // Zeroed first, so the fields not set below, ID and Number, are 0.
    LATQ_TelnetInfo r{};
    CopyText(r.Name, name ? name : "");
    // Cut to the field width before the comparison below, so an overlong user name still matches
    // the row it was stored in earlier.
    CopyText(r.UserName, user);
    CopyText(r.Password, password ? password : "");
    r.Group = group;
    std::vector<LATQ_TelnetInfo> rows;
    m_tables->Read(rows);
    for (LATQ_TelnetInfo& held : rows)
        if (held.Group == group && same(held.UserName, r.UserName, sizeof r.UserName) &&
            same(held.Name, r.Name, sizeof r.Name)) {
            // Only the password changes; the held row keeps its ID and Number.
            std::memcpy(held.Password, r.Password, sizeof r.Password);
            return m_tables->Update(held);
        }
    return m_tables->Insert(r) > 0;
}

bool Netlattice::AddPossibleEnablePW(const char* first, const char* second)
{
    if ((!first || !*first) && (!second || !*second))
        return false;
    std::lock_guard<std::mutex> g(m_lock);
    LATQ_EnablePasswd r{};
    CopyText(r.Text1, first ? first : "");
    CopyText(r.Text2, second ? second : "");
    std::vector<LATQ_EnablePasswd> rows;
    m_tables->Read(rows);
    // A pair already held counts as success and adds no row. Order matters: the same two texts
    // swapped make a new row.
    for (const LATQ_EnablePasswd& held : rows)
        if (same(held.Text1, r.Text1, sizeof r.Text1) && same(held.Text2, r.Text2, sizeof r.Text2))
            return true;
    return m_tables->Insert(r) > 0;
}

bool Netlattice::AddPossibleSNMPRO(const char* community)
{
    if (!community || !*community)
        return false;
    std::lock_guard<std::mutex> g(m_lock);
    LATQ_SnmpRoInfo r{};
    CopyText(r.Community, community);
    std::vector<LATQ_SnmpRoInfo> rows;
    m_tables->Read(rows);
    // A repeated community is likewise reported as success without a second row.
    for (const LATQ_SnmpRoInfo& held : rows)
        if (same(held.Community, r.Community, sizeof r.Community))
            return true;
    return m_tables->Insert(r) > 0;
}

void Netlattice::ClearCMDBServer()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_cmdbServers.clear();
}

bool Netlattice::AddOrUpdateCMDBServer(const LATQ_CMDBServer& record)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Matched by the identifier the record came with, which is kept, unlike in the table-backed
    // kinds. Neither branch fails, so the result is always true.
    for (LATQ_CMDBServer& held : m_cmdbServers)
        if (held.ID == record.ID) {
            held = record;
            return true;
        }
    m_cmdbServers.push_back(record);
    return true;
}

void MemoryClientTables::Clear()
{
    m_jumpBoxes.clear();
    m_appliances.clear();
    m_telnetInfos.clear();
    m_enablePasswords.clear();
    m_communities.clear();
    // One counter serves all five kinds: a first jump box gets 1 and a proxy server added next
    // gets 2. After a clear the numbers start over, so an identifier remembered from before may
    // come to name a different record.
    m_nextId = 1;
}

} // namespace datasteward
