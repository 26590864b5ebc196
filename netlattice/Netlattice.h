#pragma once
// The network object store: the router records (table 201 of database 2) and
// the system tables of access data over the table database, a host-name
// index over the records, and the workspace's network model. One per process
// (Instance/Release); it owns itself, and Release frees it.
//
// Row pointers that operations return point into the table database's
// rows: they stay valid until rows of that table are inserted, deleted or
// reloaded, and callers never free them.
//
// Settings, read once at construction from "Rtdb.ini" (system configuration
// folder):
//   [LATQ.Router]   RouterAAA (false)
//   [LATQ.Defaults] SnmpReadCommunity ("public"), SnmpWriteCommunity
//                   ("private"), SampleEnablePassword ("plovar")
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "netlattice/NetlatticeExport.h"
#include "netlattice/NetlatticeRecords.h"
#include "outside/workerpool/PoolStateNotify.h"
#include "outside/tablestore/CRtdbManager.h"

class ConfDeviceInfo;
class GlobalNetworkInfo;

class NETLATTICE_EXPORT Netlattice : public CRtdbManager {
public:
    static constexpr unsigned kDatabase = 2;
    static constexpr unsigned kRouterTable = 201;

    // --- life cycle ---
    static Netlattice* Instance();
    static void Release();
    void Close();
    Netlattice(const Netlattice& other);
    Netlattice& operator=(const Netlattice& other);
    ~Netlattice() override;

    // --- the table database ---
    CRtdbManager* GetDBManager() { return this; }
    CRtDataBase* GetNetlatticeDB() { return &m_db; }
    bool FindTable(unsigned id, CRtDataBase& db, CRtTable& table);
    bool LoadSomeData(unsigned db, unsigned table, const char* file, bool append, char separator);
    bool LoadTableData(unsigned db, unsigned table, const char* file);
    bool IsSysInfoModified();
    bool IsProjectModified();

    bool IsRouterAAA() const { return m_routerAAA; }
    bool IsConfigChanged() const { return m_configChanged; }
    GlobalNetworkInfo* GetGlobalNetworkInfo() const { return m_gni; }
    // The model the store reads from now on (not owned; null for none).
    void SetGlobalNetworkInfo(GlobalNetworkInfo* model) { m_gni = model; }

    // --- router records ---
    LATQ_Router* FindRouter(const char* hostname, bool useIndex);
    LATQ_Router* FindL2Switch(const char* hostname);
    std::vector<LATQ_Router*> getAllRouterInfos();
    std::vector<LATQ_Router*> getAllSwitchInfos();
    void CleanContent();
    void ReloadNetlattice();

    // --- adding and removing records ---
    LATQ_Router* AddGniDevices(const char* hostname, const char* fileName, int type);
    void AddDeviceInfos(const std::vector<ConfDeviceInfo*>& devices);
    void DelDeviceInfos(const std::vector<std::string>& hostnames);

    // --- per-host fields (the int device type is ignored) ---
    std::string GetDeviceManageIP(const char* hostname, int type = 0);
    void SetRouterManageIP(const char* hostname, const char* address);
    std::string GetDeviceModel(const char* hostname, int type = 0);
    bool GetTelnetInfo(const char* hostname, int type, std::string& user, std::string& password,
                       std::string& enablePassword);
    bool SetTelnetInfo(const char* hostname, int type, const char* user, const char* password,
                       const char* enablePassword);
    bool GetSnmpCommunityString(const char* hostname, int type, std::string& ro, std::string& rw);
    bool SetSnmpCommunityString(const char* hostname, int type, const char* ro, const char* rw);
    bool GetPromptString(const char* hostname, int type, std::string& privilegePrompt,
                         std::string& nonPrivilegePrompt);
    bool SetPromptString(const char* hostname, int type, const char* privilegePrompt,
                         const char* nonPrivilegePrompt);
    bool SetDeviceKeyword(const char* hostname, const char* keyword);
    std::string GetDeviceKeyword(const char* hostname);
    bool isLiveAccessable(const char* hostname);
    void setLiveAccessable(const char* hostname, bool accessible);
    std::vector<LATQ_Router*> GetLiveUnaccessableDevices();
    void SetDeviceModified(const char* hostname);
    std::string GetMgrIp(const char* hostname);
    std::string getSnmpRo(const char* hostname);
    int RetrieveManageIPFromFileName(bool force);

    // --- appliances, telnet proxies, jump boxes ---
    SYSTEM_TelnetProxy* FindTelnetProxyByID(int id);
    SYSTEM_Appliance* FindApplianceByID(int id);
    SYSTEM_TelnetProxy* GetTelnetProxy(const char* hostname, int type = 0);
    SYSTEM_Appliance* GetDeviceAppliance(const char* address);
    int GetAllAppliances(std::vector<SYSTEM_Appliance*>& out);
    SYSTEM_Appliance* GetHomeAppliance();
    void SetHomeAppliance(const char* user, int number);
    int GetAllJumpbox(std::vector<SYSTEM_TelnetProxy*>& out);

    // --- possible access data ---
    bool AddPossibleTelnetInfo(int group, const char* name, const char* user, const char* password);
    int GetPossibleTelnetInfo(int group, std::vector<SYSTEM_TelnetInfo>& out, bool addUnknown);
    int GetPossibleEnablePasswd(std::vector<SYSTEM_EnablePasswd>& out);
    int GetPossibleSnmpInfo(std::vector<std::string>& ro, std::vector<std::string>& rw, bool addDefault);

    // --- user accounts ---
    bool Login(const char* user, const char* password);
    void Logout();
    SYSTEM_Account* FindUser(const char* user);
    bool AddUser(const char* user, const char* password);
    // The text as it goes into an account row (cut to outSize - 1). The table
    // database enciphers it in its store file.
    static void EncryptPassword(const char* in, char* out, std::size_t outSize);

    // --- interface attributes of the network model ---
    void SetInterfaceStatus(const char* host, const char* name, int status);
    void SetInterfaceMIBIndex(const char* host, const char* name, int index);
    void SetInterfaceBandwidth(const char* host, const char* name, int bandwidth);
    int GetInterfaceStatus(const char* host, const char* name);
    int GetInterfaceMIBIndex(const char* host, const char* name);
    int GetInterfaceBandwidth(const char* host, const char* name);
    int GetRouterUpInterface(const char* host, std::vector<std::string>& names, std::vector<std::string>& addresses,
                             std::vector<std::string>& masks);
    void SetDefaultBandwidth(bool force);

    // --- device-info files ---
    // The record's file: baseline folder + device-info folder + FileName +
    // ".devInfo"; empty without a workspace or for a name that would leave
    // the folder.
    std::string GetDeviceInfoFilePath(const LATQ_Router& record) const;
    void SaveDeviceInfo(LATQ_Router* record);
    void SaveDeviceInfo(const char* hostname);
    void SaveDeviceInfo();
    bool Save();
    bool LoadDeviceInfo(LATQ_Router* record, bool force);
    void LoadDeviceInfo(bool force, threadpool::PoolStateNotify* notify);

    // --- CSV exports ---
    void ExportL3DeviceInfo(const char* path, bool blankCredentials);
    void ExportL2DeviceInfo(const char* path, bool blankCredentials);
    // A null record writes the header line, any other one row.
    static void ExportL3DeviceInfo(std::ostream& out, const LATQ_Router* record, bool blankCredentials);
    static void ExportL2DeviceInfo(std::ostream& out, const LATQ_Router* record, bool blankCredentials);

    // --- sample configuration ---
    bool AddRouter(const char* hostname, const char* fileName, int type, const std::vector<std::string>& names,
                   const std::vector<std::string>& addresses, const std::vector<std::string>& masks);

    // --- configuration deltas ---
    bool IsConfigModified();
    bool SaveProjectConfigDelta();
    bool CleanProjectConfigDelta();
    int GetAllModifiedRoutersInfo(std::vector<std::string>& names, std::vector<int>& codesA, std::vector<int>& codesB);

    // --- device specifications and identifiers ---
    std::string GetCmdRegExpression(const char* key, const char* command);
    std::string GetCmdSampleOutputFile(const char* key, const char* command);
    SYSTEM_DeviceSpec* GetDeviceSpec(int typeKey);
    SYSTEM_DeviceSpec* GetDeviceSpec(const char* vendor, const char* model);
    SYSTEM_DeviceSpec* GetDeviceSpec(const char* hostname, int typeKey);
    std::string GetDeviceCpuOID(const char* hostname, int typeKey);
    std::string GetDeviceMemoryOID(const char* hostname, int typeKey);
    std::string GetDeviceShowRunCmd(const char* hostname, int typeKey);
    std::string GetVendorOID(const char* vendor);
    std::string GetModelOID(const char* model);
    bool GetModelInfoByOID(const char* sysObjectID, std::string& vendor, std::string& model);

    // --- masks and addresses ---
    static int GetLengthOfMask(uint32_t mask);
    static int GetLengthOfMask(const char* mask);
    uint32_t GetMaskByLength(int length) const;
    static std::string GetMask(int length);
    // All ones for a text that is no dotted address.
    static uint32_t IpStr2Int(const char* text);
    static bool CompareIpMask(const char* a, const char* b, const char* mask);
    static std::string GetSimpleInterfaceName(const char* fullName);
    static std::string GetFullInterfaceName(const char* shortName);

    // --- configuration files of a device ---
    std::string GetConfigFilePath(const char* hostname, int type = 0);
    std::string GetOriginalConfigFilePath(const char* hostname, int type = 0);
    std::string GetLiveConfigFilePath(const char* hostname, int type, const char* name);
    std::string GetOriginalConfigFileName(const char* hostname);
    std::string GetConfigFileName(const char* hostname);
    std::string GetConfigFolderPath(int type);

    // --- documents ---
    bool GetDocumentsList(std::vector<std::string>& names, bool shared);
    bool AddDocument(const std::string& sourcePath, const std::string& name, bool shared);
    bool DeleteDocument(const std::string& name, bool shared);
    bool DocumentExist(const std::string& name, bool shared);
    // Executable files are never opened.
    bool OpenDocument(const std::string& name, bool shared);
    // The program that hands documents to the desktop (tests give their own).
    void SetDocumentOpener(const std::string& program) { m_documentOpener = program; }

    static Netlattice* m_pNetlattice;

private:
    Netlattice();
    static bool Initialize(Netlattice* store);
    static int GetRtTableRecordCount(CRtTable* table);
    static char* GetRtTableDataAddress(CRtTable* table);
    void BuildLATIndex();
    void ClearLATIndex();
    LATQ_Router* ScanRouter(const char* hostname);
    void SetInterfaceInfo(const char* hostname, const std::string& line, bool portLine, bool force);
    void FillNewRouter(LATQ_Router& row, const char* hostname, const char* fileName, int type) const;
    std::string DocumentPath(const std::string& name, bool shared) const;

    CRtDataBase m_db;
    CRtTable m_routers;
    CRtTable m_spare;
    CRtTable m_appliances;
    CRtTable m_proxies;
    CRtTable m_vendorOids;
    CRtTable m_modelOids;
    CRtTable m_deviceSpecs;
    bool m_configChanged = false;
    bool m_routerAAA = false;
    GlobalNetworkInfo* m_gni = nullptr;
    std::map<std::string, int> m_index;   // host name (exact) -> record ID

    std::string m_defaultReadCommunity;
    std::string m_defaultWriteCommunity;
    std::string m_sampleEnablePassword;
    std::string m_documentOpener = "xdg-open";
};

// Renames every file of folder ending in oldExt to end in newExt instead,
// replacing files of that name.
NETLATTICE_EXPORT void ReplaceExtName(const char* folder, const char* oldExt, const char* newExt);
// Deletes every file of folder matching "*" + pattern (every file for a null
// pattern); returns how many were deleted.
NETLATTICE_EXPORT int RemoveFiles(const char* folder, const char* pattern);
