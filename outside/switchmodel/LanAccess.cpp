/*
 * Adds to the shared table access what is particular to single tables: replacing the entries of
 * whole LANs, gathering device names across two tables, and letting a new connection push out
 * those it contradicts. Both writing methods wrap their deletes and inserts in a savepoint, so a
 * failure midway undoes them together. The access objects hold no data of their own here; the
 * database is passed to each call.
 */
#include "outside/switchmodel/LanAccess.h"

#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"

CLanSwitchAccess* CLanSwitchAccess::Instance()
{
    // Built once, at the first call, even when several threads arrive together.
    static CLanSwitchAccess access;
    return &access;
}

COneIPAccess* COneIPAccess::Instance()
{
    static COneIPAccess access;
    return &access;
}

CL2ConnAccess* CL2ConnAccess::Instance()
{
    static CL2ConnAccess access;
    return &access;
}

bool CreateLanTables(CAdoSqlEx* db)
{
    // Stops at the first failure; tables already created stay.
    return LanTableAccess<CLanSwitchRecord>::CreateTable(db) && LanTableAccess<CIp2MacRecord>::CreateTable(db) &&
           LanTableAccess<CL2ConnRecord>::CreateTable(db);
}

bool COneIPAccess::AddRecordByLan(CAdoSqlEx* db, const std::list<CIp2MacRecord>& records) const
{
    if (!GetValidAdoDB(db) || db->Execute("SAVEPOINT oneip_by_lan") < 0)
        return false;
    // A set, so each LAN is cleared once, and before any insert, or new rows would be deleted
    // again. An empty record list clears nothing and succeeds.
    std::set<std::string> lans;
    for (const CIp2MacRecord& r : records)
        lans.insert(r.lan);
    bool ok = true;
    for (const std::string& lan : lans)
        ok = ok && db->Execute("DELETE FROM oneiptable WHERE lan = ?", {lan}) >= 0;
    for (const CIp2MacRecord& r : records)
        ok = ok && AddRecord(db, r, false);
    if (ok && db->Execute("RELEASE oneip_by_lan") >= 0)
        return true;
    // ROLLBACK TO undoes the changes but keeps the savepoint open, so it still has to be released.
    db->Execute("ROLLBACK TO oneip_by_lan");
    db->Execute("RELEASE oneip_by_lan");
    return false;
}

bool COneIPAccess::GetLanSummary(CAdoSqlEx* db, std::map<std::string, int>& out) const
{
    std::vector<std::pair<std::string, int>> counts;
    if (!GetLanCounts(db, counts))
        return false;
    for (const auto& [lan, n] : counts)
        out[lan] = n;
    return true;
}

bool COneIPAccess::GetLanDevice(CAdoSqlEx* db, const std::string& lan, std::set<std::string>& out) const
{
    if (!GetValidAdoDB(db))
        return false;
    // UNION drops a name that occurs in both tables, and the shared alias lets one loop read both.
    auto rs = db->DoQuery("SELECT switchname AS name FROM lanswitch WHERE lan = ? UNION "
                          "SELECT devicename AS name FROM oneiptable WHERE lan = ?",
                          {lan, lan});
    if (!rs)
        return false;
    for (; !rs->IsEOF(); rs->MoveNext())
        if (!rs->GetFieldString("name").empty())
            out.insert(rs->GetFieldString("name"));
    return true;
}

bool CL2ConnAccess::AddRecord(CAdoSqlEx* db, const CL2ConnRecord& record, ConnectRelationContradict& contradict,
                              bool unused) const
{
    if (!GetValidAdoDB(db))
        return false;
    std::list<CL2ConnRecord> held;
    if (!GetRecordsByLan(db, record.lan, held))
        return false;
    // Equality covers the types too: the same ports with another type are not equal, so that row
    // is replaced below.
    for (const CL2ConnRecord& h : held)
        if (h == record)
            return true;
    // The rows that share a port give way to the new one, all or nothing:
    // a failed insert brings them back.
    if (db->Execute("SAVEPOINT l2conn_add") < 0)
        return false;
    std::list<CL2ConnRecord> replaced;
    bool ok = true;
    // If S1/p1 to S2/p2 is held and S1/p1 to S3/p5 comes in, end A is shared and the held row
    // goes.
    for (const CL2ConnRecord& h : held) {
        const bool sharesPort = (h.deviceA == record.deviceA && h.portA == record.portA) ||
                                (h.deviceB == record.deviceB && h.portB == record.portB);
        if (!sharesPort)
            continue;
        ok = db->Execute("DELETE FROM l2connection WHERE lan = ? AND devicea = ? AND porta = ? AND deviceb = ? AND "
                         "portb = ?",
                         {h.lan, h.deviceA, h.portA, h.deviceB, h.portB}) >= 0;
        if (!ok)
            break;
        replaced.push_back(h);
    }
    ok = ok && LanTableAccess<CL2ConnRecord>::AddRecord(db, record, unused);
    if (ok && db->Execute("RELEASE l2conn_add") >= 0) {
        // Reported only after the release, so a failed call leaves contradict as it was.
        contradict.replaced.insert(contradict.replaced.end(), replaced.begin(), replaced.end());
        return true;
    }
    db->Execute("ROLLBACK TO l2conn_add");
    db->Execute("RELEASE l2conn_add");
    return false;
}
