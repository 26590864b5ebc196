#pragma once
// The three access singletons of the layer-2 domain tables.
#include <list>
#include <map>
#include <set>
#include <string>

#include "outside/switchmodel/LanRecords.h"
#include "outside/switchmodel/LanTableAccess.h"

class CLanSwitchAccess : public LanTableAccess<CLanSwitchRecord> {
public:
    static CLanSwitchAccess* Instance();
};

class COneIPAccess : public LanTableAccess<CIp2MacRecord> {
public:
    static COneIPAccess* Instance();
    // Replaces the rows of every LAN the records name with the records, in
    // one savepoint: on failure the table stays as it was.
    bool AddRecordByLan(CAdoSqlEx* db, const std::list<CIp2MacRecord>& records) const;
    // The LANs of the one-IP table with their number of entries.
    bool GetLanSummary(CAdoSqlEx* db, std::map<std::string, int>& out) const;
    // The device names of a LAN: its switches and the devices of its entries.
    bool GetLanDevice(CAdoSqlEx* db, const std::string& lan, std::set<std::string>& out) const;
};

class CL2ConnAccess : public LanTableAccess<CL2ConnRecord> {
public:
    static CL2ConnAccess* Instance();
    using LanTableAccess<CL2ConnRecord>::AddRecord;
    // A connection that puts another end on a port already connected
    // replaces the rows it contradicts; those are listed in contradict.
    bool AddRecord(CAdoSqlEx* db, const CL2ConnRecord& record, ConnectRelationContradict& contradict,
                   bool unused) const;
};

// Creates the three tables when missing.
bool CreateLanTables(CAdoSqlEx* db);
