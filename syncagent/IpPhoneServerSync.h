#pragma once
// The server receiver of IP phones (type 11): stores uploaded phones and
// answers a phone by name.
#include <list>
#include <memory>
#include <string>

#include "syncagent/ServerReplyReceiver.h"
#include "syncagent/SyncagentExport.h"

class SYNCAGENT_EXPORT IpPhoneServerSync : public ServerReplyReceiver {
public:
    IpPhoneServerSync();
    IpPhoneServerSync(const IpPhoneServerSync&) = default;
    IpPhoneServerSync& operator=(const IpPhoneServerSync&) = default;
    ~IpPhoneServerSync() override;

    bool IsKindOf(int type) const override { return type == 11; }
    std::unique_ptr<IDataReceiver> Create() const override;
    bool Upload(const std::string& data, int type, CAdoSqlEx* db) override;
    bool Download(const std::string& request, int type, CAdoSqlEx* db) override;
};
