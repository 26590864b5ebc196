#pragma once
// The server receiver of layer-2 domains (type 7): imports ":L2Lan",
// ":OneIpTable" and ":L2Conn" strings, and answers summaries, the devices of
// a LAN, or the three tables of named LANs.
#include <list>
#include <memory>
#include <string>

#include "syncagent/ServerReplyReceiver.h"
#include "syncagent/SyncagentExport.h"

class SYNCAGENT_EXPORT L2DomainServerSync : public ServerReplyReceiver {
public:
    L2DomainServerSync();
    L2DomainServerSync(const L2DomainServerSync&) = default;
    L2DomainServerSync& operator=(const L2DomainServerSync&) = default;
    ~L2DomainServerSync() override;

    bool IsKindOf(int type) const override { return type == 7; }
    std::unique_ptr<IDataReceiver> Create() const override;
    bool Upload(const std::string& data, int type, CAdoSqlEx* db) override;
    bool Download(const std::string& request, int type, CAdoSqlEx* db) override;

protected:
    bool DownloadSummary(int type, CAdoSqlEx* db);
    bool DownloadL2DomainInfo(int type, const std::string& lan, CAdoSqlEx* db);
};
