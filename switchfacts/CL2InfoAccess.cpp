#include "switchfacts/CL2InfoAccess.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoRowReader.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/Pathname.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "switchfacts/Switchfacts.h"

CL2InfoAccess* CL2InfoAccess::m_pInstance = nullptr;

namespace {

const char* const kLoadError = "load switch info from db error! %s";

std::string joined(const std::set<std::string>& names)
{
    std::string out;
    for (const auto& n : names) {
        if (!out.empty())
            out += ",";
        out += n;
    }
    return out;
}

// The change mark and row id of one record, to put back after a rollback.
template <typename Record>
struct Mark {
    Record* record;
    bool modified;
    int row;

    explicit Mark(Record* r) : record(r), modified(r->flags.modified), row(r->rowId) {}
    void restore() const
    {
        record->flags.modified = modified;
        record->rowId = row;
    }
};

// The change marks and new row ids of one switch write, put back when the
// write is rolled back so that the next save tries again.
class MarksSnapshot {
public:
    explicit MarksSnapshot(SwitchInfo* sw) : m_switch(sw)
    {
        for (auto& [n, p] : sw->getPorts())
            m_ports.emplace_back(p);
        for (VlanInfo* v : sw->getVlans())
            m_vlans.emplace_back(v);
    }
    void restore() const
    {
        m_switch.restore();
        for (const auto& p : m_ports)
            p.restore();
        for (const auto& v : m_vlans)
            v.restore();
    }

private:
    Mark<SwitchInfo> m_switch;
    std::vector<Mark<SwitchPort>> m_ports;
    std::vector<Mark<VlanInfo>> m_vlans;
};

// Runs a switch write under a savepoint: all of it or nothing, and the
// marks as they were after a failure. A write inside another one on the same
// database (covered) takes no savepoint of its own: the outer one, or the
// caller that covers its writes, undoes it.
template <typename Write>
int atomically(CAdoSqlEx* db, SwitchInfo* sw, CAdoSqlEx*& covered, Write write)
{
    if (!sw || !db)
        return 0;
    if (covered == db) {
        const int result = write();
        if (!result && !db->GetLastError().empty())
            QXLastError::SetQXError("cannot write switch \"" + sw->name + "\": " + db->GetLastError());
        return result;
    }
    MarksSnapshot marks(sw);
    if (db->Execute("SAVEPOINT l2switch_write") < 0)
        return 0;
    covered = db;
    const int result = write();
    covered = nullptr;
    if (result) {
        if (db->Execute("RELEASE SAVEPOINT l2switch_write") >= 0)
            return result;
        QXLastError::SetQXError("cannot commit switch \"" + sw->name + "\": " + db->GetLastError());
    } else if (!db->GetLastError().empty()) {
        QXLastError::SetQXError("cannot write switch \"" + sw->name + "\": " + db->GetLastError());
    }
    db->Execute("ROLLBACK TO SAVEPOINT l2switch_write");
    db->Execute("RELEASE SAVEPOINT l2switch_write");
    marks.restore();
    return 0;
}

// Names every port and VLAN after their switch and writes them, the ports
// first; false at the first that fails.
template <typename PortWrite, typename VlanWrite>
bool writeMembers(SwitchInfo* sw, PortWrite writePort, VlanWrite writeVlan)
{
    for (auto& [n, p] : sw->getPorts()) {
        p->switchName = sw->name;
        if (!writePort(p))
            return false;
    }
    for (VlanInfo* v : sw->getVlans()) {
        v->switchName = sw->name;
        if (!writeVlan(v))
            return false;
    }
    return true;
}

// The columns the switch writes fill, in the order of their values.
constexpr std::array<const char*, 12> kSwitchColumns = {
    "devicename", "devicealias", "managementip", "managementmask", "switchtype", "subtype",
    "isiosswitch", "ios_version", "snmpro", "snmprw", "description", "usermodifed"};

// What the row writes of ports and VLANs differ in: the table, its columns
// and the values of a record in their order, the column that keys a row
// within its switch (switchname, the first column, is the other key), and
// how a failure names the record.
template <typename Record>
struct RowKind;

template <>
struct RowKind<SwitchPort> {
    static constexpr const char* table = "l2switchport";
    static constexpr const char* keyColumn = "portname";
    static constexpr std::array<const char*, 14> columns = {
        "switchname", "portname", "status", "speed", "duplex", "portmode", "trunkencapsulation",
        "stpstatus", "vlans", "description", "usermodifed", "channelgroupmode", "channelgroupname",
        "exclude_vlans"};
    static CAdoValue key(const SwitchPort& p) { return p.name; }
    static std::string label(const SwitchPort& p) { return "port " + p.name; }
    static void values(const SwitchPort& p, std::vector<CAdoValue>& out)
    {
        out.emplace_back(p.switchName);
        out.emplace_back(p.name);
        out.emplace_back(CAdoDBFields::LimitString(p.status, 31));
        out.emplace_back(CAdoDBFields::LimitString(p.speedText, 63));
        out.emplace_back(p.duplex);
        out.emplace_back(p.mode);
        out.emplace_back(CAdoDBFields::LimitString(p.trunkEncapsulation, 63));
        out.emplace_back(p.getStpStatus());
        out.emplace_back(p.getAllVlansString());
        out.emplace_back(CAdoDBFields::LimitString(p.description, 253));
        out.emplace_back(p.flags.getFlags());
        out.emplace_back(p.channelGroupMode);
        out.emplace_back(CAdoDBFields::LimitString(p.channelGroupName, 49));
        out.emplace_back(p.getExcludeVlansString());
    }
};

template <>
struct RowKind<VlanInfo> {
    static constexpr const char* table = "l2switchvlan";
    static constexpr const char* keyColumn = "vlannumber";
    static constexpr std::array<const char*, 11> columns = {
        "switchname", "vlannumber", "vlantype", "mtu", "vlanstatus", "switchports",
        "parentvlan", "vlanmode", "said", "description", "usermodifed"};
    static CAdoValue key(const VlanInfo& v) { return v.vlanNumber; }
    static std::string label(const VlanInfo& v) { return "VLAN " + std::to_string(v.vlanNumber); }
    static void values(const VlanInfo& v, std::vector<CAdoValue>& out)
    {
        out.emplace_back(v.switchName);
        out.emplace_back(v.vlanNumber);
        out.emplace_back(CAdoDBFields::LimitString(v.vlanType, 63));
        out.emplace_back(v.mtu);
        out.emplace_back(CAdoDBFields::LimitString(v.vlanStatus, 63));
        // The member names, so that a VLAN comes back from the tables with them.
        out.emplace_back(joined(v.memberNames));
        out.emplace_back(v.parentVlan);
        out.emplace_back(CAdoDBFields::LimitString(v.vlanMode, 63));
        out.emplace_back(v.said);
        out.emplace_back(CAdoDBFields::LimitString(v.description, 253));
        out.emplace_back(v.flags.getFlags());
    }
};

// The fixed texts of the writes: the same text for every row, so that the
// statement the handle keeps prepared for it serves them all. An insert
// lists the time stamp last, with the value its column's default gives.
template <std::size_t N>
std::string insertText(const char* table, const std::array<const char*, N>& columns)
{
    std::string sql = std::string("Insert Into ") + table + " (";
    for (std::size_t i = 0; i < N; ++i)
        sql += std::string(i ? "," : "") + columns[i];
    sql += ",qx_timestamp) Values (";
    for (std::size_t i = 0; i < N; ++i)
        sql += i ? ",?" : "?";
    return sql + ",?)";
}

// The local time as the time stamp columns' default writes it
// (datetime('now', 'localtime')): taken once for the rows of one write
// rather than by the database for each row.
std::string localTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return "1970-01-01 00:00:00";
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// "Update t Set a=?,... Where <where>" over the columns that `keep` takes.
template <std::size_t N, typename Keep>
std::string updateText(const char* table, const std::array<const char*, N>& columns, Keep keep, const std::string& where)
{
    std::string sql = std::string("Update ") + table + " Set ";
    bool first = true;
    for (const char* column : columns) {
        if (!keep(column))
            continue;
        sql += std::string(first ? "" : ",") + column + "=?";
        first = false;
    }
    return sql + " Where " + where;
}

template <std::size_t N>
void addFields(CAdoDBFields& f, const std::array<const char*, N>& columns, std::vector<CAdoValue>& values)
{
    for (std::size_t i = 0; i < N && i < values.size(); ++i)
        f.AddField(columns[i], std::move(values[i]));
}

// Inserts the record's row, or updates it by row id: 1 and the mark cleared
// (and, for an insert, the new row id taken) when a row was written. The
// values are built in `values`, whose room is reused from row to row.
template <typename Record>
int writeRow(Record* record, CAdoSqlEx* db, bool insert, std::vector<CAdoValue>& values,
             const std::string& stamp = std::string())
{
    using Kind = RowKind<Record>;
    if (!record || !db)
        return 0;
    static const std::string insertSql = insertText(Kind::table, Kind::columns);
    static const std::string updateSql = updateText(Kind::table, Kind::columns, [](const char*) { return true; }, "id=?");
    values.clear();
    Kind::values(*record, values);
    if (insert)
        values.emplace_back(stamp.empty() ? localTimeStamp() : stamp);
    else
        values.emplace_back(record->rowId);
    if (db->Execute(insert ? insertSql : updateSql, values) <= 0)
        return 0;
    record->flags.modified = false;
    if (insert)
        record->rowId = static_cast<int>(db->GetLastInsertId());
    return 1;
}

// Saves the record's row by its key within the switch (updated, else
// inserted). A record that knows its row id tries one update of that row,
// checked against the key, first: the switch write around it already holds
// a savepoint, and the update is one statement. When that row is gone or
// holds another record, the save by key decides, and the row id is read
// again so that a later delete finds the right row.
template <typename Record>
int saveRow(Record* record, bool force, CAdoSqlEx* db, std::vector<CAdoValue>& values)
{
    using Kind = RowKind<Record>;
    if (!record || !db)
        return 0;
    if (!force && !record->flags.modified)
        return 1;
    values.clear();
    Kind::values(*record, values);
    const CAdoCondition key = CAdoCondition(Kind::keyColumn, Kind::key(*record)).Add("switchname", record->switchName);
    if (record->rowId > 0) {
        // The key columns stand in the condition and are left out of the
        // update: setting them to the values they hold would only rewrite
        // their index entries.
        const auto isKey = [](const char* column) {
            return std::string_view(column) == "switchname" || std::string_view(column) == Kind::keyColumn;
        };
        static const std::string text = updateText(
            Kind::table, Kind::columns, [&](const char* column) { return !isKey(column); },
            std::string("id=? And ") + Kind::keyColumn + "=? And switchname=?");
        std::vector<CAdoValue> params;
        params.reserve(values.size() + 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!isKey(Kind::columns[i]))
                params.push_back(std::move(values[i]));
        params.emplace_back(record->rowId);
        params.push_back(Kind::key(*record));
        params.emplace_back(record->switchName);
        const long changed = db->Execute(text, params);
        if (changed < 0) {
            QXLastError::SetQXError("cannot save " + Kind::label(*record) + ": " + db->GetLastError());
            return 0;
        }
        if (changed > 0) {
            record->flags.modified = false;
            return 1;
        }
    }
    values.clear();
    Kind::values(*record, values);
    CAdoDBFields f;
    addFields(f, Kind::columns, values);
    if (!f.SaveToDB(db, Kind::table, key, true)) {
        QXLastError::SetQXError("cannot save " + Kind::label(*record) + ": " + f.GetLastError());
        return 0;
    }
    record->flags.modified = false;
    std::vector<CAdoValue> params;
    const std::string where = key.WhereText(params);
    const auto rs = db->DoQuery(std::string("Select id From ") + Kind::table + " Where " + where, params);
    if (rs && !rs->IsEOF())
        record->rowId = rs->GetFieldInt("id");
    return 1;
}

} // namespace

CL2InfoAccess* CL2InfoAccess::Instance()
{
    if (!m_pInstance)
        m_pInstance = new CL2InfoAccess();
    return m_pInstance;
}

void CL2InfoAccess::Destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

bool CL2InfoAccess::CreateTables(CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db)) {
        QXLastError::SetQXError("the workspace database is not open");
        return false;
    }
    static const char* const schema =
        "CREATE TABLE IF NOT EXISTS l2switchinfo (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " devicename TEXT, devicealias TEXT, managementip TEXT, managementmask TEXT, switchtype INTEGER,"
        " subtype INTEGER, isiosswitch INTEGER, ios_version TEXT, snmpro TEXT, snmprw TEXT, description TEXT,"
        " usermodifed INTEGER, qx_timestamp TEXT DEFAULT (datetime('now', 'localtime')));"
        "CREATE INDEX IF NOT EXISTS l2switchinfo_by_name ON l2switchinfo (devicename);"
        "CREATE TABLE IF NOT EXISTS l2switchport (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " switchname TEXT, portname TEXT, status TEXT, speed TEXT, duplex INTEGER, portmode TEXT,"
        " trunkencapsulation TEXT, stpstatus TEXT, vlans TEXT, description TEXT, usermodifed INTEGER,"
        " channelgroupmode INTEGER, channelgroupname TEXT, exclude_vlans TEXT,"
        " qx_timestamp TEXT DEFAULT (datetime('now', 'localtime')));"
        "CREATE INDEX IF NOT EXISTS l2switchport_by_name ON l2switchport (switchname, portname);"
        "CREATE TABLE IF NOT EXISTS l2switchvlan (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " switchname TEXT, vlannumber INTEGER, vlantype TEXT, mtu INTEGER, vlanstatus TEXT, switchports TEXT,"
        " parentvlan INTEGER, vlanmode TEXT, said INTEGER, description TEXT, usermodifed INTEGER,"
        " qx_timestamp TEXT DEFAULT (datetime('now', 'localtime')));"
        "CREATE INDEX IF NOT EXISTS l2switchvlan_by_name ON l2switchvlan (switchname, vlannumber);";
    if (!db->ExecuteScript(schema)) {
        QXLastError::SetQXError("cannot create the layer-2 tables: " + db->GetLastError());
        return false;
    }
    return true;
}

CAdoSqlEx* CL2InfoAccess::GetAdoDB(CAdoSqlEx* db) const
{
    if (db)
        return GetValidAdoDB(db);
    QXBaselineInfo* info = GetCurrBaselineInfo();
    return info ? GetValidAdoDB(info->GetAdoDB()) : nullptr;
}

bool CL2InfoAccess::usableWorkspaceDB() const
{
    return GetAdoDB(nullptr) != nullptr;
}

int CL2InfoAccess::GetIDByKey(CAdoSqlEx* db, const std::string& table, const std::string& column,
                              const std::string& key)
{
    if (!db || !CAdoDBFields::IsValidName(table) || !CAdoDBFields::IsValidName(column))
        return -1;
    const auto rs = db->DoQuery("Select id From " + table + " Where " + column + "=?", {key});
    if (!rs) {
        setLastError("get id from db error! %s", db->GetLastError());
        return -1;
    }
    return rs->IsEOF() ? -1 : rs->GetFieldInt("id", -1);
}

// --- field lists ---

bool CL2InfoAccess::switchValues(SwitchInfo* sw, std::vector<CAdoValue>& out)
{
    std::string ro, rw;
    if (!QXDes::Encrypt(sw->confSnmpRO, ro) || !QXDes::Encrypt(sw->confSnmpRW, rw)) {
        m_lastError = "the SNMP communities of switch \"" + sw->name + "\" cannot be enciphered: no usable key file " +
                      QXDes::GetKeyFilePath();
        QXLastError::SetQXError(m_lastError);
        return false;
    }
    // Key columns and list texts are never cut: a cut name would no longer
    // find its row, a cut list would read back as other data.
    out.emplace_back(sw->name);
    out.emplace_back(CAdoDBFields::LimitString(sw->configFileName, 127));
    out.emplace_back(CAdoDBFields::LimitString(sw->getManagementIpText(), 49));
    out.emplace_back(CAdoDBFields::LimitString(sw->getManagementIpMask(), 49));
    out.emplace_back(sw->mainType);
    out.emplace_back(sw->subType);
    out.emplace_back(sw->isIOSSwitch ? 1 : 0);
    out.emplace_back(CAdoDBFields::LimitString(sw->iosVersion, 63));
    out.emplace_back(std::move(ro));
    out.emplace_back(std::move(rw));
    out.emplace_back(CAdoDBFields::LimitString(sw->description, 253));
    out.emplace_back(sw->flags.getFlags());
    return true;
}

bool CL2InfoAccess::FillSwitchInfo(SwitchInfo* sw, CAdoDBFields& f)
{
    std::vector<CAdoValue> values;
    if (!switchValues(sw, values))
        return false;
    addFields(f, kSwitchColumns, values);
    return true;
}

void CL2InfoAccess::FillSwitchPort(SwitchPort* p, CAdoDBFields& f)
{
    std::vector<CAdoValue> values;
    RowKind<SwitchPort>::values(*p, values);
    addFields(f, RowKind<SwitchPort>::columns, values);
}

void CL2InfoAccess::FillSwitchVlan(VlanInfo* v, CAdoDBFields& f)
{
    std::vector<CAdoValue> values;
    RowKind<VlanInfo>::values(*v, values);
    addFields(f, RowKind<VlanInfo>::columns, values);
}

// --- switches ---

CL2InfoAccess::CoveredWrites::CoveredWrites(CL2InfoAccess* access, CAdoSqlEx* db)
    : m_access(access), m_previous(access->m_coveredDb)
{
    m_access->m_coveredDb = GetValidAdoDB(db);
}

CL2InfoAccess::CoveredWrites::~CoveredWrites()
{
    m_access->m_coveredDb = m_previous;
}

int CL2InfoAccess::InsertSwitchInfo(SwitchInfo* sw, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    return atomically(db, sw, m_coveredDb, [&] {
        static const std::string sql = insertText("l2switchinfo", kSwitchColumns);
        const std::string stamp = localTimeStamp();
        std::vector<CAdoValue> values;
        values.reserve(RowKind<SwitchPort>::columns.size() + 1);
        if (!switchValues(sw, values))
            return 0;
        values.emplace_back(stamp);
        if (db->Execute(sql, values) <= 0)
            return 0;
        sw->flags.modified = false;
        sw->rowId = static_cast<int>(db->GetLastInsertId());
        return writeMembers(sw, [&](SwitchPort* p) { return writeRow(p, db, true, values, stamp); },
                            [&](VlanInfo* v) { return writeRow(v, db, true, values, stamp); }) ? 1 : 0;
    });
}

int CL2InfoAccess::UpdateSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    return atomically(db, sw, m_coveredDb, [&] {
        std::vector<CAdoValue> values;
        values.reserve(RowKind<SwitchPort>::columns.size() + 1);
        if (force || sw->flags.modified) {
            static const std::string sql =
                updateText("l2switchinfo", kSwitchColumns, [](const char*) { return true; }, "id=?");
            if (!switchValues(sw, values))
                return 0;
            values.emplace_back(sw->rowId);
            if (db->Execute(sql, values) <= 0)
                return 0;
            sw->flags.modified = false;
        }
        return writeMembers(sw, [&](SwitchPort* p) { return saveRow(p, force, db, values); },
                            [&](VlanInfo* v) { return saveRow(v, force, db, values); }) ? 1 : 0;
    });
}

int CL2InfoAccess::SaveSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    return atomically(db, sw, m_coveredDb, [&] {
        const int row = GetIDByKey(db, "l2switchinfo", "devicename", sw->name);
        int result = 0;
        if (row <= 0) {
            result = InsertSwitchInfo(sw, db);
        } else {
            sw->rowId = row;
            result = UpdateSwitchInfo(sw, force, db);
        }
        if (result)
            sw->flags.modified = false;
        return result;
    });
}

bool CL2InfoAccess::WriteSwitches(const std::vector<std::pair<SwitchInfo*, bool>>& switches, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!db)
        return false;
    const auto writeAll = [&] {
        bool all = true;
        for (const auto& [sw, insert] : switches)
            all = (insert ? InsertSwitchInfo(sw, db) : UpdateSwitchInfo(sw, false, db)) > 0 && all;
        return all;
    };
    if (db->InTransaction() || m_coveredDb == db)
        return writeAll();
    std::vector<MarksSnapshot> marks;
    marks.reserve(switches.size());
    for (const auto& entry : switches)
        marks.emplace_back(entry.first);
    const auto restoreAll = [&] {
        for (const MarksSnapshot& m : marks)
            m.restore();
    };
    if (!db->BeginTrans())
        return false;
    bool all = false;
    {
        // The transaction is this call's own: a failure undoes it whole.
        const CoveredWrites covered(this, db);
        all = writeAll();
    }
    if (!all) {
        // Again switch by switch, each under its own savepoint, so that
        // those that can go in do.
        restoreAll();
        if (!db->RollbackTrans() || !db->BeginTrans())
            return false;
        all = writeAll();
    }
    if (db->CommitTrans())
        return all;
    db->RollbackTrans();
    restoreAll();
    return false;
}

int CL2InfoAccess::DeleteSwitchInfo(int, const std::string& switchName, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!db)
        return 0;
    const bool ok = db->Execute("Delete From l2switchport Where switchname=?", {switchName}) >= 0 &&
                    db->Execute("Delete From l2switchvlan Where switchname=?", {switchName}) >= 0 &&
                    db->Execute("Delete From l2switchinfo Where devicename=?", {switchName}) >= 0;
    return ok ? 1 : 0;
}

// --- ports and VLANs ---

int CL2InfoAccess::InsertSwitchPort(SwitchPort* port, CAdoSqlEx* db)
{
    std::vector<CAdoValue> values;
    return writeRow(port, GetAdoDB(db), true, values);
}

int CL2InfoAccess::InsertSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db)
{
    std::vector<CAdoValue> values;
    return writeRow(vlan, GetAdoDB(db), true, values);
}

int CL2InfoAccess::UpdateSwitchPort(SwitchPort* port, CAdoSqlEx* db)
{
    std::vector<CAdoValue> values;
    return writeRow(port, GetAdoDB(db), false, values);
}

int CL2InfoAccess::UpdateSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db)
{
    std::vector<CAdoValue> values;
    return writeRow(vlan, GetAdoDB(db), false, values);
}

int CL2InfoAccess::SaveSwitchPort(SwitchPort* port, bool force, CAdoSqlEx* db)
{
    std::vector<CAdoValue> values;
    return saveRow(port, force, GetAdoDB(db), values);
}

int CL2InfoAccess::SaveSwitchVlan(VlanInfo* vlan, bool force, CAdoSqlEx* db)
{
    std::vector<CAdoValue> values;
    return saveRow(vlan, force, GetAdoDB(db), values);
}

int CL2InfoAccess::DeleteSwitchPort(int rowId, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (rowId <= 0 || !db)
        return 0;
    return db->Execute("Delete From L2SwitchPort Where ID=?", {rowId}) >= 0 ? 1 : 0;
}

int CL2InfoAccess::DeleteSwitchVlan(int rowId, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (rowId <= 0 || !db)
        return 0;
    return db->Execute("Delete From L2SwitchVlan Where ID=?", {rowId}) >= 0 ? 1 : 0;
}

// --- loads ---

bool CL2InfoAccess::loadEach(CAdoSqlEx* db, const std::string& sql, const std::vector<CAdoValue>& params,
                             const std::function<bool(const CAdoRowReader&)>& readRow)
{
    // The rows are read as the query walks them: no copy of a table first.
    if (db->ForEachRow(sql, params, readRow))
        return true;
    if (!db->GetLastError().empty())
        setLastError(kLoadError, db->GetLastError());
    return false;
}

int CL2InfoAccess::LoadSwitchInfo(Switchfacts* model, SwitchInfo* sw, bool skip, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || sw->name.empty() || !db)
        return 0;
    bool found = false, filled = false;
    loadEach(db, "Select * From l2switchinfo Where devicename=?", {sw->name}, [&](const CAdoRowReader& row) {
        found = true;
        filled = FillSwitchInfoField(row, sw);
        return false;   // the first row only
    });
    if (!found || !filled)
        return 0;
    if (!skip && (!LoadSwitchPort(sw, model, db) || !LoadSwitchVlan(sw, model, db)))
        return 0;
    sw->flags.modified = false;
    return 1;
}

namespace {

// The columns the port and VLAN rows are read from, in the tables' order.
enum PortColumn {
    kPortId, kPortSwitch, kPortName, kPortStatus, kPortSpeed, kPortDuplex, kPortMode, kPortTrunk, kPortStp,
    kPortVlans, kPortDescription, kPortFlags, kPortChannelMode, kPortChannelName, kPortExclude, kPortTime
};
constexpr std::array<const char*, 16> kPortRowColumns = {
    "id", "switchname", "portname", "status", "speed", "duplex", "portmode", "trunkencapsulation",
    "stpstatus", "vlans", "description", "usermodifed", "channelgroupmode", "channelgroupname",
    "exclude_vlans", "qx_timestamp"};
enum VlanColumn {
    kVlanId, kVlanSwitch, kVlanNumber, kVlanType, kVlanMtu, kVlanStatus, kVlanMembers, kVlanParent,
    kVlanMode, kVlanSaid, kVlanDescription, kVlanFlags, kVlanTime
};
constexpr std::array<const char*, 13> kVlanRowColumns = {
    "id", "switchname", "vlannumber", "vlantype", "mtu", "vlanstatus", "switchports", "parentvlan",
    "vlanmode", "said", "description", "usermodifed", "qx_timestamp"};

// The indexes of the columns in the walk the row belongs to, found at its
// first row (a scratch serves one walk of each kind).
template <std::size_t N>
const std::array<int, N>& columnsOf(const CAdoRowReader& row, const std::array<const char*, N>& names,
                                    const void*& reader, std::array<int, N>& at)
{
    if (reader != &row) {
        for (std::size_t i = 0; i < N; ++i)
            at[i] = row.ColumnIndex(names[i]);
        reader = &row;
    }
    return at;
}

} // namespace

void CL2InfoAccess::readPortRow(const CAdoRowReader& rs, SwitchPort* p, RowScratch& scratch)
{
    const auto& c = columnsOf(rs, kPortRowColumns, scratch.portReader, scratch.portColumns);
    // Texts go straight into the record's strings, reusing their buffers.
    rs.GetFieldString(c[kPortStatus], p->status);
    rs.GetFieldString(c[kPortSpeed], p->speedText);
    p->duplex = rs.GetFieldInt(c[kPortDuplex], 0);
    rs.GetFieldString(c[kPortMode], p->mode);
    rs.GetFieldString(c[kPortTrunk], p->trunkEncapsulation);
    rs.GetFieldString(c[kPortStp], scratch.text);
    p->setStpStatus(scratch.text);
    rs.GetFieldString(c[kPortVlans], scratch.text);
    p->parseVlans(scratch.text);
    rs.GetFieldString(c[kPortDescription], p->description);
    p->flags.setFlags(rs.GetFieldInt(c[kPortFlags], 0));
    p->channelGroupMode = rs.GetFieldInt(c[kPortChannelMode], 0);
    rs.GetFieldString(c[kPortChannelName], p->channelGroupName);
    rs.GetFieldString(c[kPortExclude], scratch.text);
    p->setExcludeVlansString(scratch.text);
    rs.GetFieldString(c[kPortTime], p->timeStamp);
}

int CL2InfoAccess::LoadSwitchPort(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    // A switch held by a model enters its new ports in the model's index itself.
    RowScratch scratch;
    return loadEach(db, "Select * From L2SwitchPort Where SwitchName=?", {sw->name}, [&](const CAdoRowReader& row) {
        addPortRow(row, sw, scratch);
        return true;
    }) ? 1 : 0;
}

void CL2InfoAccess::addPortRow(const CAdoRowReader& row, SwitchInfo* sw, RowScratch& scratch)
{
    const auto& c = columnsOf(row, kPortRowColumns, scratch.portReader, scratch.portColumns);
    const int rowId = row.GetFieldInt(c[kPortId], 0);
    row.GetFieldString(c[kPortName], scratch.name);
    SwitchPort* existing = scratch.knownPort(sw, scratch.name);
    std::unique_ptr<SwitchPort> made;
    SwitchPort* port = existing;
    if (!port) {
        // The row's speed replaces the default of the port's type.
        made = std::make_unique<SwitchPort>(scratch.name, false);
        port = made.get();
    }
    port->belongedVlans.clear();
    port->vlanRanges.clear();
    // The column is read by appending: empty it, or a reload doubles it.
    port->excludeRanges.clear();
    port->rowId = rowId;
    // The row's switch name is the switch's: both walks match it exactly.
    port->switchName = sw->name;
    readPortRow(row, port, scratch);
    port->flags.modified = false;
    if (made && sw->addSwitchPort(made.get(), false, nullptr))
        made.release();
}

int CL2InfoAccess::LoadSwitchVlan(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    RowScratch scratch;
    return loadEach(db, "Select * From L2SwitchVlan Where SwitchName=?", {sw->name}, [&](const CAdoRowReader& row) {
        addVlanRow(row, sw, scratch);
        return true;
    }) ? 1 : 0;
}

void CL2InfoAccess::addVlanRow(const CAdoRowReader& row, SwitchInfo* sw, RowScratch& scratch)
{
    const auto& c = columnsOf(row, kVlanRowColumns, scratch.vlanReader, scratch.vlanColumns);
    row.GetFieldString(c[kVlanNumber], scratch.name);
    auto v = std::make_unique<VlanInfo>(scratch.name);
    v->rowId = row.GetFieldInt(c[kVlanId], 0);
    row.GetFieldString(c[kVlanSwitch], v->switchName);
    v->vlanNumber = row.GetFieldInt(c[kVlanNumber], 0);
    row.GetFieldString(c[kVlanType], v->vlanType);
    v->mtu = row.GetFieldInt(c[kVlanMtu], 0);
    row.GetFieldString(c[kVlanStatus], v->vlanStatus);
    // The member names, comma separated, straight into the set.
    const std::string& members = scratch.text;
    row.GetFieldString(c[kVlanMembers], scratch.text);
    for (std::size_t at = 0; at < members.size();) {
        std::size_t end = members.find(',', at);
        if (end == std::string::npos)
            end = members.size();
        if (end > at)
            // Stored sorted: each name goes after the last.
            v->memberNames.emplace_hint(v->memberNames.end(), members, at, end - at);
        at = end + 1;
    }
    v->parentVlan = row.GetFieldInt(c[kVlanParent], 0);
    row.GetFieldString(c[kVlanMode], v->vlanMode);
    v->said = row.GetFieldInt(c[kVlanSaid], 0);
    row.GetFieldString(c[kVlanDescription], v->description);
    v->flags.setFlags(row.GetFieldInt(c[kVlanFlags], 0));
    row.GetFieldString(c[kVlanTime], v->timeStamp);
    v->flags.modified = false;
    if (sw->addVlan(v.get(), false, nullptr))
        v.release();
}

namespace {

// The switch a member row names, among those of a load; the rows of one
// switch mostly come one after another.
class SwitchOfRow {
public:
    explicit SwitchOfRow(const std::unordered_map<std::string, SwitchInfo*>& byName) : m_byName(byName) {}
    // Null for a switch the load does not hold; name is the reader's buffer.
    SwitchInfo* of(const CAdoRowReader& row, std::string& name)
    {
        row.GetFieldString("switchname", name);
        if (name != m_lastName || !m_last) {
            const auto it = m_byName.find(name);
            m_last = it == m_byName.end() ? nullptr : it->second;
            m_lastName = name;
        }
        return m_last;
    }

private:
    const std::unordered_map<std::string, SwitchInfo*>& m_byName;
    std::string m_lastName;
    SwitchInfo* m_last = nullptr;
};

} // namespace

bool CL2InfoAccess::newSwitchesOf(Switchfacts* model, CAdoSqlEx* db, const std::string& sql,
                                  std::vector<std::unique_ptr<SwitchInfo>>& made,
                                  std::unordered_map<std::string, SwitchInfo*>& byName,
                                  const std::function<void(const CAdoRowReader&, SwitchInfo*)>& fill)
{
    return loadEach(db, sql, {}, [&](const CAdoRowReader& row) {
        const std::string name = GetFieldValueString(row, "DeviceName");
        if (name.empty() || model->getOriginalSwitch(name) || byName.count(name))
            return true;
        auto sw = std::make_unique<SwitchInfo>(name, false);
        sw->setAdaptL3AccessEntry(model->getAdaptL3AccessEntry());
        fill(row, sw.get());
        byName.emplace(name, sw.get());
        made.push_back(std::move(sw));
        return true;
    });
}

bool CL2InfoAccess::loadMembers(const std::unordered_map<std::string, SwitchInfo*>& byName, CAdoSqlEx* db)
{
    RowScratch scratch;
    SwitchOfRow switches(byName);
    const auto switchOf = [&](const CAdoRowReader& row) { return switches.of(row, scratch.switchName); };
    return loadEach(db, "Select * From L2SwitchPort", {}, [&](const CAdoRowReader& row) {
               if (SwitchInfo* sw = switchOf(row))
                   addPortRow(row, sw, scratch);
               return true;
           }) &&
           loadEach(db, "Select * From L2SwitchVlan", {}, [&](const CAdoRowReader& row) {
               if (SwitchInfo* sw = switchOf(row))
                   addVlanRow(row, sw, scratch);
               return true;
           });
}

int CL2InfoAccess::LoadAllMembers(const std::vector<SwitchInfo*>& switches, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!db)
        return 0;
    std::unordered_map<std::string, SwitchInfo*> byName;
    byName.reserve(switches.size());
    for (SwitchInfo* sw : switches)
        if (sw)
            byName.emplace(sw->name, sw);
    return byName.empty() || loadMembers(byName, db) ? 1 : 0;
}

int CL2InfoAccess::LoadSwitchInfo(Switchfacts* model, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!model || !db)
        return 0;
    // Each table is read once, in row order, and its rows go to their
    // switches: the same records as a load switch by switch, without a
    // look-up per switch and table.
    std::vector<std::unique_ptr<SwitchInfo>> made;
    std::unordered_map<std::string, SwitchInfo*> byName;
    if (!newSwitchesOf(model, db, "Select * From L2SwitchInfo", made, byName,
                       [&](const CAdoRowReader& row, SwitchInfo* sw) { FillSwitchInfoField(row, sw); }))
        return 0;
    if (made.empty())
        return 1;
    if (!loadMembers(byName, db))
        return 0;
    for (auto& sw : made) {
        sw->flags.modified = false;
        sw->loaded = true;
        if (model->addSwitch(sw.get(), false, false, false))
            sw.release();
    }
    return 1;
}

int CL2InfoAccess::LoadL2MajorInfo(Switchfacts* model, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!model || !db)
        return 0;
    std::vector<std::unique_ptr<SwitchInfo>> made;
    std::unordered_map<std::string, SwitchInfo*> byName;
    if (!newSwitchesOf(model, db,
                       "Select id,devicename,switchtype,subtype,isiosswitch,managementip,managementmask,"
                       "devicealias From L2SwitchInfo",
                       made, byName, [&](const CAdoRowReader& row, SwitchInfo* sw) {
                           fillSwitchMajorFields(row, sw);
                           if (sw->configFileName.empty())
                               OrganizeCfgFileName(sw);
                       }))
        return 0;
    if (made.empty())
        return 1;
    // A switch goes into the model once its ports are in, as each one's
    // rows end; a switch the model refuses is deleted when the load ends.
    std::unordered_map<const SwitchInfo*, std::size_t> position;
    position.reserve(made.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        position.emplace(made[i].get(), i);
    std::vector<std::unique_ptr<SwitchInfo>> refused;
    const auto addToModel = [&](const SwitchInfo* sw) {
        std::unique_ptr<SwitchInfo>& owned = made[position.at(sw)];
        if (!owned)
            return; // taken already
        owned->flags.modified = false;
        if (model->addSwitch(owned.get(), false, false, false))
            owned.release();
        else
            refused.push_back(std::move(owned));
    };
    // The port names of every switch in one walk of the name index, in the
    // order the look-up of a switch's ports gives them: a switch's rows come
    // together, and it is added while they are fresh in memory.
    RowScratch scratch;
    SwitchOfRow switches(byName);
    SwitchInfo* reading = nullptr;
    if (!loadEach(db, "Select switchname,portname,id From l2switchport Order By switchname,portname", {},
                  [&](const CAdoRowReader& row) {
            SwitchInfo* sw = switches.of(row, scratch.switchName);
            if (!sw)
                return true;
            if (sw != reading) {
                if (reading)
                    addToModel(reading);
                reading = sw;
            }
            addMajorPortRow(row, sw, scratch);
            return true;
        }))
        return 0;
    // Then those without ports.
    for (const auto& sw : made)
        if (sw)
            addToModel(sw.get());
    return 1;
}

void CL2InfoAccess::addMajorPortRow(const CAdoRowReader& row, SwitchInfo* sw, RowScratch& scratch)
{
    static constexpr std::array<const char*, 2> kMajorPortColumns = {"portname", "id"};
    const auto& c = columnsOf(row, kMajorPortColumns, scratch.majorReader, scratch.majorColumns);
    row.GetFieldString(c[0], scratch.name);
    auto port = std::make_unique<SwitchPort>(scratch.name, false);
    // The default speed of a port's type, taken from the letters its name
    // starts with: asked once per such start in a load. A switch's ports
    // come in name order, so the start is mostly the last one's.
    const std::string_view start = std::string_view(scratch.name).substr(0, scratch.name.find_first_of("0123456789"));
    if (start.empty()) {
        port->setDefaultSpeed(port->name);
    } else if (scratch.lastSpeed && scratch.lastSpeed->first == start) {
        port->speedText = scratch.lastSpeed->second;
    } else {
        const auto [known, added] = scratch.speeds.try_emplace(std::string(start));
        if (added) {
            port->setDefaultSpeed(port->name);
            known->second = port->speedText;
        } else {
            port->speedText = known->second;
        }
        scratch.lastSpeed = &*known;
    }
    port->rowId = row.GetFieldInt(c[1], 0);
    port->flags.modified = false;
    // Taking the port, the switch sets its switch name.
    if (sw->addSwitchPortInOrder(port.get()))
        port.release();
}

SwitchPort* CL2InfoAccess::RowScratch::knownPort(SwitchInfo* sw, const std::string& portName)
{
    // The rows of a switch's ports come in the order of their names, which
    // is the order of its table: the port after the last one found is
    // tried first.
    const auto& ports = sw->getPorts();
    if (sw == portsOf && next != ports.end() && next->first == portName)
        return (next++)->second;
    const auto it = ports.find(portName);
    if (it == ports.end())
        return nullptr;
    portsOf = sw;
    next = std::next(it);
    return it->second;
}

int CL2InfoAccess::LoadSwitchPortMajorInfo(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    RowScratch scratch;
    return loadEach(db, "select id,portname from l2switchport Where SwitchName=?", {sw->name},
                    [&](const CAdoRowReader& row) {
        addMajorPortRow(row, sw, scratch);
        return true;
    }) ? 1 : 0;
}

// --- files into the tables ---

std::unique_ptr<SwitchInfo> CL2InfoAccess::MakeSwitchInfo(QXFileSystem* fileSystem, Switchfacts* model,
                                                          const std::string& name, bool fromConfig)
{
    auto sw = std::make_unique<SwitchInfo>(name, false);
    if (model)
        sw->setAdaptL3AccessEntry(model->getAdaptL3AccessEntry());
    sw->loadDeviceInfo2(fileSystem, fromConfig);
    return sw;
}

namespace {

// Switch names of the configuration folder's files with that extension.
std::vector<std::string> switchFileNames(QXFileSystem* fileSystem, const char* extension)
{
    std::vector<std::string> names;
    for (const auto& path : Pathname::dirContents(fileSystem->GetConfigFileFolder())) {
        if (Pathname::fileExt(path) != extension)
            continue;
        const std::string file = Pathname::file(path);
        names.push_back(file.substr(0, file.rfind('.')));
    }
    return names;
}

} // namespace

int CL2InfoAccess::LoadSwitchfacts(QXFileSystem* fileSystem, Switchfacts* model, bool save, bool fromConfig)
{
    if (!fileSystem || !model)
        return 0;
    int count = 0;
    for (const auto& name : switchFileNames(fileSystem, fromConfig ? ".config" : ".confDevInfo")) {
        if (model->getOriginalSwitch(name))
            continue;
        std::unique_ptr<SwitchInfo> sw = MakeSwitchInfo(fileSystem, model, name, fromConfig);
        if (save && SaveSwitchInfo(sw.get(), false, nullptr))
            ++count;
        if (model->addSwitch(sw.get(), false, false, false))
            sw.release();
    }
    return count;
}

int CL2InfoAccess::LoadSwitchfacts(QXFileSystem* fileSystem, Switchfacts* model)
{
    if (!fileSystem || !model)
        return 0;
    int count = 0;
    for (const auto& name : switchFileNames(fileSystem, ".confDevInfo")) {
        std::unique_ptr<SwitchInfo> sw = MakeSwitchInfo(fileSystem, model, name, false);
        if (sw->isGenericDevice())
            continue;
        if (SwitchInfo* stored = model->getOriginalSwitch(name)) {
            stored->mergeSwitch(sw.get(), false, true);
            SaveSwitchInfo(stored, false, nullptr);
            continue;
        }
        if (SaveSwitchInfo(sw.get(), false, nullptr))
            ++count;
        if (model->addSwitch(sw.get(), false, false, false))
            sw.release();
    }
    return count;
}

void CL2InfoAccess::SetUpgradeFlag(QXFileSystem* fileSystem)
{
    if (!fileSystem || fileSystem->GetUpgradeFilePath().empty())
        return;
    CConf conf(fileSystem->GetUpgradeFilePath());
    if (conf.GetIntValue("SwitchInfo", "ToDB", 0) != 1 && usableWorkspaceDB())
        conf.SetValue("SwitchInfo", "ToDB", 1);
}

bool CL2InfoAccess::UpgradeToDB(QXFileSystem* fileSystem, Switchfacts* model)
{
    if (!fileSystem)
        return false;
    const std::string iniPath = fileSystem->GetUpgradeFilePath();
    const bool usable = usableWorkspaceDB();
    int key = 0;
    if (!iniPath.empty())
        key = CConf(iniPath).GetIntValue("SwitchInfo", "ToDB", 0);
    if (key == 1 && usable)
        return true;
    const int saved = LoadSwitchfacts(fileSystem, model, usable, false);
    if (usable && saved > 0 && !iniPath.empty())
        CConf(iniPath).SetValue("SwitchInfo", "ToDB", 1);
    return usable && saved > 0;
}
