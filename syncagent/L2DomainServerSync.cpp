/*
 * Picks the table step by the string's prefix and leaves the database work to L2DomainTransfer and
 * COneIPAccess. An upload carries one table's string per call. A download is a summary, a device
 * query or a comma-separated list of LAN names, and the answers gather in m_reply, which Download
 * empties first.
 */
#include "syncagent/L2DomainServerSync.h"

#include <map>
#include <set>

#include "outside/basekit/StlHelper.h"
#include "outside/switchmodel/LanAccess.h"
#include "syncagent/L2DomainTransfer.h"
#include "syncagent/SyncLog.h"

L2DomainServerSync::L2DomainServerSync() = default;
L2DomainServerSync::~L2DomainServerSync() = default;

std::unique_ptr<IDataReceiver> L2DomainServerSync::Create() const { return std::make_unique<L2DomainServerSync>(); }

bool L2DomainServerSync::Upload(const std::string& data, int, CAdoSqlEx* db)
{
    if (data.empty())
        return false;
    if (data.starts_with(":L2Lan"))
        return L2DomainTransfer::ImportLan(db, data);
    // True selects the per-record import: the rows are added inside one savepoint, and one that
    // fails takes the whole string back.
    if (data.starts_with(":OneIpTable"))
        return L2DomainTransfer::ImportOneIp(db, data, true);
    if (data.starts_with(":L2Conn"))
        return L2DomainTransfer::ImportConn(db, data);
    return true;
}

bool L2DomainServerSync::DownloadSummary(int, CAdoSqlEx* db)
{
    std::map<std::string, int> lans;
    if (!COneIPAccess::Instance()->GetLanSummary(db, lans)) {
        SyncInfo("load lanswitch table record from db error");
        return false;
    }
    // A row is name, comma, count, such as "LAB,12"; L2DomainSync::GetVLanList splits it at the
    // comma.
    for (const auto& [lan, count] : lans)
        m_reply.push_back(lan + "," + std::to_string(count));
    return true;
}

bool L2DomainServerSync::DownloadL2DomainInfo(int, const std::string& lan, CAdoSqlEx* db)
{
    std::set<std::string> names;
    if (!COneIPAccess::Instance()->GetLanDevice(db, lan, names))
        return false;
    m_reply.assign(names.begin(), names.end());
    return true;
}

bool L2DomainServerSync::Download(const std::string& request, int type, CAdoSqlEx* db)
{
    m_reply.clear();
    m_error.clear();
    if (request == ":Summary")
        return DownloadSummary(type, db);
    // The name follows the 10 characters of ":IncDevice" with no separator, so ":IncDeviceLAB"
    // asks for LAB.
    if (request.starts_with(":IncDevice"))
        return DownloadL2DomainInfo(type, request.substr(10), db);
    for (const std::string& lan : StlHelper::splitString(request, ",")) {
        std::string text;
        if (L2DomainTransfer::ExportLan(lan, db, text))
            m_reply.push_back(text);
        // Cleared so that one table's string cannot go out again as the next one's when an export
        // leaves text unwritten.
        text.clear();
        if (L2DomainTransfer::ExportOneIp(lan, db, text))
            m_reply.push_back(text);
        text.clear();
        if (L2DomainTransfer::ExportConn(lan, db, text))
            m_reply.push_back(text);
    }
    return true;
}
