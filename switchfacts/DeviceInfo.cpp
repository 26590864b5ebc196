/*
 * Supplies the neutral base behaviour of a device record: most queries answer empty, null, zero or
 * false, and the loading and validity checks answer true, so a derived class overrides just what
 * it supports. The code with logic of its own draws an id at construction and consults the device
 * factory to name the type or change it.
 */
#include "switchfacts/DeviceInfo.h"

#include "outside/basekit/QXDeviceFactory.h"
#include "switchfacts/IdManager.h"

DeviceInfo::DeviceInfo(int mainType) : DeviceInfo(mainType, std::string()) {}

// Takes a fresh id from the shared manager on every construction through here; the one-argument
// constructor delegates, so it draws one id, not two.
DeviceInfo::DeviceInfo(int mainType, const std::string& name)
    : id(IdManager::Instance()->getNextDeviceId()), name(name), mainType(mainType)
{
}

DeviceInfo::~DeviceInfo() = default;

bool DeviceInfo::isRouterInfo() { return false; }
bool DeviceInfo::isSwitchInfo() { return false; }
std::set<ConnectionPoint> DeviceInfo::getConnectionPoints() { return {}; }
std::list<IpLocation> DeviceInfo::getConnectedIp(INetworkInfo*) { return {}; }
std::string DeviceInfo::getConfigFileName() { return {}; }
DeviceSetting* DeviceInfo::getDeviceSetting(QXFileSystem*) { return nullptr; }
IpLocation DeviceInfo::getManageIP() { return IpLocation(); }
bool DeviceInfo::isValidManageIp(IpAddress&) { return true; }
NetworkPort* DeviceInfo::getPort(const std::string&) { return nullptr; }
bool DeviceInfo::loadDeviceInfo(QXFileSystem*) { return true; }
bool DeviceInfo::initializeIfSetting(DeviceSetting*) { return true; }
std::list<DeviceNbr> DeviceInfo::getDeviceNbr(INetworkInfo*, const std::string, bool) { return {}; }
bool DeviceInfo::isValidInfoFile() { return true; }
int DeviceInfo::extendWildcardInterface(const std::string, std::list<std::string>&) { return 0; }
int DeviceInfo::extendWildcardPortocol(const std::string, std::list<std::string>&) { return 0; }
bool DeviceInfo::isGenericDevice() { return false; }
int DeviceInfo::getMainType() const { return mainType; }

std::string DeviceInfo::getTypeName()
{
    const QXDeviceFactory* factory = QXDeviceFactory::Instance();
    std::string typeName = factory->GetSubTypeName(subType);
    // A sub type without a name falls back to the main type, looked up through the same sub type
    // table. The result is empty when neither is known.
    if (typeName.empty())
        typeName = factory->GetSubTypeName(mainType);
    return typeName;
}

int DeviceInfo::getSubType() const { return subType; }
std::string DeviceInfo::getVendor() { return {}; }
int DeviceInfo::fillPartDocument(IDeviceInfoDoc*, int) { return 0; }
bool DeviceInfo::hasInterfaces() { return false; }
bool DeviceInfo::isSNMPConfigFile() { return snmpConfigFile; }

bool DeviceInfo::setSNMPConfigFile(bool fromSnmp)
{
    snmpConfigFile = fromSnmp;
    return true;
}

bool DeviceInfo::isL3Device() const
{
    return mainType == 1000 || mainType == 1001 || mainType == 1002;
}

bool DeviceInfo::setQXDeviceBySubType(int newSubType)
{
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    const int newMainType = factory->GetMainType(newSubType);
    QXDevice* kind = factory->CreateDevice(newSubType);
    // Both lookups are checked before any member is assigned, so an unknown sub type returns false
    // and leaves device, sub type and main type as they were, still matching each other.
    if (newMainType < 0 || !kind)
        return false;
    device = kind;
    subType = newSubType;
    mainType = newMainType;
    return true;
}
