#pragma once
// The live-access store as the sync library sees it. Two halves:
// - the client's store (Instance): the workspace's jump boxes, proxy servers,
//   CMDB servers, possible telnet logins, enable passwords and SNMP read
//   communities, under a lock. All but the CMDB servers lie in the store's
//   tables (ClientTables: in memory unless the program installs its own);
//   the CMDB servers in memory;
// - the server side (static): the same records in tables of a server
//   database, credentials enciphered with QXDes.
// Identifiers are the store's own: a record added here gets the next free
// one; the identifier a record came with from elsewhere is not kept.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/datasteward/ClientTables.h"
#include "outside/datasteward/LatqRecords.h"

class CAdoRecordSet;
class CAdoSqlEx;

namespace datasteward {

class Netlattice {
public:
    static Netlattice* Instance();
    Netlattice();
    ~Netlattice();
    Netlattice(const Netlattice&) = delete;
    Netlattice& operator=(const Netlattice&) = delete;

    // --- the client's store ---
    // The tables the records of those kinds lie in from now on (not owned;
    // null: the store's own, in memory). Whoever installs them removes them
    // before they go.
    void SetTables(ClientTables* tables);
    void Clear();
    bool FindTelnetProxyByID(int id, LATQ_TelnetProxy& out) const;
    bool FindApplianceByID(int id, LATQ_Appliance& out) const;
    int GetAllJumpbox(std::vector<LATQ_TelnetProxy>& out) const;
    int GetAllAppliances(std::vector<LATQ_Appliance>& out) const;
    int GetPossibleTelnetInfo(int group, std::vector<LATQ_TelnetInfo>& out, bool addUnknown) const;
    int GetPossibleEnablePasswd(std::vector<LATQ_EnablePasswd>& out) const;
    int GetPossibleSnmpRoInfo(std::vector<std::string>& out, bool addUnknown) const;
    int GetAllCMDBServers(std::vector<LATQ_CMDBServer>& out) const;
    // A record of the same name is updated (with its credentials only when
    // withCredentials; a proxy server by name and user); else it is added.
    // The local identifier, 0 for a record without a name.
    int AddOrUpdateJumpbox(const LATQ_TelnetProxy& record, bool withCredentials);
    int AddOrUpdateProxyServer(const LATQ_Appliance& record);
    bool AddPossibleTelnetInfo(int group, const char* name, const char* user, const char* password);
    bool AddPossibleEnablePW(const char* first, const char* second);
    bool AddPossibleSNMPRO(const char* community);
    void ClearCMDBServer();
    bool AddOrUpdateCMDBServer(const LATQ_CMDBServer& record);

    // --- the server database ---
    // Creates the tables when missing.
    static bool CreateTables(CAdoSqlEx* db);
    // Stores a jump box (by name) or a proxy server (by name and user):
    // updated when stored, else inserted; the server identifier, 0 on failure.
    // Credentials are written only with withCredentials (a stored jump box
    // keeps its own otherwise).
    static int SaveDBAndGetID(CAdoSqlEx* db, const LATQ_TelnetProxy& record, bool withCredentials);
    static int SaveDBAndGetID(CAdoSqlEx* db, const LATQ_Appliance& record);
    static bool SaveDB(CAdoSqlEx* db, const LATQ_TelnetProxy& record, bool withCredentials);
    static bool SaveDB(CAdoSqlEx* db, const LATQ_Appliance& record);
    static bool SaveDB(CAdoSqlEx* db, const LATQ_TelnetInfo& record);
    static bool SaveDB(CAdoSqlEx* db, const LATQ_EnablePasswd& record);
    static bool SaveDB(CAdoSqlEx* db, const LATQ_SnmpRoInfo& record);
    static bool SaveDB(CAdoSqlEx* db, const LATQ_CMDBServer& record);
    // Every stored record of the kind, in identifier order.
    static bool LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_TelnetProxy>& out);
    static bool LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_Appliance>& out);
    static bool LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_TelnetInfo>& out);
    static bool LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_EnablePasswd>& out);
    static bool LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_SnmpRoInfo>& out);
    // The current row of a latq_cmdbserver query.
    static bool LoadFromRecordset(const CAdoRecordSet& rs, LATQ_CMDBServer& out);

private:
    template <class R>
    bool FindByID(int id, R& out) const;
    template <class R>
    int ReadAll(std::vector<R>& out) const;

    mutable std::mutex m_lock;
    std::unique_ptr<ClientTables> m_own;
    ClientTables* m_tables;
    std::vector<LATQ_CMDBServer> m_cmdbServers;
};

} // namespace datasteward
