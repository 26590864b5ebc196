#pragma once
// The client task of device access settings (type 2) and of the shared
// network settings (12), the CMDB relation (4), the server's device list (3)
// and the user's setting groups (10). It reads settings from the network
// model and the live-access store, sends them through its serializer (owned)
// and applies what it downloads to the store and the local database.
//
// Credentials travel only with password sync on: otherwise upload lines and
// download requests carry none and ask for none.
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "outside/holdall/QXSyncTask.h"
#include "outside/holdall/RopBasicTypes.h"
#include "syncagent/DeviceItemFromServer.h"
#include "syncagent/SyncagentExport.h"

class DeviceInfo;
class DeviceSetting;
class DeviceSettingWriter;
class SyncNetworkModel;

class SYNCAGENT_EXPORT DeviceSettingSync : public QXSyncTask {
public:
    using Serializer = RopBasicTypes<DeviceSetting, std::string>;

    DeviceSettingSync(bool upload, bool autoDelete);
    ~DeviceSettingSync() override;
    DeviceSettingSync(const DeviceSettingSync&) = delete;
    DeviceSettingSync& operator=(const DeviceSettingSync&) = delete;

    void SetDownloadSql(const std::string& sql) { m_downloadSql = sql; }
    void SetDownloadDevices(const std::set<std::string>& names);
    void DoesSyncPassword(bool on) { m_syncPassword = on; }
    void DoesSyncEnablePW(bool on) { m_syncEnablePassword = on; }
    void OnlyUploadInterfaceSetting(bool on) { m_interfacesOnly = on; }
    void SetGNI(SyncNetworkModel* model) { m_model = model; }
    void AddDeviceSetting(DeviceSetting* setting);
    void AddDeviceName(const std::string& name) { m_names.insert(name); }
    void SetGroupID(int group) { m_group = group; }
    void SetObjectSerializer(std::unique_ptr<Serializer> serializer) { m_serializer = std::move(serializer); }
    Serializer* GetObjectSerializer() const { return m_serializer.get(); }

    unsigned long Upload(threadpool::PoolStateNotify* notify, bool flag) override;
    unsigned long Download(threadpool::PoolStateNotify* notify, bool flag) override;
    unsigned long UploadNetworkSettings(threadpool::PoolStateNotify* notify, bool flag);
    unsigned long DownloadNetworkSettings();
    unsigned long DownloadDeviceCMDBRelation(CAdoSqlEx* db, SyncNetworkModel* model);
    // True when the server answered; the vector grows by the rows received.
    bool GetDeviceListFromServer(std::vector<DeviceItemFromServer>& out);
    bool GetDeviceSettingGroupFromServer(std::vector<DeviceSettingGroupFromServer>& out);

    std::string GenUploadDevSettingStr(const DeviceSetting& setting) const;
    bool PrepareDownloadSQL(std::string& sql) const;
    bool UpdateLocal(const std::list<std::string>& reply, CAdoSqlEx* db);

    // The module-wide maps of server to local identifiers (jump boxes, proxy
    // servers) that the network-settings download fills.
    static int LocalJumpBoxId(int serverId);
    static int LocalProxyServerId(int serverId);

private:
    std::string RequestPrefix() const;
    void Record(DeviceSetting* setting);
    // The lines of the live-access store (jump boxes, proxy servers, logins,
    // enable passwords, communities) and how a reply's one is applied.
    static bool IsStoreLine(const std::string& line);
    void ApplyStoreLine(const std::string& line);
    // Writes a downloaded setting; stored, when given, names the devices
    // the tables hold (and gains the ones written).
    bool StoreDownloaded(DeviceSetting& downloaded, CAdoSqlEx* db, std::unordered_set<std::string>* stored,
                         DeviceSettingWriter& writer);

    std::string m_downloadSql;
    bool m_syncPassword = false;
    bool m_syncEnablePassword = true;
    bool m_interfacesOnly = false;
    SyncNetworkModel* m_model = nullptr;
    std::vector<DeviceSetting*> m_settings;     // not owned, in the order added
    std::unordered_set<const DeviceSetting*> m_settingIndex;   // the same, to find one without a search
    std::set<std::string> m_names;
    std::set<int> m_jumpBoxIds;
    std::set<int> m_proxyServerIds;
    int m_group = -1;
    std::unique_ptr<Serializer> m_serializer;
    // Settings this task loaded itself for devices the model holds none of.
    std::vector<std::unique_ptr<DeviceSetting>> m_loaded;
};
