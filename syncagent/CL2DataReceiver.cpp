#include "syncagent/CL2DataReceiver.h"

#include "outside/basekit/CAdoRecordSet.h"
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

std::string CL2DataReceiver::Selection(const std::vector<std::string>& names)
{
    if (names.empty())
        return kAll;
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ",") + DeviceSettingSelection::Quote(n);
    return kAll + kNamed + list + ")";
}

std::unique_ptr<SwitchInfo> CL2DataReceiver::CreateSwitchObject(CAdoSqlEx* db, const CAdoRecordSet& rs)
{
    auto sw = std::make_unique<SwitchInfo>(GetFieldValueString(rs, "devicename"), false);
    if (!FillSwitchInfoField(rs, sw.get())) {
        Fail(m_lastError);
        return nullptr;
    }
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    access->LoadSwitchPort(sw.get(), nullptr, db);
    access->LoadSwitchVlan(sw.get(), nullptr, db);
    return sw;
}

bool CL2DataReceiver::Upload(const std::string& data, int, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    SwitchInfo uploaded;
    if (!uploaded.Read(data)) {
        Fail("refused switch text: " + QXLastError::GetQXError()->GetStr());
        return false;
    }
    auto rs = db->DoQuery("SELECT * FROM l2switchinfo WHERE devicename = ?", {uploaded.name});
    if (!rs) {
        Fail("upload switch info into server db error.");
        return false;
    }
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    if (!rs->IsEOF()) {
        std::unique_ptr<SwitchInfo> stored = CreateSwitchObject(db, *rs);
        if (!stored)
            return false;
        stored->mergeSwitch(&uploaded, false, true);
        stored->clearFlags();
        return access->UpdateSwitchInfo(stored.get(), false, db) > 0;
    }
    return access->InsertSwitchInfo(&uploaded, db) > 0;
}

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
    for (; !rs->IsEOF(); rs->MoveNext()) {
        std::unique_ptr<SwitchInfo> sw = CreateSwitchObject(db, *rs);
        std::string text;
        if (!sw || !sw->Write(text)) {
            if (sw)
                Fail("switch \"" + sw->name + "\": " + QXLastError::GetQXError()->GetStr());
            m_reply.clear();
            return false;
        }
        m_reply.push_back(text);
    }
    return true;
}
