#pragma once
// A device whose data comes from a configuration file in the workspace's
// configuration folder. Its access setting is made on first request and
// shared by every copy of the record: the setting lives until the last copy
// is destroyed, and its owner is always one of the copies still alive.
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "switchfacts/DeviceInfo.h"
#include "switchfacts/SwitchfactsExport.h"

class DeviceSettingShare;

class SWITCHFACTS_EXPORT ConfDeviceInfo : public DeviceInfo {
public:
    explicit ConfDeviceInfo(int mainType);
    ConfDeviceInfo(int mainType, const std::string& name);
    ConfDeviceInfo(const ConfDeviceInfo& other);
    ConfDeviceInfo& operator=(const ConfDeviceInfo& other);
    ~ConfDeviceInfo() override;

    std::string getConfigFileName() override;
    // Null for sub types 1004 and 1024; otherwise the shared setting, made
    // and loaded from the workspace (database first, then the ".devInfo"
    // file) on first call. The file system is not needed for that.
    DeviceSetting* getDeviceSetting(QXFileSystem* fileSystem) override;
    bool loadDeviceInfo(QXFileSystem* fileSystem) override;
    bool isValidInfoFile() override;

    // The configuration file's path in the given file system (the current
    // workspace's when null); empty when there is none or the name would
    // leave the folder.
    virtual std::string getFullPath(QXFileSystem* fileSystem, bool original);
    // Delete nothing (true).
    virtual bool delConfAndSavedFiles();
    virtual bool delOnlyConfigfile(bool keepSaved);

    // The setting when one was made already; makes none.
    DeviceSetting* peekDeviceSetting() const;
    // From now on this record shares the other's setting (made or not), as a
    // copy does: a record built anew for the same device keeps what was
    // changed in the setting and not saved yet.
    void shareSettingWith(const ConfDeviceInfo& other);

    std::map<unsigned, std::string>& GetIfNameMap() { return ifIndexNames; }
    bool InsertIfIndexNamePair(unsigned index, const std::string& ifName);
    bool GetIfName(unsigned index, std::string& ifName) const;
    // The smallest index whose name equals the text exactly.
    bool GetIfIndex(const std::string& ifName, unsigned& index) const;
    void init();

    std::string configFileName;
    std::atomic<bool> loaded{false};
    std::atomic<bool> loading{false};
    std::string confSnmpRO;
    std::string confSnmpRW;
    std::string formatVersion;
    std::map<unsigned, std::string> ifIndexNames;

private:
    void copyFields(const ConfDeviceInfo& other);

    std::shared_ptr<DeviceSettingShare> m_share;
};
