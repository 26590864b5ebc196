#pragma once
// The layer-2 tables of a workspace database: l2switchinfo, l2switchport and
// l2switchvlan. Every operation takes an optional database handle and falls
// back to the current workspace's; without either it does nothing and
// reports failure (0, -1 or false). Values reach statements only as bound
// parameters. A write that fails is reported as a failure and leaves the
// records' change marks set, so the next save tries again.
//
// The process-wide instance lives from the first Instance() to Destroy();
// it is used on one thread at a time.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "outside/basekit/CAdoValue.h"
#include "switchfacts/CL2Database.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/SwitchfactsExport.h"

class CAdoDBFields;
class CAdoRowReader;
class CAdoSqlEx;
class QXFileSystem;
class SwitchPort;
class Switchfacts;
class VlanInfo;

class SWITCHFACTS_EXPORT CL2InfoAccess : public CL2Database {
public:
    static CL2InfoAccess* Instance();
    static void Destroy();

    // Creates the three tables and their indexes when missing; false, with
    // the reason in QXLastError, when it cannot.
    static bool CreateTables(CAdoSqlEx* db);

    // The handle when given (and open), else the current workspace's.
    CAdoSqlEx* GetAdoDB(CAdoSqlEx* db) const;

    int InsertSwitchInfo(SwitchInfo* sw, CAdoSqlEx* db = nullptr);
    int UpdateSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db = nullptr);
    // Insert or update by name, the ports and VLANs with it, all or nothing.
    int SaveSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db = nullptr);
    int DeleteSwitchInfo(int rowId, const std::string& switchName, CAdoSqlEx* db = nullptr);
    // Each switch inserted (second true) or updated, each all or nothing as
    // by InsertSwitchInfo and UpdateSwitchInfo, in a transaction opened here
    // when none is open: true when every switch and the commit went in. In a
    // transaction of its own the switches go in without a savepoint each;
    // should one fail, it is rolled back and they are written again, each
    // under its own. After a failed commit every switch keeps its marks.
    bool WriteSwitches(const std::vector<std::pair<SwitchInfo*, bool>>& switches, CAdoSqlEx* db = nullptr);

    // While one lives, the switch writes on its database take no savepoint
    // of their own: the caller undoes a failed write whole (it rolls back a
    // transaction or savepoint it holds) and leaves the records of a failed
    // write alone, whose marks are not put back.
    class SWITCHFACTS_EXPORT CoveredWrites {
    public:
        CoveredWrites(CL2InfoAccess* access, CAdoSqlEx* db);
        ~CoveredWrites();
        CoveredWrites(const CoveredWrites&) = delete;
        CoveredWrites& operator=(const CoveredWrites&) = delete;

    private:
        CL2InfoAccess* m_access;
        CAdoSqlEx* m_previous;
    };

    int InsertSwitchPort(SwitchPort* port, CAdoSqlEx* db = nullptr);
    int InsertSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db = nullptr);
    int UpdateSwitchPort(SwitchPort* port, CAdoSqlEx* db = nullptr);
    int UpdateSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db = nullptr);
    int SaveSwitchPort(SwitchPort* port, bool force, CAdoSqlEx* db = nullptr);
    int SaveSwitchVlan(VlanInfo* vlan, bool force, CAdoSqlEx* db = nullptr);
    int DeleteSwitchPort(int rowId, CAdoSqlEx* db = nullptr);
    int DeleteSwitchVlan(int rowId, CAdoSqlEx* db = nullptr);

    // One switch: its row and, unless skipped, its ports and VLANs.
    int LoadSwitchInfo(Switchfacts* model, SwitchInfo* sw, bool skipPortsAndVlans, CAdoSqlEx* db = nullptr);
    // Every switch of the tables, completely.
    int LoadSwitchInfo(Switchfacts* model, CAdoSqlEx* db = nullptr);
    // Every switch with its row and port names only; the rest loads on first use.
    int LoadL2MajorInfo(Switchfacts* model, CAdoSqlEx* db = nullptr);
    int LoadSwitchPortMajorInfo(SwitchInfo* sw, Switchfacts* model, CAdoSqlEx* db = nullptr);
    int LoadSwitchPort(SwitchInfo* sw, Switchfacts* model, CAdoSqlEx* db = nullptr);
    int LoadSwitchVlan(SwitchInfo* sw, Switchfacts* model, CAdoSqlEx* db = nullptr);
    // The ports and VLANs of the switches (by name), each table read once
    // whole: for a selection that takes most of the tables.
    int LoadAllMembers(const std::vector<SwitchInfo*>& switches, CAdoSqlEx* db = nullptr);

    // The ".confDevInfo" files of the configuration folder, merged into the
    // model and saved: the number of switches written to the tables.
    int LoadSwitchfacts(QXFileSystem* fileSystem, Switchfacts* model);
    // The ".confDevInfo" (or, fromConfig, ".config") files of switches the
    // model does not hold yet.
    int LoadSwitchfacts(QXFileSystem* fileSystem, Switchfacts* model, bool save, bool fromConfig);

    // The ini key [SwitchInfo] ToDB of the workspace's upgrade file.
    void SetUpgradeFlag(QXFileSystem* fileSystem);
    // Moves the workspace's ".confDevInfo" files into the tables once: true
    // when the tables hold the switches (already, or after this run).
    bool UpgradeToDB(QXFileSystem* fileSystem, Switchfacts* model);

protected:
    CL2InfoAccess() = default;

    int GetIDByKey(CAdoSqlEx* db, const std::string& table, const std::string& column, const std::string& key);
    std::unique_ptr<SwitchInfo> MakeSwitchInfo(QXFileSystem* fileSystem, Switchfacts* model,
                                               const std::string& name, bool fromConfig);
    // False, with the reason, when the communities cannot be enciphered.
    bool FillSwitchInfo(SwitchInfo* sw, CAdoDBFields& fields);
    void FillSwitchPort(SwitchPort* port, CAdoDBFields& fields);
    void FillSwitchVlan(VlanInfo* vlan, CAdoDBFields& fields);

private:
    // The values of the switch's row in the column order of its writes;
    // false, with the reason, when the communities cannot be enciphered.
    bool switchValues(SwitchInfo* sw, std::vector<CAdoValue>& out);
    // Buffers one load reuses from row to row.
    struct RowScratch {
        std::string switchName, name, text;
        // The column indexes of the port and the VLAN walk, and the reader
        // they were found for.
        const void* portReader = nullptr;
        std::array<int, 16> portColumns{};
        const void* vlanReader = nullptr;
        std::array<int, 13> vlanColumns{};
        // The switch's port of the name, null for none.
        SwitchPort* knownPort(SwitchInfo* sw, const std::string& portName);
        // The port after the last one found, and whose it is.
        const SwitchInfo* portsOf = nullptr;
        std::map<std::string, SwitchPort*>::const_iterator next;
        // The default speed text of a port by the start of its name before
        // the first digit (which decides its type).
        std::unordered_map<std::string, std::string> speeds;
        const std::pair<const std::string, std::string>* lastSpeed = nullptr;
        // The columns of the light port walk (name, id).
        const void* majorReader = nullptr;
        std::array<int, 2> majorColumns{};
    };
    void readPortRow(const CAdoRowReader& row, SwitchPort* port, RowScratch& scratch);
    // A port or VLAN row into its switch (a port of the name is updated).
    void addPortRow(const CAdoRowReader& row, SwitchInfo* sw, RowScratch& scratch);
    void addVlanRow(const CAdoRowReader& row, SwitchInfo* sw, RowScratch& scratch);
    // A light port (name and row id) of the row into its switch.
    void addMajorPortRow(const CAdoRowReader& row, SwitchInfo* sw, RowScratch& scratch);
    // The switches of the query's rows that the model does not hold yet, a
    // name once, each filled by fill, into made and byName.
    bool newSwitchesOf(Switchfacts* model, CAdoSqlEx* db, const std::string& sql,
                       std::vector<std::unique_ptr<SwitchInfo>>& made,
                       std::unordered_map<std::string, SwitchInfo*>& byName,
                       const std::function<void(const CAdoRowReader&, SwitchInfo*)>& fill);
    // The rows of both member tables into the switches they name.
    bool loadMembers(const std::unordered_map<std::string, SwitchInfo*>& byName, CAdoSqlEx* db);
    // Walks a load's query, each row to readRow (false stops): false, with
    // the load error set, when the query failed; false too when readRow
    // stopped the walk.
    bool loadEach(CAdoSqlEx* db, const std::string& sql, const std::vector<CAdoValue>& params,
                  const std::function<bool(const CAdoRowReader&)>& readRow);
    bool usableWorkspaceDB() const;

    // The database whose switch writes an outer write or a caller undoes.
    CAdoSqlEx* m_coveredDb = nullptr;

    static CL2InfoAccess* m_pInstance;
};
