/*
 * Exchanges switches with the server database as transfer texts. An upload reads one text and
 * either inserts the switch or merges it into the stored one. A download turns a selection made by
 * Selection into rows, loads their ports and VLANs, and puts one text per switch into the reply.
 * Both stop at the first failure, so a switch that could not be read whole is neither written back
 * nor sent.
 */
#include "syncagent/CL2DataReceiver.h"

#include <optional>

#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoRowReader.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXLastError.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "syncagent/DeviceSettingSelection.h"
#include "syncagent/SyncLog.h"

namespace {

const std::string kAll = "SELECT * FROM l2switchinfo";
const std::string kNamed = " WHERE devicename IN (";

} // namespace

CL2DataReceiver::CL2DataReceiver() = default;
CL2DataReceiver::~CL2DataReceiver() = default;

std::unique_ptr<IDataReceiver> CL2DataReceiver::Create() const { return std::make_unique<CL2DataReceiver>(); }

void CL2DataReceiver::Fail(const std::string& text)
{
    m_error = text;
    SyncInfo(text);
}

// No names means the whole table. Otherwise the quoted names are joined by commas inside the IN
// list. Download recognises just these two forms, so a change here has to be made there too.
std::string CL2DataReceiver::Selection(const std::vector<std::string>& names)
{
    if (names.empty())
        return kAll;
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ",") + DeviceSettingSelection::Quote(n);
    return kAll + kNamed + list + ")";
}

// The uploaded text is read before the database is queried, so a bad one costs no query. The name
// in the text decides between insert and merge.
bool CL2DataReceiver::Upload(const std::string& data, int, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    SwitchInfo uploaded;
    if (!uploaded.Read(data)) {
        Fail("refused switch text: " + QXLastError::GetQXError()->GetStr());
        return false;
    }
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    std::unique_ptr<SwitchInfo> stored;
    bool filled = false;
    const bool walked = db->ForEachRow("SELECT * FROM l2switchinfo WHERE devicename = ?", {uploaded.name},
                                       [&](const CAdoRowReader& row) {
        stored = std::make_unique<SwitchInfo>(GetFieldValueString(row, "devicename"), false);
        filled = FillSwitchInfoField(row, stored.get());
        return false;   // the first row only
    });
    // The callback ends the walk itself by returning false, so a false result counts as a failure
    // only when no row arrived.
    if (!walked && !stored) {
        Fail("upload switch info into server db error.");
        return false;
    }
    // The host undoes a failed string of a guarded exchange whole.
    std::optional<CL2InfoAccess::CoveredWrites> covered;
    // Lives until the method returns, so it spans the insert as well as the update.
    if (CurrentContext().guarded)
        covered.emplace(access, db);
    if (stored) {
        if (!filled) {
            Fail(m_lastError);
            return false;
        }
        // A stored switch whose ports or VLANs do not read is not merged
        // over: its rows would be written back without them.
        if (!access->LoadSwitchPort(stored.get(), nullptr, db) || !access->LoadSwitchVlan(stored.get(), nullptr, db)) {
            Fail("upload switch info into server db error.");
            return false;
        }
        // The merge works on the stored switch with its ports and VLANs already loaded. Its change
        // marks are then cleared before the switch is written.
        stored->mergeSwitch(&uploaded, false, true);
        stored->clearFlags();
        return access->UpdateSwitchInfo(stored.get(), false, db) > 0;
    }
    return access->InsertSwitchInfo(&uploaded, db) > 0;
}

// The request text is compared and taken apart but not run. The statement is built anew with a
// placeholder for each name, and the names are passed as parameters.
bool CL2DataReceiver::Download(const std::string& request, int, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    std::vector<std::string> names;
    std::string sql;
    std::vector<CAdoValue> params;
    if (request == kAll) {
        sql = kAll;
    } else if (request.starts_with(kAll + kNamed) &&
               DeviceSettingSelection::ReadNames(request, kAll.size() + kNamed.size(), names)) {
        sql = kAll + " WHERE devicename IN (" + DeviceSettingSelection::Placeholders(names.size()) + ")";
        params.assign(names.begin(), names.end());
    } else {
        Fail("refused switch selection");
        return false;
    }
    auto rs = db->DoGuardedQuery(sql, {"l2switchinfo"}, params);
    if (!rs) {
        Fail("download switch info from server db error.");
        return false;
    }
    // Every switch of the selection, then their ports and VLANs: for every
    // switch, each member table is read once whole.
    std::vector<std::unique_ptr<SwitchInfo>> switches;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto sw = std::make_unique<SwitchInfo>(GetFieldValueString(*rs, "devicename"), false);
        if (!FillSwitchInfoField(*rs, sw.get())) {
            Fail(m_lastError);
            return false;
        }
        switches.push_back(std::move(sw));
    }
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    bool members = true;
    // Without names the members of the whole selection are loaded in one call. With names they are
    // loaded switch by switch, and after the first failure the remaining loads are skipped.
    if (names.empty()) {
        std::vector<SwitchInfo*> all;
        all.reserve(switches.size());
        for (const auto& sw : switches)
            all.push_back(sw.get());
        members = access->LoadAllMembers(all, db) != 0;
    } else {
        for (const auto& sw : switches)
            members = members && access->LoadSwitchPort(sw.get(), nullptr, db) &&
                      access->LoadSwitchVlan(sw.get(), nullptr, db);
    }
    // Switches without the ports and VLANs the server holds are not sent.
    if (!members) {
        Fail("download switch info from server db error.");
        return false;
    }
    for (const auto& sw : switches) {
        std::string text;
        if (!sw->Write(text)) {
            Fail("switch \"" + sw->name + "\": " + QXLastError::GetQXError()->GetStr());
            // Texts of earlier switches may already be in the reply. They are dropped, so that a
            // failed download does not pass for a smaller selection.
            m_reply.clear();
            return false;
        }
        m_reply.push_back(std::move(text));
    }
    return true;
}
