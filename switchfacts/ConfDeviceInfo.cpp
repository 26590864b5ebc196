/*
 * Gives each record its own plain fields while its copies point at one share object, which holds
 * the access setting and the list of records using it. Construction and copying join a share,
 * destruction leaves it, and assignment moves the record from its old share to the other's. One
 * lock in the share covers both setting and list, so making, peeking at and handing over the
 * setting exclude one another.
 */
#include "switchfacts/ConfDeviceInfo.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "outside/basekit/QXFileSystem.h"
#include "switchfacts/DeviceSetting.h"

// The setting that the copies of one record share, and the copies that share
// it. When the copy that owns the setting goes, another copy takes over as
// its owner, so the setting never points at a destroyed record.
class DeviceSettingShare {
public:
    void join(ConfDeviceInfo* record)
    {
        std::lock_guard<std::mutex> guard(lock);
        sharers.push_back(record);
    }

    void leave(ConfDeviceInfo* record)
    {
        std::lock_guard<std::mutex> guard(lock);
        sharers.erase(std::remove(sharers.begin(), sharers.end(), record), sharers.end());
        // With sharers A, B and C and A as owner, A's leaving makes B the owner. When nobody
        // remains there is no heir, and the setting goes with the share itself.
        if (setting && setting->GetDeviceInfo() == record && !sharers.empty())
            setting->SetDeviceInfo(sharers.front());
    }

    std::mutex lock;
    std::unique_ptr<DeviceSetting> setting;
    std::vector<ConfDeviceInfo*> sharers;
};

ConfDeviceInfo::ConfDeviceInfo(int mainType) : ConfDeviceInfo(mainType, std::string()) {}

ConfDeviceInfo::ConfDeviceInfo(int mainType, const std::string& name)
    : DeviceInfo(mainType, name), m_share(std::make_shared<DeviceSettingShare>())
{
    isConfigured = true;
    m_share->join(this);
}

ConfDeviceInfo::ConfDeviceInfo(const ConfDeviceInfo& other) : DeviceInfo(other), m_share(other.m_share)
{
    copyFields(other);
    m_share->join(this);
}

ConfDeviceInfo& ConfDeviceInfo::operator=(const ConfDeviceInfo& other)
{
    if (this == &other)
        return *this;
    DeviceInfo::operator=(other);
    copyFields(other);
    shareSettingWith(other);
    return *this;
}

void ConfDeviceInfo::shareSettingWith(const ConfDeviceInfo& other)
{
    if (m_share == other.m_share)
        return;
    // Leaving must precede the pointer change, because the old share has to drop this record and
    // pass its setting on. If this was its last user, the assignment below destroys that share and
    // its setting.
    m_share->leave(this);
    m_share = other.m_share;
    m_share->join(this);
}

ConfDeviceInfo::~ConfDeviceInfo()
{
    m_share->leave(this);
}

void ConfDeviceInfo::copyFields(const ConfDeviceInfo& other)
{
    configFileName = other.configFileName;
    // Atomics cannot be copied, so each flag is read and stored separately; the pair is not one
    // atomic snapshot.
    loaded.store(other.loaded.load());
    loading.store(other.loading.load());
    confSnmpRO = other.confSnmpRO;
    confSnmpRW = other.confSnmpRW;
    formatVersion = other.formatVersion;
    ifIndexNames = other.ifIndexNames;
}

std::string ConfDeviceInfo::getConfigFileName()
{
    return configFileName;
}

DeviceSetting* ConfDeviceInfo::getDeviceSetting(QXFileSystem*)
{
    if (subType == 1004 || subType == 1024)
        return nullptr;
    // Held through the load, so a concurrent first caller waits and then gets the same, already
    // loaded setting.
    std::lock_guard<std::mutex> guard(m_share->lock);
    if (!m_share->setting) {
        m_share->setting = std::make_unique<DeviceSetting>(this);
        // Defaults stay when neither the database nor a file holds the device.
        m_share->setting->loadFromDB(nullptr);
    }
    return m_share->setting.get();
}

DeviceSetting* ConfDeviceInfo::peekDeviceSetting() const
{
    std::lock_guard<std::mutex> guard(m_share->lock);
    return m_share->setting.get();
}

bool ConfDeviceInfo::loadDeviceInfo(QXFileSystem*)
{
    loaded = true;
    loading = false;
    return true;
}

bool ConfDeviceInfo::isValidInfoFile()
{
    return true;
}

std::string ConfDeviceInfo::getFullPath(QXFileSystem* fileSystem, bool)
{
    if (!fileSystem)
        fileSystem = GetCurrBaselineFileSystem();
    if (!fileSystem)
        return {};
    return fileSystem->GetConfigFilePath(configFileName);
}

bool ConfDeviceInfo::delConfAndSavedFiles()
{
    return true;
}

bool ConfDeviceInfo::delOnlyConfigfile(bool)
{
    return true;
}

bool ConfDeviceInfo::InsertIfIndexNamePair(unsigned index, const std::string& ifName)
{
    ifIndexNames[index] = ifName;
    return true;
}

bool ConfDeviceInfo::GetIfName(unsigned index, std::string& ifName) const
{
    const auto it = ifIndexNames.find(index);
    if (it == ifIndexNames.end())
        return false;
    ifName = it->second;
    return true;
}

bool ConfDeviceInfo::GetIfIndex(const std::string& ifName, unsigned& index) const
{
    // The map runs in ascending index order, so with 3 and 7 both named "Gi0/1" the result is 3.
    // Without a match, index stays untouched.
    for (const auto& [i, n] : ifIndexNames) {
        if (n == ifName) {
            index = i;
            return true;
        }
    }
    return false;
}

void ConfDeviceInfo::init()
{
    // Resets only the flags; file name, interface names and the shared setting stay.
    loaded = false;
    loading = false;
    isConfigured = true;
}
