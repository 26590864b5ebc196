#include "switchfacts/CL2InfoAccess.h"

#include <vector>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/Pathname.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "outside/basekit/StlHelper.h"
#include "switchfacts/Switchfacts.h"

CL2InfoAccess* CL2InfoAccess::m_pInstance = nullptr;

namespace {

const char* const kLoadError = "load switch info from db error! %s";

std::string enciphered(const std::string& clear)
{
    std::string cipher;
    return QXDes::Encrypt(clear, cipher) ? cipher : std::string();
}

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

// The change marks and new row ids of one switch write, put back when the
// write is rolled back so that the next save tries again.
class MarksSnapshot {
public:
    explicit MarksSnapshot(SwitchInfo* sw) : m_sw(sw), m_modified(sw->flags.modified), m_row(sw->rowId)
    {
        for (auto& [n, p] : sw->getPorts())
            m_ports.push_back({p, p->flags.modified, p->rowId});
        for (VlanInfo* v : sw->getVlans())
            m_vlans.push_back({v, v->flags.modified, v->rowId});
    }
    void restore()
    {
        m_sw->flags.modified = m_modified;
        m_sw->rowId = m_row;
        for (auto& p : m_ports) {
            p.port->flags.modified = p.modified;
            p.port->rowId = p.row;
        }
        for (auto& v : m_vlans) {
            v.vlan->flags.modified = v.modified;
            v.vlan->rowId = v.row;
        }
    }

private:
    struct PortMark { SwitchPort* port; bool modified; int row; };
    struct VlanMark { VlanInfo* vlan; bool modified; int row; };
    SwitchInfo* m_sw;
    bool m_modified;
    int m_row;
    std::vector<PortMark> m_ports;
    std::vector<VlanMark> m_vlans;
};

// Runs a switch write under a savepoint: all of it or nothing, and the
// marks as they were after a failure.
template <typename Write>
int atomically(CAdoSqlEx* db, SwitchInfo* sw, Write write)
{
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

void CL2InfoAccess::FillSwitchInfo(SwitchInfo* sw, CAdoDBFields& f)
{
    // Key columns and list texts are never cut: a cut name would no longer
    // find its row, a cut list would read back as other data.
    f.AddField("devicename", sw->name);
    f.AddField("devicealias", CAdoDBFields::LimitString(sw->configFileName, 127));
    f.AddField("managementip", CAdoDBFields::LimitString(sw->managementIpText, 49));
    f.AddField("managementmask", CAdoDBFields::LimitString(sw->getManagementIpMask(), 49));
    f.AddField("switchtype", sw->mainType);
    f.AddField("subtype", sw->subType);
    f.AddField("isiosswitch", sw->isIOSSwitch ? 1 : 0);
    f.AddField("ios_version", CAdoDBFields::LimitString(sw->iosVersion, 63));
    f.AddField("snmpro", enciphered(sw->confSnmpRO));
    f.AddField("snmprw", enciphered(sw->confSnmpRW));
    f.AddField("description", CAdoDBFields::LimitString(sw->description, 253));
    f.AddField("usermodifed", sw->flags.getFlags());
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
    if (!sw || !db)
        return 0;
    return atomically(db, sw, [&] {
        CAdoDBFields f;
        FillSwitchInfo(sw, f);
        if (db->Execute(f.GetInsertString("l2switchinfo")) <= 0)
            return 0;
        sw->flags.modified = false;
        sw->rowId = static_cast<int>(db->GetLastInsertId());
        for (auto& [n, p] : sw->getPorts()) {
            p->switchName = sw->name;
            if (!InsertSwitchPort(p, db))
                return 0;
        }
        for (VlanInfo* v : sw->getVlans()) {
            v->switchName = sw->name;
            if (!InsertSwitchVlan(v, db))
                return 0;
        }
        return 1;
    });
}

int CL2InfoAccess::UpdateSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    return atomically(db, sw, [&] {
        if (force || sw->flags.modified) {
            CAdoDBFields f;
            FillSwitchInfo(sw, f);
            if (db->Execute(f.GetUpdateString("l2switchinfo", sw->rowId)) <= 0)
                return 0;
            sw->flags.modified = false;
        }
        for (auto& [n, p] : sw->getPorts()) {
            p->switchName = sw->name;
            if (!SaveSwitchPort(p, force, db))
                return 0;
        }
        for (VlanInfo* v : sw->getVlans()) {
            v->switchName = sw->name;
            if (!SaveSwitchVlan(v, force, db))
                return 0;
        }
        return 1;
    });
}

int CL2InfoAccess::SaveSwitchInfo(SwitchInfo* sw, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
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
    db = GetAdoDB(db);
    if (!port || !db)
        return 0;
    CAdoDBFields f;
    FillSwitchPort(port, f);
    if (db->Execute(f.GetInsertString("l2switchport")) <= 0)
        return 0;
    port->flags.modified = false;
    port->rowId = static_cast<int>(db->GetLastInsertId());
    return 1;
}

int CL2InfoAccess::InsertSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!vlan || !db)
        return 0;
    CAdoDBFields f;
    FillSwitchVlan(vlan, f);
    if (db->Execute(f.GetInsertString("l2switchvlan")) <= 0)
        return 0;
    vlan->flags.modified = false;
    vlan->rowId = static_cast<int>(db->GetLastInsertId());
    return 1;
}

int CL2InfoAccess::UpdateSwitchPort(SwitchPort* port, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!port || !db)
        return 0;
    CAdoDBFields f;
    FillSwitchPort(port, f);
    if (db->Execute(f.GetUpdateString("l2switchport", port->rowId)) <= 0)
        return 0;
    port->flags.modified = false;
    return 1;
}

int CL2InfoAccess::UpdateSwitchVlan(VlanInfo* vlan, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!vlan || !db)
        return 0;
    CAdoDBFields f;
    FillSwitchVlan(vlan, f);
    if (db->Execute(f.GetUpdateString("l2switchvlan", vlan->rowId)) <= 0)
        return 0;
    vlan->flags.modified = false;
    return 1;
}

int CL2InfoAccess::SaveSwitchPort(SwitchPort* port, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!port || !db)
        return 0;
    if (!force && !port->flags.modified)
        return 1;
    CAdoDBFields f;
    FillSwitchPort(port, f);
    const CAdoCondition key = CAdoCondition("portname", port->name).Add("switchname", port->switchName);
    if (!f.SaveToDB(db, "l2switchport", key, true)) {
        QXLastError::SetQXError("cannot save port " + port->name + ": " + f.GetLastError());
        return 0;
    }
    port->flags.modified = false;
    // The row id lets a later delete of the port find its row.
    if (port->rowId <= 0) {
        const auto rs = db->DoQuery("Select id From l2switchport Where portname=? And switchname=?",
                                    {port->name, port->switchName});
        if (rs && !rs->IsEOF())
            port->rowId = rs->GetFieldInt("id");
    }
    return 1;
}

int CL2InfoAccess::SaveSwitchVlan(VlanInfo* vlan, bool force, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!vlan || !db)
        return 0;
    if (!force && !vlan->flags.modified)
        return 1;
    CAdoDBFields f;
    FillSwitchVlan(vlan, f);
    const CAdoCondition key = CAdoCondition("vlannumber", vlan->vlanNumber).Add("switchname", vlan->switchName);
    if (!f.SaveToDB(db, "l2switchvlan", key, true)) {
        QXLastError::SetQXError("cannot save VLAN " + std::to_string(vlan->vlanNumber) + ": " + f.GetLastError());
        return 0;
    }
    vlan->flags.modified = false;
    if (vlan->rowId <= 0) {
        const auto rs = db->DoQuery("Select id From l2switchvlan Where vlannumber=? And switchname=?",
                                    {vlan->vlanNumber, vlan->switchName});
        if (rs && !rs->IsEOF())
            vlan->rowId = rs->GetFieldInt("id");
    }
    return 1;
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

int CL2InfoAccess::LoadSwitchInfo(Switchfacts* model, SwitchInfo* sw, bool skip, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || sw->name.empty() || !db)
        return 0;
    const auto rs = db->DoQuery("Select * From l2switchinfo Where devicename=?", {sw->name});
    if (!rs) {
        setLastError(kLoadError, db->GetLastError());
        return 0;
    }
    if (rs->IsEOF())
        return 0;
    FillSwitchInfoField(*rs, sw);
    if (!skip && (!LoadSwitchPort(sw, model, db) || !LoadSwitchVlan(sw, model, db)))
        return 0;
    sw->flags.modified = false;
    return 1;
}

void CL2InfoAccess::readPortRow(const CAdoRecordSet& rs, SwitchPort* p)
{
    p->rowId = GetFieldValueInt(rs, "id");
    p->switchName = GetFieldValueString(rs, "switchname");
    p->status = GetFieldValueString(rs, "status");
    p->speedText = GetFieldValueString(rs, "speed");
    p->duplex = GetFieldValueInt(rs, "duplex");
    p->mode = GetFieldValueString(rs, "portmode");
    p->trunkEncapsulation = GetFieldValueString(rs, "trunkencapsulation");
    p->setStpStatus(GetFieldValueString(rs, "stpstatus"));
    p->parseVlans(GetFieldValueString(rs, "vlans"));
    p->description = GetFieldValueString(rs, "description");
    p->flags.setFlags(GetFieldValueInt(rs, "usermodifed"));
    p->channelGroupMode = GetFieldValueInt(rs, "channelgroupmode");
    p->channelGroupName = GetFieldValueString(rs, "channelgroupname");
    p->setExcludeVlansString(GetFieldValueString(rs, "exclude_vlans"));
    p->timeStamp = GetFieldValueString(rs, "qx_timestamp");
}

int CL2InfoAccess::LoadSwitchPort(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    const auto rs = db->DoQuery("Select * From L2SwitchPort Where SwitchName=?", {sw->name});
    if (!rs) {
        setLastError(kLoadError, db->GetLastError());
        return 0;
    }
    // A switch held by a model enters its new ports in the model's index itself.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const std::string portName = GetFieldValueString(*rs, "PortName");
        SwitchPort* existing = sw->getSwitchPort(portName);
        std::unique_ptr<SwitchPort> made;
        SwitchPort* port = existing;
        if (!port) {
            made = std::make_unique<SwitchPort>(portName);
            port = made.get();
        }
        port->belongedVlans.clear();
        port->vlanRanges.clear();
        // The column is read by appending: empty it, or a reload doubles it.
        port->excludeRanges.clear();
        readPortRow(*rs, port);
        port->flags.modified = false;
        if (made && sw->addSwitchPort(made.get(), false, nullptr))
            made.release();
    }
    return 1;
}

int CL2InfoAccess::LoadSwitchVlan(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    const auto rs = db->DoQuery("Select * From L2SwitchVlan Where SwitchName=?", {sw->name});
    if (!rs) {
        setLastError(kLoadError, db->GetLastError());
        return 0;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto v = std::make_unique<VlanInfo>(GetFieldValueString(*rs, "vlannumber"));
        v->rowId = GetFieldValueInt(*rs, "id");
        v->switchName = GetFieldValueString(*rs, "switchname");
        v->vlanNumber = GetFieldValueInt(*rs, "vlannumber");
        v->vlanType = GetFieldValueString(*rs, "vlantype");
        v->mtu = GetFieldValueInt(*rs, "mtu");
        v->vlanStatus = GetFieldValueString(*rs, "vlanstatus");
        for (const auto& member : StlHelper::splitString(GetFieldValueString(*rs, "switchports"), ","))
            if (!member.empty())
                v->memberNames.insert(member);
        v->parentVlan = GetFieldValueInt(*rs, "parentvlan");
        v->vlanMode = GetFieldValueString(*rs, "vlanmode");
        v->said = GetFieldValueInt(*rs, "said");
        v->description = GetFieldValueString(*rs, "description");
        v->flags.setFlags(GetFieldValueInt(*rs, "usermodifed"));
        v->timeStamp = GetFieldValueString(*rs, "qx_timestamp");
        v->flags.modified = false;
        if (sw->addVlan(v.get(), false, nullptr))
            v.release();
    }
    return 1;
}

int CL2InfoAccess::LoadSwitchInfo(Switchfacts* model, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!model || !db)
        return 0;
    const auto rs = db->DoQuery("Select devicename From L2SwitchInfo");
    if (!rs) {
        setLastError(kLoadError, db->GetLastError());
        return 0;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const std::string name = GetFieldValueString(*rs, "DeviceName");
        if (name.empty() || model->getOriginalSwitch(name))
            continue;
        auto sw = std::make_unique<SwitchInfo>(name, false);
        sw->setAdaptL3AccessEntry(model->getAdaptL3AccessEntry());
        if (!LoadSwitchInfo(model, sw.get(), false, db))
            return 0;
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
    const auto rs = db->DoQuery("Select id,devicename,switchtype,subtype,isiosswitch,managementip,managementmask,"
                                "devicealias From L2SwitchInfo");
    if (!rs) {
        setLastError(kLoadError, db->GetLastError());
        return 0;
    }
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const std::string name = GetFieldValueString(*rs, "DeviceName");
        if (name.empty() || model->getOriginalSwitch(name))
            continue;
        auto sw = std::make_unique<SwitchInfo>(name, false);
        sw->setAdaptL3AccessEntry(model->getAdaptL3AccessEntry());
        sw->rowId = GetFieldValueInt(*rs, "id");
        const int subType = GetFieldValueInt(*rs, "subtype");
        const int mainType = factory->GetMainType(subType);
        if (subType != 0 && mainType >= 0) {
            sw->mainType = mainType;
            sw->subType = subType;
            sw->setQXDevice(factory->CreateDevice(subType));
        }
        sw->setIsIOSSwitch(GetFieldValueInt(*rs, "isiosswitch") == 1);
        sw->setManagementIP(GetFieldValueString(*rs, "managementip"), GetFieldValueString(*rs, "managementmask"));
        sw->configFileName = GetFieldValueString(*rs, "devicealias");
        if (sw->configFileName.empty())
            OrganizeCfgFileName(sw.get());
        if (!LoadSwitchPortMajorInfo(sw.get(), model, db))
            return 0;
        sw->flags.modified = false;
        if (model->addSwitch(sw.get(), false, false, false))
            sw.release();
    }
    return 1;
}

int CL2InfoAccess::LoadSwitchPortMajorInfo(SwitchInfo* sw, Switchfacts*, CAdoSqlEx* db)
{
    db = GetAdoDB(db);
    if (!sw || !db)
        return 0;
    const auto rs = db->DoQuery("select id,portname from l2switchport Where SwitchName=?", {sw->name});
    if (!rs) {
        setLastError(kLoadError, db->GetLastError());
        return 0;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto port = std::make_unique<SwitchPort>(GetFieldValueString(*rs, "PortName"));
        port->switchName = sw->name;
        port->rowId = GetFieldValueInt(*rs, "id");
        port->flags.modified = false;
        if (sw->addSwitchPort(port.get(), false, nullptr))
            port.release();
    }
    return 1;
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
