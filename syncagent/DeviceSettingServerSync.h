#pragma once
// The server receiver of device access settings (types 2, 8, 9), device
// names (3), the CMDB relation (4), setting groups (10) and network settings
// (12). Uploads are written into the server database, each string in its own
// transaction; downloads collect reply strings for EndReceive.
//
// Credentials go out only when the request asked for them ("SyncPW:",
// "SyncEnPW:" before the request). The setting groups are those of the
// exchange's session user, whatever name the request carries.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "outside/holdall/UploadAndDownloadController.h"
#include "syncagent/SyncagentExport.h"

class DeviceSettingWriter;

class SYNCAGENT_EXPORT DeviceSettingServerSync : public UploadAndDownloadController {
public:
    DeviceSettingServerSync();
    DeviceSettingServerSync(const DeviceSettingServerSync&) = default;
    DeviceSettingServerSync& operator=(const DeviceSettingServerSync&) = default;
    ~DeviceSettingServerSync() override;

    bool IsKindOf(int type) const override;
    void EndReceive(const DataReceiveContext& context, std::list<std::string>& out, int& code,
                    std::string& message) override;
    std::unique_ptr<IDataReceiver> Create() const override;
    // Its uploads write only the server database.
    bool MayReplay() const override { return true; }
    // For an upload of settings: asks at once which of its devices the
    // server holds.
    void BeginStrings(const std::list<std::string>& strings, const DataReceiveContext& context) override;
    bool Upload(const std::string& data, int type, CAdoSqlEx* db) override;
    bool Download(const std::string& request, int type, CAdoSqlEx* db) override;

    int GetCurrentGroup() const { return m_currentGroup; }
    const std::string& GetErrorText() const { return m_error; }

    bool _Upload0(const std::string& text, int type, CAdoSqlEx* db);
    bool DealUploadNetworkSettings(const std::string& line, bool withCredentials, CAdoSqlEx* db);
    bool DownloadDeviceList(const std::string& request, CAdoSqlEx* db);
    bool DownloadDeviceSettingGroup(const std::string& user, CAdoSqlEx* db);
    bool CheckCMDBVersion(const std::string& request, std::string& version, CAdoSqlEx* db);
    int FillCMDBCurrentDevicesNum(int serverId, CAdoSqlEx* db);
    void PrepareDownloadStr(const DataReceiveContext& context, std::list<std::string>& out);
    void PrepareNetworkSettings(CAdoSqlEx* db, std::list<std::string>& out);

private:
    bool DownloadSettings(const std::string& request, CAdoSqlEx* db);
    void Fail(const std::string& text);

    std::list<std::string> m_reply;
    std::string m_error;
    int m_currentGroup = -1;
    bool m_cmdbRows = true;
    // What the last download request asked to receive.
    bool m_sendPasswords = false;
    bool m_sendEnablePasswords = false;
    std::map<int, int> m_jumpBoxIds;
    std::map<int, int> m_proxyServerIds;
    // The devices of the exchange asked about ahead, and whether the server
    // holds each (or it was written since).
    std::unordered_map<std::string, bool> m_known;
    // The row writers of the exchange's writes.
    std::shared_ptr<DeviceSettingWriter> m_writer;
};
