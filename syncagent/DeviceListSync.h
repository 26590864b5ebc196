#pragma once
// The client task of device groups (type 5) and switch groups (6): uploads
// the lists it is given (not owned) and downloads named lists into the
// document manager (not owned), merging into lists of the same name.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "outside/holdall/QXSyncTask.h"
#include "outside/holdall/RopBasicTypes.h"
#include "syncagent/DeviceItemFromServer.h"
#include "syncagent/SyncagentExport.h"

namespace netmodel {
class DeviceList;
class DeviceListManage;
}

struct DeviceListItemFromServer {
    std::string name;
    int size = 0;
    std::string description;
};

class SYNCAGENT_EXPORT DeviceListSync : public QXSyncTask {
public:
    using Serializer = RopBasicTypes<netmodel::DeviceList, std::string>;

    DeviceListSync(bool upload, bool autoDelete);
    ~DeviceListSync() override;
    DeviceListSync(const DeviceListSync&) = delete;
    DeviceListSync& operator=(const DeviceListSync&) = delete;

    void AddUploadDeviceList(netmodel::DeviceList* list);
    void AddDownloadDeviceList(std::string name) { m_downloadNames += name + ","; }
    void Clear();
    void SetIsMerge(bool merge) { m_merge = merge; }
    void SetType(int type) { m_type = type; }
    void SetDeviceListManager(netmodel::DeviceListManage* manager) { m_manager = manager; }
    void SetObjectSerializer(std::unique_ptr<Serializer> serializer) { m_serializer = std::move(serializer); }
    CAdoSqlEx* GetLocalAdoDB() const;

    unsigned long Upload(threadpool::PoolStateNotify* notify, bool flag) override;
    unsigned long Download(threadpool::PoolStateNotify* notify, bool flag) override;
    // True when the server answered.
    bool GetDeviceGroupList(int type, std::vector<DeviceListItemFromServer>& out);
    bool GetDeviceInDeviceGroup(int type, const std::string& name, std::vector<DeviceItemFromServer>& out);

private:
    std::vector<netmodel::DeviceList*> m_upload;
    int m_type = 0;
    bool m_merge = false;
    std::string m_downloadNames;
    netmodel::DeviceListManage* m_manager = nullptr;
    std::unique_ptr<Serializer> m_serializer;
};
