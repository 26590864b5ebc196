#include "switchfacts/CL2InfoAccess.h"

#include <functional>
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
// marks as they were after a failure.
template <typename Write>
int atomically(CAdoSqlEx* db, SwitchInfo* sw, Write write)
{
    if (!sw || !db)
        return 0;
    MarksSnapshot marks(sw);
    if (db->Execute("SAVEPOINT l2switch_write") < 0)
        return 0;
    const int result = write();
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

// What the row writes of ports and VLANs differ in: the table, the column
// that keys a row within its switch, and how a failure names the record.
template <typename Record>
struct RowKind;

template <>
struct RowKind<SwitchPort> {
    static constexpr const char* table = "l2switchport";
    static constexpr const char* keyColumn = "portname";
    static CAdoValue key(const SwitchPort& p) { return p.name; }
    static std::string label(const SwitchPort& p) { return "port " + p.name; }
};

template <>
struct RowKind<VlanInfo> {
    static constexpr const char* table = "l2switchvlan";
    static constexpr const char* keyColumn = "vlannumber";
    static CAdoValue key(const VlanInfo& v) { return v.vlanNumber; }
    static std::string label(const VlanInfo& v) { return "VLAN " + std::to_string(v.vlanNumber); }
};

template <typename Record>
using FillRow = void (CL2InfoAccess::*)(Record*, CAdoDBFields&);

// Inserts the record's row, or updates it by row id: 1 and the mark cleared
// (and, for an insert, the new row id taken) when a row was written.
template <typename Record>
int writeRow(CL2InfoAccess& access, FillRow<Record> fill, Record* record, CAdoSqlEx* db, bool insert)
{
    if (!record || !db)
        return 0;
    CAdoDBFields f;
    (access.*fill)(record, f);
    const char* table = RowKind<Record>::table;
    if (db->Execute(insert ? f.GetInsertString(table) : f.GetUpdateString(table, record->rowId)) <= 0)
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
int saveRow(CL2InfoAccess& access, FillRow<Record> fill, Record* record, bool force, CAdoSqlEx* db)
{
    using Kind = RowKind<Record>;
    if (!record || !db)
        return 0;
    if (!force && !record->flags.modified)
        return 1;
    CAdoDBFields f;
    (access.*fill)(record, f);
    const CAdoCondition key = CAdoCondition(Kind::keyColumn, Kind::key(*record)).Add("switchname", record->switchName);
    if (record->rowId > 0) {
        CAdoCondition byRow("id", record->rowId);
        for (const auto& [column, value] : key.Terms())
            byRow.Add(column, value);
        // The key columns stand in the condition and are left out of the
        // update: setting them to the values they hold would only rewrite
        // their index entries. The fill lists the same columns every time,
        // so one text (and the statement the handle keeps prepared for it)
        // serves every row.
        std::vector<std::pair<std::string, CAdoValue>> fields = f.Fields();
        const auto isKey = [](const std::string& column) {
            return column == "switchname" || column == Kind::keyColumn;
        };
        static const std::string text = [&] {
            CAdoDBFields rest;
            for (const auto& [column, value] : fields)
                if (!isKey(column))
                    rest.AddField(column, value);
            return rest.GetUpdateString(Kind::table, byRow).sql;
        }();
        std::vector<CAdoValue> params;
        params.reserve(fields.size() + byRow.Terms().size());
        for (auto& [column, value] : fields)
            if (!isKey(column))
                params.push_back(std::move(value));
        for (const auto& [column, value] : byRow.Terms())
            params.push_back(value);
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

bool CL2InfoAccess::FillSwitchInfo(SwitchInfo* sw, CAdoDBFields& f)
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
    f.AddField("devicename", sw->name);
    f.AddField("devicealias", CAdoDBFields::LimitString(sw->configFileName, 127));
    f.AddField("managementip", CAdoDBFields::LimitString(sw->getManagementIpText(), 49));
    f.AddField("managementmask", CAdoDBFields::LimitString(sw->getManagementIpMask(), 49));
    f.AddField("switchtype", sw->mainType);
    f.AddField("subtype", sw->subType);
    f.AddField("isiosswitch", sw->isIOSSwitch ? 1 : 0);
    f.AddField("ios_version", CAdoDBFields::LimitString(sw->iosVersion, 63));
    f.AddField("snmpro", ro);
    f.AddField("snmprw", rw);
    f.AddField("description", CAdoDBFields::LimitString(sw->description, 253));
    f.AddField("usermodifed", sw->flags.getFlags());
    return true;
}

void CL2InfoAccess::FillSwitchPort(SwitchPort* p, CAdoDBFields& f)
{
    f.AddField("switchname", p->switchName);
    f.AddField("portname", p->name);
    f.AddField("status", CAdoDBFields::LimitString(p->status, 31));
    f.AddField("speed", CAdoDBFields::LimitString(p->speedText, 63));
    f.AddField("duplex", p->duplex);
    f.AddField("portmode", p->mode);
    f.AddField("trunkencapsulation", CAdoDBFields::LimitString(p->trunkEncapsulation, 63));
    f.AddField("stpstatus", p->getStpStatus());
    f.AddField("vlans", p->getAllVlansString());
    f.AddField("description", CAdoDBFields::LimitString(p->description, 253));
    f.AddField("usermodifed", p->flags.getFlags());
    f.AddField("channelgroupmode", p->channelGroupMode);
    f.AddField("channelgroupname", CAdoDBFields::LimitString(p->channelGroupName, 49));
    f.AddField("exclude_vlans", p->getExcludeVlansString());
}

void CL2InfoAccess::FillSwitchVlan(VlanInfo* v, CAdoDBFields& f)
{
    f.AddField("switchname", v->switchName);
    f.AddField("vlannumber", v->vlanNumber);
    f.AddField("vlantype", CAdoDBFields::LimitString(v->vlanType, 63));
    f.AddField("mtu", v->mtu);
    f.AddField("vlanstatus", CAdoDBFields::LimitString(v->vlanStatus, 63));
    // The member names, so that a VLAN comes back from the tables with them.
    f.AddField("switchports", joined(v->memberNames));
    f.AddField("parentvlan", v->parentVlan);
    f.AddField("vlanmode", CAdoDBFields::LimitString(v->vlanMode, 63));
    f.AddField("said", v->said);
    f.AddField("description", CAdoDBFields::LimitString(v->description, 253));
    f.AddField("usermodifed", v->flags.getFlags());
}

// --- switches ---

int CL2InfoAccess::InsertSwitchInfo(SwitchInfo* sw, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    return atomically(db, sw, [&] {
        CAdoDBFields f;
        if (!FillSwitchInfo(sw, f) || db->Execute(f.GetInsertString("l2switchinfo")) <= 0)
            return 0;
        sw->flags.modified = false;
        sw->rowId = static_cast<int>(db->GetLastInsertId());
        return writeMembers(sw, [&](SwitchPort* p) { return InsertSwitchPort(p, db); },
                            [&](VlanInfo* v) { return InsertSwitchVlan(v, db); }) ? 1 : 0;
    });
}

int CL2InfoAccess::UpdateSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    return atomically(db, sw, [&] {
        if (force || sw->flags.modified) {
            CAdoDBFields f;
            if (!FillSwitchInfo(sw, f) || db->Execute(f.GetUpdateString("l2switchinfo", sw->rowId)) <= 0)
                return 0;
            sw->flags.modified = false;
        }
        return writeMembers(sw, [&](SwitchPort* p) { return SaveSwitchPort(p, force, db); },
                            [&](VlanInfo* v) { return SaveSwitchVlan(v, force, db); }) ? 1 : 0;
    });
}

int CL2InfoAccess::SaveSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    return atomically(db, sw, [&] {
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
    return writeRow(*this, &CL2InfoAccess::FillSwitchPort, port, GetAdoDB(db), true);
}

int CL2InfoAccess::InsertSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db)
{
    return writeRow(*this, &CL2InfoAccess::FillSwitchVlan, vlan, GetAdoDB(db), true);
}

int CL2InfoAccess::UpdateSwitchPort(SwitchPort* port, CAdoSqlEx* db)
{
    return writeRow(*this, &CL2InfoAccess::FillSwitchPort, port, GetAdoDB(db), false);
}

int CL2InfoAccess::UpdateSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db)
{
    return writeRow(*this, &CL2InfoAccess::FillSwitchVlan, vlan, GetAdoDB(db), false);
}

int CL2InfoAccess::SaveSwitchPort(SwitchPort* port, bool force, CAdoSqlEx* db)
{
    return saveRow(*this, &CL2InfoAccess::FillSwitchPort, port, force, GetAdoDB(db));
}

int CL2InfoAccess::SaveSwitchVlan(VlanInfo* vlan, bool force, CAdoSqlEx* db)
{
    return saveRow(*this, &CL2InfoAccess::FillSwitchVlan, vlan, force, GetAdoDB(db));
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

void CL2InfoAccess::readPortRow(const CAdoRowReader& rs, SwitchPort* p)
{
    // Texts go straight into the record's strings, reusing their buffers.
    rs.GetFieldString("status", p->status);
    rs.GetFieldString("speed", p->speedText);
    p->duplex = GetFieldValueInt(rs, "duplex");
    rs.GetFieldString("portmode", p->mode);
    rs.GetFieldString("trunkencapsulation", p->trunkEncapsulation);
    p->setStpStatus(GetFieldValueString(rs, "stpstatus"));
    p->parseVlans(GetFieldValueString(rs, "vlans"));
    rs.GetFieldString("description", p->description);
    p->flags.setFlags(GetFieldValueInt(rs, "usermodifed"));
    p->channelGroupMode = GetFieldValueInt(rs, "channelgroupmode");
    rs.GetFieldString("channelgroupname", p->channelGroupName);
    p->setExcludeVlansString(GetFieldValueString(rs, "exclude_vlans"));
    rs.GetFieldString("qx_timestamp", p->timeStamp);
}

int CL2InfoAccess::LoadSwitchPort(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    // A switch held by a model enters its new ports in the model's index itself.
    return loadEach(db, "Select * From L2SwitchPort Where SwitchName=?", {sw->name}, [&](const CAdoRowReader& row) {
        addPortRow(row, sw);
        return true;
    }) ? 1 : 0;
}

void CL2InfoAccess::addPortRow(const CAdoRowReader& row, SwitchInfo* sw)
{
    // Read in the table's column order, which the reader finds fastest.
    const int rowId = GetFieldValueInt(row, "id");
    std::string switchName = GetFieldValueString(row, "switchname");
    std::string portName = GetFieldValueString(row, "PortName");
    SwitchPort* existing = sw->getSwitchPort(portName);
    std::unique_ptr<SwitchPort> made;
    SwitchPort* port = existing;
    if (!port) {
        // The row's speed replaces the default of the port's type.
        made = std::make_unique<SwitchPort>(std::move(portName), false);
        port = made.get();
    }
    port->belongedVlans.clear();
    port->vlanRanges.clear();
    // The column is read by appending: empty it, or a reload doubles it.
    port->excludeRanges.clear();
    port->rowId = rowId;
    port->switchName = std::move(switchName);
    readPortRow(row, port);
    port->flags.modified = false;
    if (made && sw->addSwitchPort(made.get(), false, nullptr))
        made.release();
}

int CL2InfoAccess::LoadSwitchVlan(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    return loadEach(db, "Select * From L2SwitchVlan Where SwitchName=?", {sw->name}, [&](const CAdoRowReader& row) {
        addVlanRow(row, sw);
        return true;
    }) ? 1 : 0;
}

void CL2InfoAccess::addVlanRow(const CAdoRowReader& row, SwitchInfo* sw)
{
    const int rowId = GetFieldValueInt(row, "id");
    std::string switchName = GetFieldValueString(row, "switchname");
    auto v = std::make_unique<VlanInfo>(GetFieldValueString(row, "vlannumber"));
    v->rowId = rowId;
    v->switchName = std::move(switchName);
    v->vlanNumber = GetFieldValueInt(row, "vlannumber");
    row.GetFieldString("vlantype", v->vlanType);
    v->mtu = GetFieldValueInt(row, "mtu");
    row.GetFieldString("vlanstatus", v->vlanStatus);
    // The member names, comma separated, straight into the set.
    const std::string members = GetFieldValueString(row, "switchports");
    for (std::size_t at = 0; at < members.size();) {
        std::size_t end = members.find(',', at);
        if (end == std::string::npos)
            end = members.size();
        if (end > at)
            // Stored sorted: each name goes after the last.
            v->memberNames.emplace_hint(v->memberNames.end(), members, at, end - at);
        at = end + 1;
    }
    v->parentVlan = GetFieldValueInt(row, "parentvlan");
    row.GetFieldString("vlanmode", v->vlanMode);
    v->said = GetFieldValueInt(row, "said");
    row.GetFieldString("description", v->description);
    v->flags.setFlags(GetFieldValueInt(row, "usermodifed"));
    row.GetFieldString("qx_timestamp", v->timeStamp);
    v->flags.modified = false;
    if (sw->addVlan(v.get(), false, nullptr))
        v.release();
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
    if (!loadEach(db, "Select * From L2SwitchInfo", {}, [&](const CAdoRowReader& row) {
            const std::string name = GetFieldValueString(row, "DeviceName");
            if (name.empty() || model->getOriginalSwitch(name) || byName.count(name))
                return true;
            auto sw = std::make_unique<SwitchInfo>(name, false);
            sw->setAdaptL3AccessEntry(model->getAdaptL3AccessEntry());
            FillSwitchInfoField(row, sw.get());
            byName.emplace(name, sw.get());
            made.push_back(std::move(sw));
            return true;
        }))
        return 0;
    if (made.empty())
        return 1;
    // The rows of one switch mostly come one after another.
    std::string lastName;
    SwitchInfo* last = nullptr;
    const auto switchOf = [&](const CAdoRowReader& row) {
        std::string name = GetFieldValueString(row, "SwitchName");
        if (name != lastName || !last) {
            const auto it = byName.find(name);
            last = it == byName.end() ? nullptr : it->second;
            lastName = std::move(name);
        }
        return last;
    };
    if (!loadEach(db, "Select * From L2SwitchPort", {}, [&](const CAdoRowReader& row) {
            if (SwitchInfo* sw = switchOf(row))
                addPortRow(row, sw);
            return true;
        }))
        return 0;
    if (!loadEach(db, "Select * From L2SwitchVlan", {}, [&](const CAdoRowReader& row) {
            if (SwitchInfo* sw = switchOf(row))
                addVlanRow(row, sw);
            return true;
        }))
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
    return loadEach(db, "Select id,devicename,switchtype,subtype,isiosswitch,managementip,managementmask,"
                        "devicealias From L2SwitchInfo", {}, [&](const CAdoRowReader& row) {
        const std::string name = GetFieldValueString(row, "DeviceName");
        if (name.empty() || model->getOriginalSwitch(name))
            return true;
        auto sw = std::make_unique<SwitchInfo>(name, false);
        sw->setAdaptL3AccessEntry(model->getAdaptL3AccessEntry());
        fillSwitchMajorFields(row, sw.get());
        if (sw->configFileName.empty())
            OrganizeCfgFileName(sw.get());
        if (!LoadSwitchPortMajorInfo(sw.get(), model, db))
            return false;
        sw->flags.modified = false;
        if (model->addSwitch(sw.get(), false, false, false))
            sw.release();
        return true;
    }) ? 1 : 0;
}

int CL2InfoAccess::LoadSwitchPortMajorInfo(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    return loadEach(db, "select id,portname from l2switchport Where SwitchName=?", {sw->name},
                    [&](const CAdoRowReader& row) {
        auto port = std::make_unique<SwitchPort>(GetFieldValueString(row, "PortName"));
        port->switchName = sw->name;
        port->rowId = GetFieldValueInt(row, "id");
        port->flags.modified = false;
        if (sw->addSwitchPort(port.get(), false, nullptr))
            port.release();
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
