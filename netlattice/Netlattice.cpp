/*
 * Keeps the router records of a shared-memory table database and finds them by host name. The
 * first Instance call reads the settings and attaches the tables. Look-ups either scan the rows or
 * go through an index from name to record ID. Instance leaves that index empty; ReloadNetlattice
 * builds it after loading the rows and before it looks for model devices that have no record.
 */
#include "netlattice/Netlattice.h"

#include <cstring>

#include "outside/basekit/CConf.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/netfacts/GlobalNetworkInfo.h"


Netlattice* Netlattice::m_pNetlattice = nullptr;

Netlattice* Netlattice::Instance()
{
    if (!m_pNetlattice) {
        // The singleton owns itself until Release.
        m_pNetlattice = new Netlattice();
        // A store whose tables failed to attach is still returned: its look-ups find nothing.
        Initialize(m_pNetlattice);
    }
    return m_pNetlattice;
}

// Deleting null is harmless, so a second call does nothing; a later Instance builds a new store
// and reads the settings again.
void Netlattice::Release()
{
    delete m_pNetlattice;
    m_pNetlattice = nullptr;
}

Netlattice::Netlattice()
{
    const CConf conf("Rtdb.ini");
    m_routerAAA = conf.GetBoolValue("LATQ.Router", "RouterAAA", false);
    m_defaultReadCommunity = conf.GetStringValue("LATQ.Defaults", "SnmpReadCommunity", "public");
    m_defaultWriteCommunity = conf.GetStringValue("LATQ.Defaults", "SnmpWriteCommunity", "private");
    m_sampleEnablePassword = conf.GetStringValue("LATQ.Defaults", "SampleEnablePassword", "plovar");
    m_gni = GlobalNetworkInfo::instance();
}

Netlattice::~Netlattice() { ClearLATIndex(); }

// Memberwise: the copy gets its own index but points to the same network model.
Netlattice::Netlattice(const Netlattice& other) = default;
Netlattice& Netlattice::operator=(const Netlattice& other) = default;

// Each step needs the one before: manager, shared memory, database, then tables. An early return
// leaves the table handles unattached.
bool Netlattice::Initialize(Netlattice* store)
{
    const std::string path = QXFileSystem::GetSystemResourceFolder() + "netlattice.def";
    if (!store->RtdbManagerInit(false, path))
        return false;
    if (store->AttachShareMemory() == 0)
        return false;
    if (store->GetDataBaseFromID(store->m_db, kDatabase) == 0)
        return false;
    store->m_db.AttachShareMemory();
    store->m_db.GetDBTableFromID(store->m_routers, kRouterTable);
    CRtTable* const handles[] = {&store->m_appliances, &store->m_proxies, &store->m_vendorOids,
                                 &store->m_modelOids, &store->m_deviceSpecs};
    // The position in the array decides the table ID: m_appliances gets 109, m_vendorOids 111 and
    // m_deviceSpecs 113. Reordering the handles would bind them to the wrong tables.
    for (unsigned i = 0; i < 5; ++i)
        store->GetSystemTable(*handles[i], 109 + i);
    return true;
}

int Netlattice::GetRtTableRecordCount(CRtTable* table) { return table ? table->GetRecordCount() : 0; }
char* Netlattice::GetRtTableDataAddress(CRtTable* table) { return table ? table->GetDataAddress() : nullptr; }

void Netlattice::Close()
{
    m_db.DetachShareMemory();
    CRtdbManager::DetachShareMemory();
}

bool Netlattice::FindTable(unsigned id, CRtDataBase& db, CRtTable& table)
{
    // The base class name is needed: an unqualified call would find this same method and recurse
    // without end.
    return CRtdbManager::FindTable(id, db, table) == 1;
}

bool Netlattice::LoadSomeData(unsigned db, unsigned table, const char* file, bool append, char separator)
{
    return CRtdbManager::LoadSomeData(db, table, file, append, separator);
}

bool Netlattice::LoadTableData(unsigned db, unsigned table, const char* file)
{
    return CRtdbManager::LoadTableData(db, table, file);
}

bool Netlattice::IsSysInfoModified() { return IsSysTableModified(); }

bool Netlattice::IsProjectModified() { return m_db.IsModified() || IsConfigModified(); }

LATQ_Router* Netlattice::ScanRouter(const char* hostname)
{
    if (!hostname)
        return nullptr;
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        auto* r = reinterpret_cast<LATQ_Router*>(m_routers.GetAt(i));
        // strncmp stops at the field's size, so a longer name could match on its first bytes
        // alone; the length test refuses such a name.
        if (std::strncmp(r->Hostname, hostname, sizeof r->Hostname) == 0 &&
            std::strlen(hostname) < sizeof r->Hostname)
            return r;
    }
    return nullptr;
}

LATQ_Router* Netlattice::FindRouter(const char* hostname, bool useIndex)
{
    if (!hostname)
        return nullptr;
    if (!useIndex)
        return ScanRouter(hostname);
    // find, not operator[]: a miss must leave the index as it is.
    const auto it = m_index.find(hostname);
    if (it == m_index.end())
        return nullptr;
    // The index holds IDs, not row pointers, because pointers go stale when rows are inserted,
    // deleted or reloaded. The row is therefore fetched anew on each call.
    return reinterpret_cast<LATQ_Router*>(m_routers.FindIDExclusive(it->second));
}

LATQ_Router* Netlattice::FindL2Switch(const char* hostname)
{
    if (!hostname)
        return nullptr;
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        auto* r = reinterpret_cast<LATQ_Router*>(m_routers.GetAt(i));
        // The index knows names but not types, so this scans the rows and passes over a row of the
        // same name with another type.
        if (r->Type == 2060 && GetText(r->Hostname) == hostname)
            return r;
    }
    return nullptr;
}

std::vector<LATQ_Router*> Netlattice::getAllRouterInfos()
{
    std::vector<LATQ_Router*> out;
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        auto* r = reinterpret_cast<LATQ_Router*>(m_routers.GetAt(i));
        // Only Source is tested: rows of type 2060, which getAllSwitchInfos returns, appear here
        // too unless their Source is 4.
        if (r->Source != 4)
            out.push_back(r);
    }
    return out;
}

std::vector<LATQ_Router*> Netlattice::getAllSwitchInfos()
{
    std::vector<LATQ_Router*> out;
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        auto* r = reinterpret_cast<LATQ_Router*>(m_routers.GetAt(i));
        if (r->Type == 2060)
            out.push_back(r);
    }
    return out;
}

void Netlattice::BuildLATIndex()
{
    m_index.clear();
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        const auto* r = reinterpret_cast<const LATQ_Router*>(m_routers.GetAt(i));
        m_index[GetText(r->Hostname)] = r->ID;   // a later row of the same name wins
    }
}

void Netlattice::ClearLATIndex() { m_index.clear(); }

void Netlattice::CleanContent()
{
    m_db.DeleteAllRecord();
    // Left in place, the index would still map names to the IDs of deleted rows.
    ClearLATIndex();
}

void Netlattice::ReloadNetlattice()
{
    m_db.DeleteAllRecord();
    LoadAllCustomizedDB(0);
    // Must precede the loop below, whose FindRouter calls use the index; with an old one, devices
    // would be judged by the rows from before the reload.
    BuildLATIndex();
    if (!m_gni)
        return;
    // Collected first and added in one call. If the model has routers A and B and only A was
    // loaded, B alone is added; null entries and devices of other kinds are passed over.
    std::vector<ConfDeviceInfo*> missing;
    for (ConfDeviceInfo* d : m_gni->getDevices(0, 0))
        if (d && (DeviceTypeCode::KindOf(*d) == DeviceTypeCode::kRouter ||
                  DeviceTypeCode::KindOf(*d) == DeviceTypeCode::kLayer2Switch) &&
            !FindRouter(d->name.c_str(), true))
            missing.push_back(d);
    if (!missing.empty())
        AddDeviceInfos(missing);
}
