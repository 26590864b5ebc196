#pragma once
// The access profile of one device: how it is reached live, the credentials
// and prompts of its command line, its SNMP communities, the login scripts of
// its command modes and per-interface values. Credentials are clear in
// memory and enciphered wherever they are stored.
//
// The setting owns its interface settings and device modes. Its owner (the
// device record) is not owned; the records that share a setting keep it
// pointing at one of them (ConfDeviceInfo).
//
// Stored in the workspace database first (tables devicesetting and
// interfacesetting) and in a ".devInfo" file in the device-info folder when
// the database cannot take it. Failures leave their reason in QXLastError.
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "outside/basekit/LoginScript.h"
#include "outside/basekit/MacAddress.h"
#include "outside/netaddrlib/IpAddress.h"
#include "platform/core/LocalTime.h"
#include "switchfacts/DeviceMode.h"
#include "switchfacts/InterfaceSetting.h"
#include "switchfacts/SwitchfactsExport.h"

class CAdoRecordSet;
class CAdoRowReader;
class CAdoSqlEx;
class DeviceInfo;
class DeviceSettingWriter;

using SYSTEMTIME = platform::SYSTEMTIME;

class SWITCHFACTS_EXPORT DeviceSetting {
public:
    // Bits of the user-set word.
    static constexpr std::uint32_t UserSetManageIp = 0x80000000u;
    static constexpr std::uint32_t UserSetSnmpRO = 0x40000000u;
    static constexpr std::uint32_t UserSetSnmpRW = 0x20000000u;
    // Bits of the access method.
    static constexpr int AccessSSH = 0x200;
    static constexpr int AccessTelnet = 0x400;
    static constexpr int AccessPromptWithHostname = 0x800;
    static constexpr int AccessEnableModeForRt = 0x1000;
    static constexpr std::uint32_t ApplianceUsedBit = 0x80000000u;
    // The format version that the writer writes.
    static constexpr int CurrentVersion = 201;
    // The longest version or data line the reader takes.
    static constexpr std::size_t MaxLineLength = 1023;

    using InterfaceMap = std::map<std::string, std::unique_ptr<InterfaceSetting>>;
    using ModeMap = std::map<int, std::unique_ptr<DeviceMode>>;

    explicit DeviceSetting(DeviceInfo* owner);
    ~DeviceSetting();
    DeviceSetting(const DeviceSetting&) = delete;
    DeviceSetting& operator=(const DeviceSetting&) = delete;

    void SetDeviceInfo(DeviceInfo* owner) { m_owner = owner; }
    DeviceInfo* GetDeviceInfo() const { return m_owner; }

    // --- plain getters ---
    const std::string& getLiveHostName() const { return liveHostName; }
    const std::string& getVendor() const { return vendor; }
    const std::string& getModel() const { return model; }
    int getAccessMethod() const { return accessMethod; }
    bool getCheck() const { return check; }
    int getAccessAbility() const { return accessAbility; }
    int getLiveStatus() const { return liveStatus; }
    const IpAddress& getManageIpAddr() const { return manageIp; }
    int getTelnetPort() const { return telnetPort; }
    int getSSHPort() const { return sshPort; }
    int getSNMPPort() const { return snmpPort; }
    const std::string& getUserName() const { return userName; }
    const std::string& getPassWord() const { return password; }
    const std::string& getEnablePW() const { return enablePassword; }
    const std::string& getLoginPrompt() const { return loginPrompt; }
    const std::string& getPasswordPrompt() const { return passwordPrompt; }
    const std::string& getEnPasswordPrompt() const { return enablePasswordPrompt; }
    const std::string& getPrivilegePrompt() const { return privilegePrompt; }
    const std::string& getNonPrivilegePrompt() const { return nonPrivilegePrompt; }
    int getTelnetProxyID() const { return telnetProxyId; }
    int getSnmpVersion() const { return snmpVersion; }
    const std::string& getKeyword() const { return keyword; }
    const std::string& getProxy() const { return proxy; }
    const SYSTEMTIME& getLastModifiedTime() const { return lastModified; }
    int getSmartTelnetMethod() const { return smartTelnetMethod; }
    int getBackTelnetMethod() const { return backTelnetMethod; }
    int getMonitorMethod() const { return monitorMethod; }
    int getApplianceField() const { return applianceWord; }
    bool doesEnableLoginScript() const { return loginScriptEnabled; }
    const InterfaceMap& GetDeviceInterfaceSetting() const { return interfaceSettings; }
    int getCurVersion() const { return curVersion; }
    int getCMDBServerID() const { return cmdbServerId; }
    int getType() const { return type; }
    const std::string& getHostName() const { return hostName; }
    int getUserSetBits() const { return userSetBits; }
    // keyword + "&&&" + SNMP port; password prompt + "&&&" + enable password prompt.
    std::string getKeywordString() const;
    std::string getPassWordsPrompt() const;
    bool isLoadedFromStore() const { return loadedFromStore; }
    bool getNeedSave() const { return needSave; }

    // --- derived getters ---
    int getApplianceID() const;
    bool isApplianceUsed() const;
    bool isEnableModeForRt() const;
    bool isPromptWithHostname() const { return false; }
    // 512 (SSH) when the SSH bit is set, else 1024 (telnet).
    int getTelnetWay() const;
    bool isLiveAccessable() const;
    int getID() const;
    std::string getConfigFileName() const;
    std::string getRealHostName() const;
    // The communities, refreshed from the configuration file when the user
    // did not set them (the refresh saves the setting).
    std::string getSnmpRO();
    std::string getSnmpRW();
    std::string getSnmpROForLiveAccess();
    bool isModified() const;
    // Replaces the first of the known macros found in text, at each place.
    std::string getRealString(const std::string& text) const;
    // The items that lead from the first mode to the given one.
    LoginScript getLoginScript(int mode) const;

    // --- setters: change and mark changed only when the value differs ---
    void setLiveHostName(const std::string& v);
    void setVendor(const std::string& v);
    void setModel(const std::string& v);
    void setAccessMethod(int v);
    void setAccessAbility(int v);
    void setLiveStatus(int v);
    void setTelnetPort(int v);
    void setSSHPort(int v);
    void setSNMPPort(int v);
    void setUserName(const std::string& v);
    void setPassWord(const std::string& v);
    void setEnablePW(const std::string& v);
    void setLoginPrompt(const std::string& v);
    void setPasswordPrompt(const std::string& v);
    void setEnPasswordPrompt(const std::string& v);
    void setPrivilegePrompt(const std::string& v);
    void setNonPrivilegePrompt(const std::string& v);
    void setTelnetProxyID(int v);
    void setSnmpVersion(int v);
    void setCMDBServerID(int v);
    void setKeyword(const std::string& v);
    void setSmartTelnetMethod(int v);
    void setBackTelnetMethod(int v);
    void setMonitorMethod(int v);
    void setEnableLoginScript(bool v);

    // --- setters with their own rules ---
    void setType(int v);
    void setHostName(const std::string& v);
    void setManageIpAddr(const IpAddress& address);
    void setManageIp(const std::string& text);
    void setSnmpRO(const std::string& v);
    void setSnmpRW(const std::string& v);
    void setTelnetWay(int way);
    void setApplianceID(int id);
    void setIsApplianceUsed(bool used);
    void setPromptWithHostname(bool on);
    void setEnableModeForRt(bool on);
    void setProxy(const std::string& v) { proxy = v; }
    void setModifiedTime(const SYSTEMTIME& t) { lastModified = t; }
    void setCheck(bool v) { check = v; }
    void setNeedSave(bool v) { needSave = v; }

    // --- initialisation from the device ---
    bool initialByDevInfo();
    bool initialIfSetting();
    bool retrieveIPFromFileName();
    void initializeBandwidth(const std::string& ifName, int bandwidth);

    // --- interface settings (a null name is an empty one) ---
    int getInterfaceStatus(const std::string& ifName) const;
    int getInterfaceMIBIndex(const std::string& ifName) const;
    MacAddress getInterfaceMacAddress(const std::string& ifName) const;
    int getInterfaceBandwidth(const std::string& ifName) const;
    int getBackendBandwidth(const std::string& ifName) const;
    void setInterfaceStatus(const std::string& ifName, int status);
    void setInterfaceMIBIndex(const std::string& ifName, int index);
    void setInterfaceMacAddress(const std::string& ifName, const MacAddress& mac);
    void setInterfaceBandwidth(const std::string& ifName, int bandwidth);

    // --- device modes ---
    DeviceMode* getDeviceMode(int mode) const;
    // Takes ownership; a held mode of the same number is deleted.
    void addDeviceMode(std::unique_ptr<DeviceMode> mode);
    void delDeviceMode(int mode);
    void setModeExpPrompt(int mode, const std::string& prompt);
    void setModePreMode(int mode, int previous);
    void setModeProcess(int mode, const LoginScript& script);
    void clearDeviceModes();
    void defLoginScript(const std::string& command);
    void setDeviceModes(const std::string& text);

    // --- merging another setting into this one ---
    bool mergeCommon(const DeviceSetting* other);
    // withCredentials takes user name, password and enable password.
    bool merge(const DeviceSetting* other, bool withCredentials);
    // The same; the enable password only when both flags are set.
    bool merge(const DeviceSetting* other, bool withCredentials, bool withEnablePassword);

    // --- the text form (".devInfo") ---
    // Writes the text of version 201. False (the text still written) when a
    // secret could not be enciphered or the data line is too long to be
    // read back.
    bool generateString(std::ostream& out, bool withoutCredentials) const;
    // The same, appended to out.
    bool generateString(std::string& out, bool withoutCredentials) const;
    // Reads a text of any known version. On failure nothing is applied.
    bool loadFromString(std::istream& in, bool keepCredentials);
    bool loadFromString(std::string_view text, bool keepCredentials);
    // The host name a text of version 200 or later gives, read without
    // reading the rest; false for other texts.
    static bool hostNameOfText(std::string_view text, std::string& name);
    std::string getInterfaceInfo() const;
    void loadInterfaceInfo(std::istream& in);
    void loadInterfaceInfo(const std::string& text);
    void setInterfaceInfo(const std::string& line);
    std::string getDeviceModeString() const;
    void loadDeviceMode(std::istream& in);
    void loadDeviceMode(std::string_view text);
    // The database first; the file (folder or the workspace's device-info
    // folder) when the database cannot take the setting.
    bool save(const char* folder, bool withoutCredentials);
    bool saveFile(const char* path, bool withoutCredentials, bool force);
    bool load(const char* path, bool keepCredentials, bool force);
    // Clears the login user name and password stored in a file. True when the
    // file holds none afterwards.
    static bool eraseUsernamePW(const char* path);
    // The file of a name in a folder; false when the name cannot be one
    // file name inside the folder.
    static bool devInfoPath(const std::string& folder, const std::string& deviceName, std::string& path);

    // --- the tables ---
    // writer: the row writers of a caller that saves many settings; a save
    // without one makes its own.
    bool saveToDB(CAdoSqlEx* db, bool force, bool withSubtype, DeviceSettingWriter* writer = nullptr);
    // Writes the setting (forced) as a new row, with one statement, unless
    // the tables hold a row of the device: 1 written, 0 a row is there and
    // nothing was written (save it with saveToDB), -1 failure. checked: the
    // caller asked in its transaction (storedNames) that no row is there.
    int saveNewToDB(CAdoSqlEx* db, bool withSubtype, bool checked = false, DeviceSettingWriter* writer = nullptr);
    bool saveDevSettingToDB(CAdoSqlEx* db, bool force, bool withSubtype);
    bool saveAllInterfaceToDB(CAdoSqlEx* db, bool force, DeviceSettingWriter* writer = nullptr);
    bool saveIfSettingToDB(CAdoSqlEx* db, InterfaceSetting* setting, bool force);
    bool saveIfSettingToDB(CAdoSqlEx* db, const char* ifName, bool force);
    bool loadFromDB(CAdoSqlEx* db);
    bool loadDevSettingFromDB(CAdoSqlEx* db);
    bool loadDevSettingFromRecord(CAdoRecordSet& rs);
    // The same from a row of a query walked as it runs.
    bool loadDevSettingFromRow(const CAdoRowReader& row);
    bool loadIfSettings(CAdoSqlEx* db);
    // The interfaces of many settings, asked for many at a time.
    static bool loadIfSettingsOf(CAdoSqlEx* db, const std::vector<DeviceSetting*>& settings);
    static bool isExistDeviceSettingInDB(CAdoSqlEx* db, const std::string& deviceName);
    static int getTypeFromDB(CAdoSqlEx* db, const std::string& deviceName);
    // Adds to stored those of the names the tables hold a row of, asking
    // for many at a time. False (reason in QXLastError) on a database error.
    static bool storedNames(CAdoSqlEx* db, const std::vector<std::string>& names,
                            std::unordered_set<std::string>& stored);

private:
    struct ParsedText;
    struct TextLines;
    // The secrets, in the order of the kept cipher texts.
    enum Secret { SecretPassword, SecretEnablePassword, SecretSnmpRO, SecretSnmpRW, SecretCount };
    // A cipher text read or written for a secret, kept so that the same
    // clear text under the same key is not enciphered again.
    struct KeptCipher {
        std::string clear;
        std::string cipher;
        unsigned long long keyGeneration = 0;
    };
    const std::string& secretText(Secret which) const;
    void keepCipher(Secret which, std::string cipher);
    // The kept cipher text of the secret, made and kept first unless it
    // still holds; null when the secret cannot be enciphered (no key).
    const std::string* keptCipherText(Secret which);
    // The secret's cipher text: the kept one while it still holds, else a
    // new one (which the caller may keep). False when the secret cannot be
    // enciphered (no key).
    bool encipher(Secret which, std::string& cipher) const;
    InterfaceSetting* findInterface(const std::string& ifName) const;
    InterfaceSetting& interfaceFor(const std::string& ifName, bool& isNew);
    void applyPasswordPrompts(const std::string& text);
    void applyKeywordString(const std::string& text);
    // One row of interfacesetting (the record set's current one).
    void applyInterfaceRow(const CAdoRecordSet& rs);
    void applyInterfaceRow(const CAdoRowReader& row);
    template <class Row> bool loadSettingFields(const Row& rs);
    template <class Row> void applyInterfaceFields(const Row& rs);
    // How a write finds its row: update it or insert one, insert one unless
    // there is one (present is set then, nothing written), or insert.
    enum class RowWrite { Save, InsertUnlessPresent, Insert };
    bool writeAll(CAdoSqlEx* db, bool force, bool withSubtype, RowWrite how, DeviceSettingWriter* writer,
                  bool* present = nullptr);
    bool writeRow(CAdoSqlEx* db, bool force, bool withSubtype, RowWrite how, DeviceSettingWriter& writer,
                  bool* present = nullptr);
    // asNew: the device's row is new; an interface row of its name is
    // updated still.
    bool writeInterface(CAdoSqlEx* db, InterfaceSetting* setting, bool force, bool asNew, DeviceSettingWriter& writer);
    bool loadText(TextLines& in, bool keepCredentials);
    void appendInterfaceInfo(std::string& out) const;
    void appendDeviceModes(std::string& out) const;
    void loadDeviceModeLines(TextLines& lines);
    bool parseText(TextLines& in, ParsedText& parsed) const;
    bool parseLaterLayout(std::string_view line, int version, ParsedText& parsed) const;
    bool parseOldLayout(std::string_view line, int version, ParsedText& parsed) const;
    static bool parseInterfaceBlocks(TextLines& in, int version, std::vector<InterfaceSetting>& out);
    static bool parseModes(TextLines& in, int version, bool& hasModes, bool& enabled, std::vector<DeviceMode>& modes);
    void applyText(ParsedText& parsed);
    bool writeFile(const std::string& path, bool withoutCredentials);
    bool devInfoFolder(const char* folder, std::string& out) const;

    DeviceInfo* m_owner;
    std::int32_t userSetBits = 0;
    int accessMethod = 0x1800;
    int accessAbility = 0;
    int liveStatus = -1;
    int telnetProxyId = 0;
    int snmpVersion = 0;
    std::int32_t applianceWord = 0;
    int cmdbServerId = 0;
    int smartTelnetMethod = 0;
    int backTelnetMethod = 0;
    int monitorMethod = 0;
    int telnetPort = 23;
    int sshPort = 22;
    int type = 0;
    int snmpPort = 161;
    std::string hostName;
    std::string liveHostName;
    std::string vendor;
    std::string model;
    std::string userName;
    std::string password;
    std::string enablePassword;
    std::string loginPrompt = "Username:";
    std::string passwordPrompt = "Password:";
    std::string enablePasswordPrompt = "Password:";
    std::string privilegePrompt = "#";
    std::string nonPrivilegePrompt = ">";
    std::string snmpRO;
    std::string snmpRW;
    std::string keyword;
    std::string proxy;
    IpAddress manageIp;
    SYSTEMTIME lastModified{};
    bool changed = false;
    int curVersion = CurrentVersion;
    bool loadedFromStore = false;
    bool needSave = true;
    bool check = false;
    InterfaceMap interfaceSettings;
    bool loginScriptEnabled = false;
    ModeMap deviceModes;
    std::array<KeptCipher, SecretCount> keptCiphers;
};
