/*
 * Exchanges device settings, network settings, CMDB relations, device names and setting groups
 * with a sync server, as text lines sent and fetched through m_serializer. Each exchange sets the
 * data type on the serializer before it sends or fetches. Downloaded settings and network settings
 * both pass through UpdateLocal, which gives each line either to the Netlattice store or to the
 * devicesetting table. Jump boxes and proxy servers have different ids on the two sides, so
 * storing one records its server id in process-wide maps, and settings applied later are
 * translated through them. The network settings therefore have to arrive before the device
 * settings that name them.
 */
#include "syncagent/DeviceSettingSync.h"


#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXLastError.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/StlHelper.h"
#include "outside/datasteward/Netlattice.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingWriter.h"
#include "syncagent/DeviceSettingSelection.h"
#include "syncagent/LocalBatch.h"
#include "syncagent/LiveSettingSyncTool.h"
#include "syncagent/SyncLog.h"
#include "syncagent/SyncNetworkModel.h"
#include "syncagent/SyncTypes.h"
#include "syncagent/TempDeviceInfo.h"

using datasteward::Netlattice;

namespace {

// Server identifier to local identifier; shared by every task of the
// process, filled by the network-settings download.
struct IdMaps {
    std::mutex lock;
    std::map<int, int> jumpBoxes;
    std::map<int, int> proxyServers;
};

// The maps are a function-local static, built on first use and shared by all tasks. Hold the lock
// for every access, and never across a call that takes it again: std::mutex is not recursive.
IdMaps& idMaps()
{
    static IdMaps maps;
    return maps;
}

// An unknown id gives 0, which the callers treat as no jump box or proxy server. With {7: 3}, id 7
// gives 3 and id 8 gives 0.
int lookUp(const std::map<int, int>& ids, int id)
{
    const auto it = ids.find(id);
    return it == ids.end() ? 0 : it->second;
}

constexpr unsigned long kOk = QXSyncTask::kSuccess;
constexpr unsigned long kFail = QXSyncTask::kFailure;

} // namespace

DeviceSettingSync::DeviceSettingSync(bool upload, bool autoDelete) : QXSyncTask(autoDelete)
{
    m_isUpload = upload;
}

DeviceSettingSync::~DeviceSettingSync() = default;

// Takes the lock itself, so it must not be called by code that already holds it. The same goes for
// LocalProxyServerId.
int DeviceSettingSync::LocalJumpBoxId(int serverId)
{
    std::lock_guard<std::mutex> g(idMaps().lock);
    return lookUp(idMaps().jumpBoxes, serverId);
}

int DeviceSettingSync::LocalProxyServerId(int serverId)
{
    std::lock_guard<std::mutex> g(idMaps().lock);
    return lookUp(idMaps().proxyServers, serverId);
}

// An empty set leaves an earlier selection in place. Once set, the selection takes precedence over
// m_names in PrepareDownloadSQL.
void DeviceSettingSync::SetDownloadDevices(const std::set<std::string>& names)
{
    if (names.empty())
        return;
    m_downloadSql = DeviceSettingSelection::SubTypes(std::vector<std::string>(names.begin(), names.end()));
}

// Queues a setting for Upload once per pointer, and notes the jump box and proxy server it names
// so that their lines can be sent too. Only the pointer is kept, so the setting must stay alive
// until Upload has run.
void DeviceSettingSync::Record(DeviceSetting* setting)
{
    if (!m_settingIndex.insert(setting).second)
        return;
    m_settings.push_back(setting);
    m_jumpBoxIds.insert(setting->getTelnetProxyID());
    m_proxyServerIds.insert(setting->getApplianceID());
}

// The index is checked before initialIfSetting, so a setting that is already queued is not
// initialised again.
void DeviceSettingSync::AddDeviceSetting(DeviceSetting* setting)
{
    if (!setting || m_settingIndex.count(setting))
        return;
    setting->initialIfSetting();
    Record(setting);
}

// Builds the upload line with its markers first: for group 5 with both flags set it starts with
// "GroupID:5;", then the password prefix, then "SyncIntf:". The setting is told through the second
// argument of generateString when passwords are not being synced.
std::string DeviceSettingSync::GenUploadDevSettingStr(const DeviceSetting& setting) const
{
    std::string line = "GroupID:" + std::to_string(m_group) + ';';
    if (m_syncPassword)
        line += kSyncPasswordPrefix;
    if (m_interfacesOnly)
        line += "SyncIntf:";
    setting.generateString(line, !m_syncPassword);
    return line;
}

// The enable password is asked for only together with the password, so m_syncEnablePassword on its
// own yields an empty prefix.
std::string DeviceSettingSync::RequestPrefix() const
{
    std::string prefix;
    if (m_syncPassword) {
        prefix += kSyncPasswordPrefix;
        if (m_syncEnablePassword)
            prefix += kSyncEnablePasswordPrefix;
    }
    return prefix;
}

// Sends the queued settings plus those of m_names in one batch. A named device uses the setting
// the model holds, or else one loaded from the local database; a name with no device or no
// loadable setting is skipped without failing the upload. Without a model, only settings queued
// beforehand are sent.
unsigned long DeviceSettingSync::Upload(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFail;
    m_serializer->SetDataType(SYNC_TYPE_DEVICE_SETTING);
    std::list<std::string> lines;
    if (m_model) {
        for (const std::string& name : m_names) {
            if (DeviceSetting* held = m_model->getDeviceSetting(name)) {
                AddDeviceSetting(held);
                continue;
            }
            DeviceInfo* device = m_model->getDevice(name, true);
            if (!device)
                continue;
            // Its line goes with the others, after the jump boxes and proxy
            // servers it may name, so that the server can map their ids.
            auto loaded = std::make_unique<DeviceSetting>(device);
            if (!loaded->loadFromDB(m_localDB))
                continue;
            Record(loaded.get());
            // m_settings holds a bare pointer to this setting, so m_loaded takes ownership to keep
            // it alive until the lines are generated below.
            m_loaded.push_back(std::move(loaded));
        }
    }
    Netlattice* store = Netlattice::Instance();
    // The id sets were filled by Record, so this loop has to come after all settings are queued.
    // Id 0 means none and sends no line.
    for (int id : m_jumpBoxIds) {
        LATQ_TelnetProxy r{};
        if (id == 0 || !store->FindTelnetProxyByID(id, r))
            continue;
        lines.push_back(m_syncPassword ? kSyncPasswordPrefix + LiveSettingSyncTool::generateString(&r, true)
                                       : LiveSettingSyncTool::generateString(&r, false));
    }
    for (int id : m_proxyServerIds) {
        LATQ_Appliance r{};
        if (id != 0 && store->FindApplianceByID(id, r))
            lines.push_back(LiveSettingSyncTool::generateString(&r));
    }
    for (const DeviceSetting* s : m_settings)
        lines.push_back(GenUploadDevSettingStr(*s));
    return m_serializer->Send(lines) ? kOk : kFail;
}

// Returns false when there is neither a selection nor a name, so that the caller stops instead of
// sending a request that names no device.
bool DeviceSettingSync::PrepareDownloadSQL(std::string& sql) const
{
    if (!m_downloadSql.empty()) {
        sql = m_downloadSql;
        return true;
    }
    if (m_names.empty())
        return false;
    sql = DeviceSettingSelection::Settings(m_group, std::vector<std::string>(m_names.begin(), m_names.end()));
    return true;
}

// Without a model there is nothing to do, and that counts as success. The database is checked
// before the fetch, so no reply is requested that could not be stored.
unsigned long DeviceSettingSync::Download(threadpool::PoolStateNotify*, bool)
{
    if (!m_model)
        return kOk;
    std::string sql;
    if (!PrepareDownloadSQL(sql))
        return kFail;
    CAdoSqlEx* db = GetValidAdoDB(m_localDB);
    if (!db || !m_serializer)
        return kFail;
    m_serializer->SetDataType(SYNC_TYPE_DEVICE_SETTING);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, RequestPrefix() + sql))
        return kFail;
    return UpdateLocal(reply, db) ? kOk : kFail;
}

// Applies a reply in blocks of 500 lines, so 1200 lines make blocks of 500, 500 and 200. Each
// block gets two passes: the first only parses and collects names, the second writes in reply
// order. A jump box line thus takes effect before a later setting is translated, even within the
// same block. A bad line makes the result false but does not stop the others.
bool DeviceSettingSync::UpdateLocal(const std::list<std::string>& reply, CAdoSqlEx* db)
{
    bool all = true;
    // One commit for the whole reply; each row still goes in or fails by
    // itself, so what is written is the same as with a commit per row.
    LocalBatch batch(db);
    // The lines are taken a block at a time: the block's settings are read
    // first, one question tells which of them the tables hold, and then
    // every line is applied in its turn.
    constexpr std::size_t kBlock = 500;
    TempDeviceInfo temp("Temp");
    DeviceSettingWriter writer;
    for (auto line = reply.begin(); line != reply.end();) {
        std::vector<const std::string*> lines;
        for (; line != reply.end() && lines.size() < kBlock; ++line)
            lines.push_back(&*line);
        std::vector<std::unique_ptr<DeviceSetting>> read(lines.size());
        // Holds the error text per line, because it is logged only in the second pass, after
        // further lines have been parsed.
        std::vector<std::string> refused(lines.size());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (IsStoreLine(*lines[i]))
                continue;
            auto setting = std::make_unique<DeviceSetting>(&temp);
            if (!setting->loadFromString(std::string_view(*lines[i]), false)) {
                refused[i] = QXLastError::GetQXError()->GetStr();
                continue;
            }
            // Settings held by the model are left out of the question, since StoreDownloaded
            // merges into those and never looks them up in stored.
            if (!setting->getHostName().empty() && !(m_model && m_model->getDeviceSetting(setting->getHostName())))
                names.push_back(setting->getHostName());
            read[i] = std::move(setting);
        }
        std::unordered_set<std::string> stored;
        // When the question was not put or failed, StoreDownloaded receives null rather than an
        // empty set: an empty set would claim that none of the names is stored.
        const bool asked = db && !names.empty() && DeviceSetting::storedNames(db, names, stored);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // This test has to come first: read[i] is null for store lines as well as for refused
            // ones.
            if (IsStoreLine(*lines[i])) {
                ApplyStoreLine(*lines[i]);
            } else if (!read[i]) {
                SyncInfo("Refused an unreadable downloaded setting: " + refused[i]);
                all = false;
            } else if (!StoreDownloaded(*read[i], db, asked ? &stored : nullptr, writer)) {
                all = false;
            }
        }
    }
    // Commit stands first so that it runs even when all is false; swapped, one refused line would
    // keep the good rows from being committed.
    return batch.Commit() && all;
}

// Tells lines for the Netlattice store from device settings. The keys must match the branches of
// ApplyStoreLine: a key listed only here would have its lines dropped without a message.
bool DeviceSettingSync::IsStoreLine(const std::string& line)
{
    for (const char* key : {"ProxyServer:", "JumpBox:", "TelnetInfo:", "EnablePW:", "SNMPRO:"})
        if (LiveSettingSyncTool::hasKey(line, key))
            return true;
    return false;
}

// Writes one line to the Netlattice store and, for jump boxes and proxy servers, records the
// server id against the local one. If server jump box 7 is stored locally as 3, jumpBoxes[7]
// becomes 3, and a later setting that names 7 is saved with 3.
void DeviceSettingSync::ApplyStoreLine(const std::string& line)
{
    Netlattice* store = Netlattice::Instance();
    if (LiveSettingSyncTool::hasKey(line, "ProxyServer:")) {
        LATQ_Appliance r{};
        LiveSettingSyncTool::serializeString(line, &r);
        const int local = store->AddOrUpdateProxyServer(r);
        // The lock is taken only after the store call, so other tasks' lookups do not wait for the
        // store.
        std::lock_guard<std::mutex> g(idMaps().lock);
        idMaps().proxyServers[r.ID] = local;
    } else if (LiveSettingSyncTool::hasKey(line, "JumpBox:")) {
        LATQ_TelnetProxy r{};
        LiveSettingSyncTool::serializeString(line, &r);
        const int local = store->AddOrUpdateJumpbox(r, m_syncPassword);
        std::lock_guard<std::mutex> g(idMaps().lock);
        idMaps().jumpBoxes[r.ID] = local;
    } else if (LiveSettingSyncTool::hasKey(line, "TelnetInfo:")) {
        if (m_syncPassword) {
            LATQ_TelnetInfo r{};
            LiveSettingSyncTool::serializeString(line, &r);
            store->AddPossibleTelnetInfo(0, r.Name, r.UserName, r.Password);
        }
    } else if (LiveSettingSyncTool::hasKey(line, "EnablePW:")) {
        // Both flags are needed, matching RequestPrefix, which asks for enable passwords only
        // along with passwords.
        if (m_syncEnablePassword && m_syncPassword) {
            LATQ_EnablePasswd r{};
            LiveSettingSyncTool::serializeString(line, &r);
            store->AddPossibleEnablePW(r.Text1, r.Text2);
        }
    } else if (LiveSettingSyncTool::hasKey(line, "SNMPRO:")) {
        LATQ_SnmpRoInfo r{};
        LiveSettingSyncTool::serializeString(line, &r);
        store->AddPossibleSNMPRO(r.Community);
    }
}

// Saves one downloaded setting by one of three routes: merged into the setting the model holds,
// saved over a row known to exist, or inserted as new. A setting without a host name is skipped
// and counts as success. A null stored means it is unknown which rows exist.
bool DeviceSettingSync::StoreDownloaded(DeviceSetting& downloaded, CAdoSqlEx* db,
                                        std::unordered_set<std::string>* stored, DeviceSettingWriter& writer)
{
    if (downloaded.getHostName().empty())
        return true;
    // The ids in the line are the server's and must be translated before any save. One that is not
    // in the maps becomes 0, so the setting is stored without that link.
    downloaded.setTelnetProxyID(LocalJumpBoxId(downloaded.getTelnetProxyID()));
    downloaded.setApplianceID(LocalProxyServerId(downloaded.getApplianceID()));
    // Credentials that are not being synced are blanked before the merge or save, so whatever the
    // line carried goes no further.
    if (!m_syncPassword) {
        downloaded.setUserName(std::string());
        downloaded.setPassWord(std::string());
    }
    if (!m_syncEnablePassword)
        downloaded.setEnablePW(std::string());
    const std::string& name = downloaded.getHostName();
    DeviceSetting* held = m_model ? m_model->getDeviceSetting(name) : nullptr;
    bool saved;
    if (held) {
        // The model's own object is updated and saved, so memory and table receive the same merged
        // values; the downloaded object itself is not written.
        held->merge(&downloaded, m_syncPassword, m_syncEnablePassword);
        saved = held->saveToDB(db, false, true, &writer);
    } else if (stored && stored->count(name)) {
        saved = downloaded.saveToDB(db, true, true, &writer);
    } else {
        // Not stored when the block was asked about, nor written since.
        const int inserted = downloaded.saveNewToDB(db, true, stored != nullptr, &writer);
        // A result of 0 from the insert falls back to the ordinary save, while a negative one is a
        // failure with no second try.
        saved = inserted > 0 || (inserted == 0 && downloaded.saveToDB(db, true, true, &writer));
        // Remembers the new row for the rest of the block. If the same name comes twice, the first
        // line inserts it and the second finds it in stored and takes the save route above.
        if (saved && stored)
            stored->insert(name);
    }
    if (!saved)
        SyncInfo("Cannot store the downloaded setting of " + name);
    return saved;
}

// Sends every jump box and proxy server in the store, unlike Upload, which sends only those its
// settings name. Logins are added only with m_syncPassword, and enable passwords only if
// m_syncEnablePassword is set as well.
unsigned long DeviceSettingSync::UploadNetworkSettings(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFail;
    m_serializer->SetDataType(SYNC_TYPE_NETWORK_SETTINGS);
    Netlattice* store = Netlattice::Instance();
    std::list<std::string> lines;
    std::vector<LATQ_TelnetProxy> jumpBoxes;
    store->GetAllJumpbox(jumpBoxes);
    for (const LATQ_TelnetProxy& r : jumpBoxes)
        lines.push_back(m_syncPassword ? kSyncPasswordPrefix + LiveSettingSyncTool::generateString(&r, true)
                                       : LiveSettingSyncTool::generateString(&r, false));
    std::vector<LATQ_Appliance> appliances;
    store->GetAllAppliances(appliances);
    for (const LATQ_Appliance& r : appliances)
        lines.push_back(LiveSettingSyncTool::generateString(&r));
    if (m_syncPassword) {
        std::vector<LATQ_TelnetInfo> logins;
        store->GetPossibleTelnetInfo(0, logins, false);
        for (const LATQ_TelnetInfo& r : logins)
            lines.push_back(kSyncPasswordPrefix + LiveSettingSyncTool::generateString(&r));
        if (m_syncEnablePassword) {
            std::vector<LATQ_EnablePasswd> enables;
            store->GetPossibleEnablePasswd(enables);
            for (const LATQ_EnablePasswd& r : enables)
                lines.push_back(kSyncPasswordPrefix + LiveSettingSyncTool::generateString(&r));
        }
    }
    std::vector<std::string> communities;
    store->GetPossibleSnmpRoInfo(communities, false);
    // The store returns plain strings, so each is put into a record to get the same line format
    // that ApplyStoreLine reads back.
    for (const std::string& c : communities) {
        LATQ_SnmpRoInfo r{};
        datasteward::CopyText(r.Community, c);
        lines.push_back(LiveSettingSyncTool::generateString(&r));
    }
    return m_serializer->Send(lines) ? kOk : kFail;
}

// Rebuilds the id maps from the server's jump boxes and proxy servers. The maps are cleared only
// after a successful fetch, so a failed one leaves the earlier translations usable.
unsigned long DeviceSettingSync::DownloadNetworkSettings()
{
    if (!m_serializer)
        return kFail;
    m_serializer->SetDataType(SYNC_TYPE_NETWORK_SETTINGS);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, RequestPrefix() + "SyncDownloadNetworkSettings"))
        return kFail;
    {
        // The inner scope releases the lock before UpdateLocal runs; ApplyStoreLine takes the same
        // mutex and would otherwise block on it.
        std::lock_guard<std::mutex> g(idMaps().lock);
        idMaps().jumpBoxes.clear();
        idMaps().proxyServers.clear();
    }
    // No database is passed because store lines go to Netlattice, not to the devicesetting table.
    UpdateLocal(reply, nullptr);
    return kOk;
}

// Brings over the CMDB servers and the link from each device to its server. The request carries
// the local version, and an empty reply leaves servers, links and version as they are. A null db
// means the database of the current baseline.
unsigned long DeviceSettingSync::DownloadDeviceCMDBRelation(CAdoSqlEx* db, SyncNetworkModel* model)
{
    if (!db) {
        QXBaselineInfo* info = GetCurrBaselineInfo();
        db = info ? info->GetAdoDB() : nullptr;
    }
    db = GetValidAdoDB(db);
    if (!db || !m_serializer)
        return kFail;
    if (!model)
        model = GetCurrentGNI();
    CConf conf(QXFileSystem::Instance()->GetUpgradeFilePath());
    // The key is spelled the same way here and where the new version is saved. Changing only one
    // of them would make every request send the default 0 or an outdated number.
    const int localVersion = conf.GetIntValue("DB", "CMDBVesion", 0);
    m_serializer->SetDataType(SYNC_TYPE_CMDB_RELATION);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, "CMDBVersion:" + std::to_string(localVersion)))
        return kFail;
    Netlattice* store = Netlattice::Instance();
    // The old servers are dropped only when there is something to replace them, and before the
    // loop adds the new ones.
    if (!reply.empty())
        store->ClearCMDBServer();
    for (const std::string& line : reply) {
        if (LiveSettingSyncTool::hasKey(line, "CMDBServer:")) {
            LATQ_CMDBServer r{};
            LiveSettingSyncTool::serializeString(line, &r);
            store->AddOrUpdateCMDBServer(r);
            continue;
        }
        if (LiveSettingSyncTool::hasKey(line, "CMDBVersion:")) {
            // The 12 characters skipped are "CMDBVersion:", so "CMDBVersion:42" saves 42.
            conf.SetValue("DB", "CMDBVesion", LiveSettingSyncTool::parseNumber(line.substr(12)));
            conf.Save();
            // Unlinks every device, so that one absent from the reply does not keep an old link.
            // The version line must therefore come before the device lines; links written earlier
            // would be reset to 0.
            db->Execute("update devicesetting set cmdbserverid = 0");
            continue;
        }
        DeviceItemFromServer row;
        LiveSettingSyncTool::serializeString(line, &row);
        if (row.name.empty()) {
            SyncInfo("DownloadDeviceCMDBRelation: Device name is empty");
            continue;
        }
        // Asks whether the device already has a row, which decides between update and insert
        // below.
        auto rs = db->DoQuery("SELECT subtype, cmdbserverid FROM devicesetting WHERE devicename = ?", {row.name});
        if (!rs) {
            SyncInfo("DownloadDeviceCMDBRelation: Record pointer is empty");
            return kFail;
        }
        CAdoDBFields fields;
        fields.AddField("cmdbserverid", row.second);
        fields.AddField("devicename", row.name);
        CAdoStatement statement;
        if (!rs->IsEOF()) {
            statement = fields.GetUpdateString("devicesetting", CAdoCondition("devicename", row.name));
        } else {
            // The subtype is written only for a new row; an existing row keeps its own.
            fields.AddField("subtype", row.first);
            statement = fields.GetInsertString("devicesetting");
        }
        // A row that cannot be written is logged and the loop goes on, whereas a failed query
        // above ends the whole download.
        if (db->Execute(statement) < 0)
            SyncInfo("DownloadDeviceCMDBRelation: cannot write " + row.name + ": " + db->GetLastError());
    }
    (void)model;
    return kOk;
}

// Appends to out without clearing it, and leaves it untouched when the fetch fails. Rows without a
// name are dropped.
bool DeviceSettingSync::GetDeviceListFromServer(std::vector<DeviceItemFromServer>& out)
{
    if (!m_serializer)
        return false;
    m_serializer->SetDataType(SYNC_TYPE_DEVICE_NAMES);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, DeviceSettingSelection::DeviceNamesText()))
        return false;
    for (const std::string& line : reply) {
        DeviceItemFromServer row;
        LiveSettingSyncTool::serializeString(line, &row);
        if (!row.name.empty())
            out.push_back(row);
    }
    return true;
}

// Works like GetDeviceListFromServer, appending named rows to out, but the request text is the
// current user's name.
bool DeviceSettingSync::GetDeviceSettingGroupFromServer(std::vector<DeviceSettingGroupFromServer>& out)
{
    if (!m_serializer)
        return false;
    m_serializer->SetDataType(SYNC_TYPE_SETTING_GROUP);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, CGlobalSet::Instance()->GetCurUser()))
        return false;
    for (const std::string& line : reply) {
        DeviceSettingGroupFromServer row;
        LiveSettingSyncTool::serializeString(line, &row);
        if (!row.name.empty())
            out.push_back(row);
    }
    return true;
}
