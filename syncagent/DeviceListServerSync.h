#pragma once
// The server receiver of device groups (type 5) and switch groups (6): one
// row per list in devicegroup or switchgroup (name, size, description, the
// list's text). Uploads merge into or replace the stored list; downloads
// answer summaries, members or list texts, only the last request before
// EndReceive being answered.
#include <list>
#include <memory>
#include <string>

#include "syncagent/ServerReplyReceiver.h"
#include "syncagent/SyncagentExport.h"

namespace netmodel {
class DeviceList;
}

class SYNCAGENT_EXPORT DeviceListServerSync : public ServerReplyReceiver {
public:
    DeviceListServerSync();
    DeviceListServerSync(const DeviceListServerSync&) = default;
    DeviceListServerSync& operator=(const DeviceListServerSync&) = default;
    ~DeviceListServerSync() override;

    bool IsKindOf(int type) const override { return type == 5 || type == 6; }
    std::unique_ptr<IDataReceiver> Create() const override;
    bool Upload(const std::string& data, int type, CAdoSqlEx* db) override;
    bool Download(const std::string& request, int type, CAdoSqlEx* db) override;

    // Helpers for the host.
    std::string GetDeviceListInfo(int type, const std::string& name, CAdoSqlEx* db);
    std::string GetDeviceListSummery(int type, CAdoSqlEx* db);
    bool GetDeviceGroupInfo(int type, CAdoSqlEx* db, const std::string& name, std::string& description,
                            std::string& members, int& color, bool& useColor, bool& systemCreated);
    bool SetDeviceGroupInfo(int type, CAdoSqlEx* db, const std::string& name, const std::string& description,
                            const std::string& members, int color, bool useColor, bool systemCreated);

    bool LoadDeviceList(const std::string& name, int type, CAdoSqlEx* db, netmodel::DeviceList& out);
    bool SaveDeviceList(netmodel::DeviceList& list, int type, CAdoSqlEx* db);
    bool LoadDeviceListSummery(int type, CAdoSqlEx* db, std::list<std::string>& rows);
    bool DownloadSummary(int type, CAdoSqlEx* db);

    const std::string& GetErrorText() const { return m_error; }
};
