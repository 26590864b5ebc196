/*
 * Exchanges the layer-2 tables of the LANs in m_lans between the local database and the server.
 * Upload has PrepareUpload build the strings from the database and then sends them; Download asks
 * for the LANs by name and routes each reply string to its import by prefix. GetVLanList and
 * GetVLanInfo only query the server and leave the local database alone. The serializer must be set
 * before an exchange.
 */
#include "syncagent/L2DomainSync.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/StlHelper.h"
#include "syncagent/L2DomainTransfer.h"
#include "syncagent/LiveSettingSyncTool.h"
#include "syncagent/SyncLog.h"
#include "syncagent/SyncTypes.h"

L2DomainSync::L2DomainSync(bool upload, bool autoDelete) : QXSyncTask(autoDelete) { m_isUpload = upload; }
L2DomainSync::~L2DomainSync() = default;

CAdoSqlEx* L2DomainSync::GetLocalAdoDB() const
{
    // A database set on the task wins even if it proves invalid; the baseline's is used only when
    // none was set.
    if (m_localDB)
        return GetValidAdoDB(m_localDB);
    QXBaselineInfo* info = GetCurrBaselineInfo();
    return info ? GetValidAdoDB(info->GetAdoDB()) : nullptr;
}

bool L2DomainSync::PrepareUpload(CAdoSqlEx* db, std::list<std::string>& main, std::list<std::string>& extra) const
{
    if (!db)
        return false;
    for (const std::string& lan : m_lans) {
        std::string text;
        if (L2DomainTransfer::ExportLan(lan, db, text))
            main.push_back(text);
        // Table 0 is the one-IP table, table 1 the connections. A table that fits in one batch
        // joins main, a larger one goes entirely to extra: 150 one-IP rows give one string for
        // main, while 450 give three (200, 200, 50) for extra.
        for (int table = 0; table < 2; ++table) {
            std::list<std::string> strings;
            if (table == 0)
                L2DomainTransfer::ExportOneIpBatches(lan, db, strings);
            else
                L2DomainTransfer::ExportConnBatches(lan, db, strings);
            (strings.size() == 1 ? main : extra).splice((strings.size() == 1 ? main : extra).end(), strings);
        }
    }
    return true;
}

unsigned long L2DomainSync::Upload(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFailure;
    m_serializer->SetDataType(SYNC_TYPE_L2_DOMAIN);
    std::list<std::string> main, extra;
    if (!PrepareUpload(GetLocalAdoDB(), main, extra))
        return kFailure;
    if (!m_lans.empty())
        SyncInfo("Begin Upload lan " + *m_lans.begin());
    // If the main exchange fails, the extra strings are not tried.
    if (!m_serializer->Send(main))
        return kFailure;
    bool all = true;
    // SendOne stands left of && so that the remaining strings still go out after one has failed.
    for (const std::string& s : extra)
        all = m_serializer->SendOne(s) && all;
    if (!m_lans.empty())
        SyncInfo("End Upload lan " + *m_lans.begin());
    return all ? kSuccess : kFailure;
}

std::string L2DomainSync::DownloadRequest() const
{
    std::string request;
    // LANs A and B give "A,B", the form the server receiver splits; the set keeps the names sorted
    // and free of duplicates.
    for (const std::string& lan : m_lans)
        request += (request.empty() ? "" : ",") + lan;
    return request;
}

unsigned long L2DomainSync::Download(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFailure;
    m_serializer->SetDataType(SYNC_TYPE_L2_DOMAIN);
    SyncInfo("Begin Download lan");
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, DownloadRequest()))
        return kFailure;
    SyncInfo("End Download lan");
    CAdoSqlEx* db = GetLocalAdoDB();
    if (!db)
        return kFailure;
    bool all = true;
    // A failed import marks the result, but the strings after it are still imported. A string with
    // none of the three prefixes is skipped.
    for (const std::string& s : reply) {
        if (s.starts_with(":L2Conn"))
            all = L2DomainTransfer::ImportConn(db, s) && all;
        else if (s.starts_with(":L2Lan"))
            all = L2DomainTransfer::ImportLan(db, s) && all;
        else if (s.starts_with(":OneIpTable"))
            all = L2DomainTransfer::ImportOneIp(db, s, false) && all;
    }
    return all ? kSuccess : kFailure;
}

bool L2DomainSync::GetVLanList(std::vector<L2DomainItemFromServer>& out)
{
    if (!m_serializer)
        return false;
    m_serializer->SetDataType(SYNC_TYPE_L2_DOMAIN);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, ":Summary"))
        return false;
    for (const std::string& row : reply) {
        // "LAB,12" gives the item LAB with count 12. A row without a name or a second part is
        // passed over, and out keeps what it already held.
        const std::vector<std::string> parts = StlHelper::splitString(row, ",");
        if (parts.size() >= 2 && !parts[0].empty())
            out.push_back({parts[0], LiveSettingSyncTool::parseNumber(parts[1])});
    }
    return true;
}

bool L2DomainSync::GetVLanInfo(const std::string& lan, std::vector<std::string>& out)
{
    if (!m_serializer)
        return false;
    m_serializer->SetDataType(SYNC_TYPE_L2_DOMAIN);
    std::list<std::string> reply;
    // Emptied before the exchange, so a failed fetch does not leave an earlier LAN's devices in
    // out.
    out.clear();
    if (!m_serializer->Fetch(reply, ":IncDevice" + lan))
        return false;
    out.assign(reply.begin(), reply.end());
    return true;
}
