/*
 * Receives device settings and related network settings on the server and answers downloads of
 * them. For an upload, BeginStrings looks up all device names at once, and Upload then runs each
 * string under a transaction, a savepoint or the host's guard, with _Upload0 doing the storing.
 * Jump boxes and proxy servers stored on the way fill id maps that later device strings depend on,
 * so they have to come first. For a download, Download collects rows in m_reply and remembers
 * which passwords were asked for; EndReceive puts the final reply together and empties it.
 */
#include "syncagent/DeviceSettingServerSync.h"


#include <sstream>
#include <unordered_set>
#include <string_view>
#include <stdexcept>
#include <vector>

#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoRowReader.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXLastError.h"
#include "outside/datasteward/Netlattice.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingWriter.h"
#include "syncagent/DeviceSettingSelection.h"
#include "syncagent/LiveSettingSyncTool.h"
#include "syncagent/SyncLog.h"
#include "syncagent/SyncTypes.h"
#include "syncagent/TempDeviceInfo.h"

using datasteward::Netlattice;

namespace {

bool takePrefix(std::string& text, const char* prefix)
{
    // The text is shortened only when the prefix is there, so the result also tells whether the
    // flag was given.
    if (!LiveSettingSyncTool::hasKey(text, prefix))
        return false;
    text.erase(0, std::char_traits<char>::length(prefix));
    return true;
}

bool takePrefix(std::string_view& text, const char* prefix)
{
    if (!text.starts_with(prefix))
        return false;
    // Moves the start of the view without copying; the characters still belong to the caller's
    // string.
    text.remove_prefix(std::char_traits<char>::length(prefix));
    return true;
}

// An upload string without its group and flags.
std::string_view settingText(std::string_view data)
{
    // Has to skip the same parts in the same order as _Upload0, or the names looked up would not
    // match the devices stored. "GroupID:5;SyncIntf:x" leaves "x"; a group without its semicolon
    // leaves nothing.
    if (data.starts_with("GroupID:")) {
        const std::size_t end = data.find(';');
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    }
    for (std::string_view flag : {std::string_view(kSyncPasswordPrefix), std::string_view("SyncIntf:")})
        if (data.starts_with(flag))
            data.remove_prefix(flag.size());
    return data;
}

int mapped(const std::map<int, int>& ids, int id)
{
    const auto it = ids.find(id);
    // An id the maps do not hold becomes 0, so a client's own number is not mistaken for a row of
    // the server.
    return it == ids.end() ? 0 : it->second;
}

template <class R>
bool storeLine(const std::string& line, CAdoSqlEx* db)
{
    // The record starts zeroed, so a field that the line does not set has a defined value.
    R r{};
    LiveSettingSyncTool::serializeString(line, &r);
    return Netlattice::SaveDB(db, r);
}

} // namespace

DeviceSettingServerSync::DeviceSettingServerSync() = default;
DeviceSettingServerSync::~DeviceSettingServerSync() = default;

bool DeviceSettingServerSync::IsKindOf(int type) const
{
    switch (type) {
    case 2: case 3: case 4: case 8: case 9: case 10: case 12:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<IDataReceiver> DeviceSettingServerSync::Create() const
{
    return std::make_unique<DeviceSettingServerSync>();
}

void DeviceSettingServerSync::Fail(const std::string& text)
{
    m_error = text;
    SyncInfo(text);
}

void DeviceSettingServerSync::BeginStrings(const std::list<std::string>& strings, const DataReceiveContext& context)
{
    if (!m_writer)
        m_writer = std::make_shared<DeviceSettingWriter>();
    // The map belongs to one exchange. It stays empty for downloads, network settings and a
    // missing database, and an empty map makes _Upload0 treat each device as not looked up.
    m_known.clear();
    if (context.name == kDownloadExchange || context.type == SYNC_TYPE_NETWORK_SETTINGS || !GetValidAdoDB(context.db))
        return;
    std::vector<std::string> names;
    std::string name;
    // A string whose name cannot be read is passed over here; it is judged when its own upload
    // comes.
    for (const std::string& s : strings)
        if (DeviceSetting::hostNameOfText(settingText(s), name) && !name.empty())
            names.push_back(name);
    std::unordered_set<std::string> stored;
    // A failed look-up is not an error of the exchange: the map stays empty and each device is
    // checked when it is stored.
    if (!DeviceSetting::storedNames(context.db, names, stored))
        return;
    m_known.reserve(names.size());
    for (std::string& n : names) {
        // Looked up before the name is moved into the map. A name that occurs twice keeps one
        // entry, and both occurrences would give the same answer.
        const bool held = stored.count(n) > 0;
        m_known.emplace(std::move(n), held);
    }
}

bool DeviceSettingServerSync::Upload(const std::string& data, int type, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    SyncInfo("Begin upload devices");
    // A host that undoes a failed string needs no guard from here.
    if (CurrentContext().guarded && db->InTransaction()) {
        try {
            return _Upload0(data, type, db);
        } catch (const std::exception&) {
            SyncInfo("Error occurs when uploading device settings");
            return false;
        }
    }
    // Inside a transaction (the caller's) the string writes under a
    // savepoint of its own.
    const bool nested = db->InTransaction();
    // BeginTrans is used when no transaction is open; otherwise a savepoint limits an undo to this
    // string and leaves the caller's earlier writes in place.
    if (nested ? db->Execute("SAVEPOINT device_setting_upload") < 0 : !db->BeginTrans()) {
        SyncInfo("Cannot begin a transaction: " + db->GetLastError());
        return false;
    }
    SyncInfo("After BeginTrans");
    bool ok = false;
    try {
        ok = _Upload0(data, type, db);
    } catch (const std::exception&) {
        SyncInfo("Error occurs when uploading device settings");
        ok = false;
    }
    if (nested) {
        if (!ok)
            db->Execute("ROLLBACK TO device_setting_upload");
        // Rolling back to a savepoint does not remove it, so it is released after success and
        // failure alike. The string counts as stored only if both the writing and the release
        // succeeded.
        return db->Execute("RELEASE device_setting_upload") >= 0 && ok;
    }
    // A failed commit falls through to the rollback, just as a failed upload does.
    if (ok && db->CommitTrans())
        return true;
    db->RollbackTrans();
    SyncInfo("After RollbackTrans");
    return false;
}

bool DeviceSettingServerSync::_Upload0(const std::string& data, int type, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    // The string is read where it stands; only the rare lines of network
    // settings are copied.
    std::string_view text = data;
    if (text.starts_with("GroupID:")) {
        text.remove_prefix(std::char_traits<char>::length("GroupID:"));
        const std::size_t end = text.find(';');
        // A group number has to end in a semicolon: "GroupID:7;" gives 7 and the rest starts after
        // it. Without one the whole string is refused.
        if (end == std::string_view::npos) {
            SyncInfo("Error device setting format");
            return false;
        }
        m_currentGroup = LiveSettingSyncTool::parseNumber(std::string(text.substr(0, end)));
        text.remove_prefix(end + 1);
    }
    // The flags are read in a fixed order, passwords before interfaces; in the opposite order the
    // password flag would stay in the text and be taken for part of the setting.
    const bool syncPassword = takePrefix(text, kSyncPasswordPrefix);
    const bool interfacesOnly = takePrefix(text, "SyncIntf:");

    if (type == SYNC_TYPE_NETWORK_SETTINGS)
        return DealUploadNetworkSettings(std::string(text), syncPassword, db);

    if (text.starts_with("JumpBox:")) {
        LATQ_TelnetProxy r{};
        LiveSettingSyncTool::serializeString(std::string(text), &r);
        const int id = Netlattice::SaveDBAndGetID(db, r, syncPassword);
        if (id == 0) {
            SyncInfo(std::string("Error when AddOrUpdateJumpbox:") + r.Name);
            return false;
        }
        // Links the client's id to the server's. If the client's box 3 is stored as row 12, a
        // later device with proxy 3 is saved with proxy 12. An id of 0 from the save means
        // failure.
        m_jumpBoxIds[r.ID] = id;
        return true;
    }
    if (text.starts_with("ProxyServer:")) {
        LATQ_Appliance r{};
        LiveSettingSyncTool::serializeString(std::string(text), &r);
        const int id = Netlattice::SaveDBAndGetID(db, r);
        if (id == 0) {
            SyncInfo(std::string("Error when AddOrUpdateProxyServer:") + r.User);
            return false;
        }
        // The same translation for proxy servers, used for the appliance id of later devices.
        m_proxyServerIds[r.ID] = id;
        return true;
    }

    // The owner is declared before the setting that points to it, so it is destroyed after it.
    TempDeviceInfo temp("Temp");
    DeviceSetting uploaded(&temp);
    if (!uploaded.loadFromString(text, false)) {
        Fail("Refused an unreadable device setting: " + QXLastError::GetQXError()->GetStr());
        return false;
    }
    SyncInfo("Upload device:" + uploaded.getHostName());
    if (uploaded.getHostName().empty()) {
        SyncInfo("Upload device name is empty");
        return false;
    }
    // The uploaded ids are the client's and mean nothing in the server's tables. One whose jump
    // box or proxy server did not come through this receiver becomes 0.
    uploaded.setTelnetProxyID(mapped(m_jumpBoxIds, uploaded.getTelnetProxyID()));
    uploaded.setApplianceID(mapped(m_proxyServerIds, uploaded.getApplianceID()));

    // A device the server holds no row of goes in with one statement; the
    // look-up is done when the exchange began did not ask for it.
    const auto known = m_known.find(uploaded.getHostName());
    const bool asked = known != m_known.end();
    if (!asked || !known->second) {
        if (!m_writer)
            m_writer = std::make_shared<DeviceSettingWriter>();
        // A positive result means the device was inserted and a negative one that the insert
        // failed. Zero goes on to the load and merge below.
        const int inserted = uploaded.saveNewToDB(db, true, asked, m_writer.get());
        if (inserted > 0) {
            // Marks the device as held, so a second string for it in the same exchange is merged
            // into the new row and not inserted again.
            if (asked)
                known->second = true;
            return true;
        }
        if (inserted < 0) {
            SyncInfo("Add device setting failed");
            return false;
        }
    }
    TempDeviceInfo storedOwner(uploaded.getHostName());
    DeviceSetting stored(&storedOwner);
    if (stored.loadDevSettingFromDB(db)) {
        // The stored interfaces are loaded before the merge, so that the merge works on the
        // complete stored setting. The type is then taken from the upload whatever the merge
        // decided.
        stored.loadIfSettings(db);
        stored.merge(&uploaded, syncPassword, true);
        stored.setType(uploaded.getType());
        // With the interface flag just the interfaces are saved; otherwise the whole setting is.
        const bool saved = interfacesOnly ? stored.saveAllInterfaceToDB(db, false, m_writer.get())
                                          : stored.saveToDB(db, false, true, m_writer.get());
        if (!saved) {
            SyncInfo("Update device setting failed");
            return false;
        }
        return true;
    }
    // Reached when no stored setting could be loaded; the upload is then saved in its own right.
    if (!uploaded.saveToDB(db, true, true, m_writer.get())) {
        SyncInfo("Add device setting failed");
        return false;
    }
    return true;
}

bool DeviceSettingServerSync::DealUploadNetworkSettings(const std::string& line, bool withCredentials, CAdoSqlEx* db)
{
    // The first key found decides the record type. The jump box is handled apart from storeLine
    // because its save also needs to know whether credentials may be written.
    if (LiveSettingSyncTool::hasKey(line, "JumpBox:")) {
        LATQ_TelnetProxy r{};
        LiveSettingSyncTool::serializeString(line, &r);
        return Netlattice::SaveDB(db, r, withCredentials);
    }
    if (LiveSettingSyncTool::hasKey(line, "ProxyServer:"))
        return storeLine<LATQ_Appliance>(line, db);
    // Possible logins and enable passwords are credentials: they are taken
    // only from a client that syncs passwords.
    if (LiveSettingSyncTool::hasKey(line, "TelnetInfo:"))
        return !withCredentials || storeLine<LATQ_TelnetInfo>(line, db);
    if (LiveSettingSyncTool::hasKey(line, "EnablePW:"))
        return !withCredentials || storeLine<LATQ_EnablePasswd>(line, db);
    if (LiveSettingSyncTool::hasKey(line, "SNMPRO:"))
        return storeLine<LATQ_SnmpRoInfo>(line, db);
    // A line with an unknown key is accepted and ignored.
    return true;
}

bool DeviceSettingServerSync::Download(const std::string& data, int type, CAdoSqlEx* db)
{
    SyncInfo("Begin download SQL:" + data);
    if (!GetValidAdoDB(db)) {
        SyncInfo("ADO instance is empty");
        return false;
    }
    std::string request = data;
    // Both flags are set anew by every request and are also used later, when EndReceive builds the
    // network settings. The password prefix has to come before the enable-password one to be
    // recognised.
    m_sendPasswords = takePrefix(request, kSyncPasswordPrefix);
    m_sendEnablePasswords = takePrefix(request, kSyncEnablePasswordPrefix);
    switch (type) {
    case SYNC_TYPE_DEVICE_NAMES:
        return DownloadDeviceList(request, db);
    case SYNC_TYPE_SETTING_GROUP:
        if (!request.empty() && request != CurrentContext().user)
            SyncInfo("Setting groups asked for \"" + request + "\"; answering for the session's user");
        // The groups are chosen by the user of the session; the name in the request only leads to
        // a log line.
        return DownloadDeviceSettingGroup(CurrentContext().user, db);
    case SYNC_TYPE_NETWORK_SETTINGS:
        // Nothing is collected yet: PrepareDownloadStr reads these tables at the end of the
        // exchange, using the flags set above.
        return true;
    case SYNC_TYPE_CMDB_RELATION: {
        std::string version;
        // An unchanged version is a success with nothing added, which spares the client the full
        // device table.
        if (!CheckCMDBVersion(request, version, db))
            return true;
        // The version goes in front of the device rows in m_reply.
        m_reply.push_back(version);
        auto rs = db->DoQuery("SELECT devicename, subtype, cmdbserverid FROM devicesetting");
        if (!rs) {
            Fail("load device setting from db error");
            return false;
        }
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const DeviceItemFromServer row{rs->GetFieldString("devicename"), rs->GetFieldInt("subtype"),
                                           rs->GetFieldInt("cmdbserverid")};
            m_reply.push_back(LiveSettingSyncTool::generateString(&row));
        }
        return true;
    }
    case 2: case 8: case 9:
        return DownloadSettings(request, db);
    default:
        return false;
    }
}

bool DeviceSettingServerSync::DownloadSettings(const std::string& request, CAdoSqlEx* db)
{
    int group = -1;
    std::vector<std::string> names;
    const DeviceSettingSelection::Form form = DeviceSettingSelection::Parse(request, group, names);
    // The form for all device names is refused here; DownloadDeviceList answers it.
    if (form != DeviceSettingSelection::Form::Settings && form != DeviceSettingSelection::Form::GroupSettings &&
        form != DeviceSettingSelection::Form::SubTypes) {
        Fail("refused device setting selection");
        return false;
    }
    std::vector<CAdoValue> params;
    const std::string sql = DeviceSettingSelection::Statement(form, group, names, params);
    // The statement is the program's own text with the names bound, so its
    // rows are walked as they come. A block of settings at a time, their
    // interfaces asked for at once.
    constexpr std::size_t kBlock = 500;
    TempDeviceInfo temp("Temp");
    // The block owns the settings, and the plain pointers beside it serve the shared interface
    // query. Both are filled and emptied together, pointers first, so that none outlives its
    // object.
    std::vector<std::unique_ptr<DeviceSetting>> block;
    std::vector<DeviceSetting*> settings;
    const auto flush = [&] {
        DeviceSetting::loadIfSettingsOf(db, settings);
        for (DeviceSetting* setting : settings) {
            // The enable password has its own flag and is blanked before the text is made, even if
            // the other passwords were asked for.
            if (!m_sendEnablePasswords)
                setting->setEnablePW(std::string());
            std::string text;
            setting->generateString(text, !m_sendPasswords);
            m_reply.push_back(std::move(text));
        }
        settings.clear();
        block.clear();
    };
    const bool read = db->ForEachRow(sql, params, [&](const CAdoRowReader& row) {
        auto setting = std::make_unique<DeviceSetting>(&temp);
        if (setting->loadDevSettingFromRow(row) && !setting->getHostName().empty()) {
            settings.push_back(setting.get());
            block.push_back(std::move(setting));
        }
        // With 1200 usable rows this flushes at 500 and at 1000, and the call after the loop
        // handles the last 200. Rows that cannot be read or have no host name are not counted, and
        // reading goes on after them.
        if (block.size() >= kBlock)
            flush();
        return true;
    });
    if (!read) {
        Fail("load device setting from db error");
        return false;
    }
    flush();
    return true;
}

bool DeviceSettingServerSync::DownloadDeviceList(const std::string& request, CAdoSqlEx* db)
{
    // The text is compared as a whole, and what runs below is the constant, not the request.
    if (request != DeviceSettingSelection::DeviceNamesText()) {
        Fail("refused device name selection");
        return false;
    }
    auto rs = db->DoQuery(DeviceSettingSelection::DeviceNamesText());
    if (!rs) {
        Fail("load device setting from db error.");
        return false;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The second number of the row is unused for this type and sent as 0.
        const DeviceItemFromServer row{rs->GetFieldString("devicename"), rs->GetFieldInt("subtype"), 0};
        if (!row.name.empty())
            m_reply.push_back(LiveSettingSyncTool::generateString(&row));
    }
    return true;
}

bool DeviceSettingServerSync::DownloadDeviceSettingGroup(const std::string& user, CAdoSqlEx* db)
{
    if (user.empty()) {
        Fail("no user for the setting groups");
        return false;
    }
    std::unique_ptr<CAdoRecordSet> rs;
    std::string sql;
    // The user admin gets every group. Others get the groups with prop 1 and those they are listed
    // for, with the user name bound as a value.
    if (user == "admin") {
        sql = "SELECT id, group_name, prop FROM devicesetting_group";
        rs = db->DoQuery(sql);
    } else {
        sql = "SELECT id, group_name, prop FROM devicesetting_group WHERE prop = 1 OR id IN "
              "(SELECT group_id FROM devicesetting_group_user WHERE user_name = ?)";
        rs = db->DoQuery(sql, {user});
    }
    if (!rs) {
        Fail("load device setting Group from db error.\n" + sql);
        return false;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int prop = rs->GetFieldInt("prop");
        const DeviceSettingGroupFromServer row{rs->GetFieldString("group_name"),
                                               prop == 1 ? -1 : rs->GetFieldInt("id"), prop};
        if (!row.name.empty())
            m_reply.push_back(LiveSettingSyncTool::generateString(&row));
    }
    return true;
}

bool DeviceSettingServerSync::CheckCMDBVersion(const std::string& request, std::string& version, CAdoSqlEx* db)
{
    static const std::string prefix = "CMDBVersion:";
    // True means that the client's data is out of date. With 5 stored, "CMDBVersion:4" returns
    // true and sets version to "CMDBVersion:5", while "CMDBVersion:5" returns false.
    if (!request.starts_with(prefix) || !GetValidAdoDB(db))
        return false;
    auto rs = db->DoQuery("SELECT cmdb_ver FROM system_info");
    // A missing row and a null or empty value all count as having no version to offer, so nothing
    // is sent.
    if (!rs || rs->IsEOF() || rs->IsFieldNull("cmdb_ver") || rs->GetFieldString("cmdb_ver").empty())
        return false;
    const int server = rs->GetFieldInt("cmdb_ver");
    if (server == LiveSettingSyncTool::parseNumber(request.substr(prefix.size())))
        return false;
    version = prefix + std::to_string(server);
    return true;
}

int DeviceSettingServerSync::FillCMDBCurrentDevicesNum(int serverId, CAdoSqlEx* db)
{
    auto rs = db->DoQuery("SELECT COUNT(*) AS n FROM devicesetting WHERE cmdbserverid = ?", {serverId});
    // A failed query counts as 0 devices.
    return rs && !rs->IsEOF() ? rs->GetFieldInt("n") : 0;
}

void DeviceSettingServerSync::PrepareNetworkSettings(CAdoSqlEx* db, std::list<std::string>& out)
{
    if (!GetValidAdoDB(db))
        return;
    std::vector<LATQ_TelnetProxy> jumpBoxes;
    Netlattice::LoadFromDB(db, jumpBoxes);
    // Jump boxes are sent in any case; the flag tells generateString whether their passwords
    // belong in the text.
    for (const LATQ_TelnetProxy& r : jumpBoxes)
        out.push_back(LiveSettingSyncTool::generateString(&r, m_sendPasswords));
    std::vector<LATQ_Appliance> appliances;
    Netlattice::LoadFromDB(db, appliances);
    for (const LATQ_Appliance& r : appliances)
        out.push_back(LiveSettingSyncTool::generateString(&r));
    // Logins and enable passwords are credentials as a whole, so their tables are not even read
    // unless the matching flag was set by the request.
    if (m_sendPasswords) {
        std::vector<LATQ_TelnetInfo> logins;
        Netlattice::LoadFromDB(db, logins);
        for (const LATQ_TelnetInfo& r : logins)
            out.push_back(LiveSettingSyncTool::generateString(&r));
    }
    if (m_sendEnablePasswords) {
        std::vector<LATQ_EnablePasswd> enables;
        Netlattice::LoadFromDB(db, enables);
        for (const LATQ_EnablePasswd& r : enables)
            out.push_back(LiveSettingSyncTool::generateString(&r));
    }
    std::vector<LATQ_SnmpRoInfo> communities;
    Netlattice::LoadFromDB(db, communities);
    for (const LATQ_SnmpRoInfo& r : communities)
        out.push_back(LiveSettingSyncTool::generateString(&r));
}

void DeviceSettingServerSync::PrepareDownloadStr(const DataReceiveContext& context, std::list<std::string>& out)
{
    if (context.type == SYNC_TYPE_NETWORK_SETTINGS) {
        PrepareNetworkSettings(context.db, out);
        return;
    }
    // The server rows are placed before the collected reply, so the client gets them ahead of the
    // version line and the device rows.
    if (context.type == SYNC_TYPE_CMDB_RELATION && m_cmdbRows && GetValidAdoDB(context.db)) {
        auto rs = context.db->DoQuery("SELECT * FROM latq_cmdbserver ORDER BY id");
        if (!rs) {
            Fail("Query CMDB server table error.");
        } else {
            for (; !rs->IsEOF(); rs->MoveNext()) {
                LATQ_CMDBServer r{};
                if (!Netlattice::LoadFromRecordset(*rs, r))
                    continue;
                // The count is worked out from the device table at this moment, with one query for
                // each server, and replaces whatever the loaded record held.
                r.DeviceCount = FillCMDBCurrentDevicesNum(r.ID, context.db);
                out.push_back(LiveSettingSyncTool::generateString(&r));
            }
        }
    }
    out.insert(out.end(), m_reply.begin(), m_reply.end());
}

void DeviceSettingServerSync::EndReceive(const DataReceiveContext& context, std::list<std::string>& out, int& code,
                                         std::string& message)
{
    if (context.name == kDownloadExchange) {
        // A download reports code 0 even when something failed, and the failure reaches the client
        // through the message. For other exchanges the code is left as the caller set it.
        code = 0;
        PrepareDownloadStr(context, out);
        // A reply goes out once: nothing of it reaches a later exchange.
        m_reply.clear();
    }
    message = m_error;
}
