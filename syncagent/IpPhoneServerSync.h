#pragma once
// The server receiver of IP phones (type 11): stores uploaded phones and
// answers a phone by name.
#include <list>
#include <memory>
#include <string>

#include "outside/holdall/UploadAndDownloadController.h"
#include "syncagent/SyncagentExport.h"

class SYNCAGENT_EXPORT IpPhoneServerSync : public UploadAndDownloadController {
public:
    IpPhoneServerSync();
    IpPhoneServerSync(const IpPhoneServerSync&) = default;
    IpPhoneServerSync& operator=(const IpPhoneServerSync&) = default;
    ~IpPhoneServerSync() override;

    bool IsKindOf(int type) const override { return type == 11; }
    void EndReceive(const DataReceiveContext& context, std::list<std::string>& out, int& code,
                    std::string& message) override;
    std::unique_ptr<IDataReceiver> Create() const override;
    bool Upload(const std::string& data, int type, CAdoSqlEx* db) override;
    bool Download(const std::string& request, int type, CAdoSqlEx* db) override;

private:
    std::list<std::string> m_reply;
    std::string m_error;
};
