#pragma once
// The base of every device record. A record takes the next device
// identifier when it is made; a copy stands for the same device and keeps the
// identifier. The record never owns what `device` points to (the device
// factory does).
#include <list>
#include <set>
#include <string>
#include <vector>

#include "outside/netaddrlib/IpAddress.h"
#include "outside/netaddrlib/IpLocation.h"
#include "switchfacts/ConnectionPoint.h"
#include "switchfacts/DeviceNbr.h"
#include "switchfacts/SwitchfactsExport.h"

class DeviceSetting;
class IDeviceInfoDoc;
class INetworkInfo;
class NetInfoContainer;
class NetworkPort;
class QXDevice;
class QXFileSystem;

class SWITCHFACTS_EXPORT DeviceInfo {
public:
    explicit DeviceInfo(int mainType);
    DeviceInfo(int mainType, const std::string& name);
    DeviceInfo(const DeviceInfo&) = default;
    DeviceInfo& operator=(const DeviceInfo&) = default;
    virtual ~DeviceInfo();

    virtual bool isRouterInfo();
    virtual bool isSwitchInfo();
    virtual std::set<ConnectionPoint> getConnectionPoints();
    virtual std::list<IpLocation> getConnectedIp(INetworkInfo* network);
    virtual std::string getConfigFileName();
    // The access setting, or null when the record has none.
    virtual DeviceSetting* getDeviceSetting(QXFileSystem* fileSystem);
    virtual IpLocation getManageIP();
    virtual bool isValidManageIp(IpAddress& address);
    virtual NetworkPort* getPort(const std::string& portName);
    virtual bool loadDeviceInfo(QXFileSystem* fileSystem);
    virtual bool initializeIfSetting(DeviceSetting* setting);
    virtual std::list<DeviceNbr> getDeviceNbr(INetworkInfo* network, const std::string portName, bool flag);
    virtual bool isValidInfoFile();
    virtual int extendWildcardInterface(const std::string pattern, std::list<std::string>& names);
    virtual int extendWildcardPortocol(const std::string pattern, std::list<std::string>& names);
    virtual bool isGenericDevice();
    virtual int getMainType() const;
    // The device factory's name of the sub type, else of the main type.
    virtual std::string getTypeName();
    virtual int getSubType() const;
    virtual std::string getVendor();
    // Fills nothing here: the number of parts filled (0).
    virtual int fillPartDocument(IDeviceInfoDoc* doc, int part);
    virtual bool hasInterfaces();
    virtual bool isSNMPConfigFile();
    virtual bool setSNMPConfigFile(bool fromSnmp);

    int getDeviceType() const { return mainType; }
    void setDeviceType(int type) { mainType = type; }
    // Main types 1000 to 1002.
    bool isL3Device() const;

    void setQXDevice(QXDevice* kind) { device = kind; }
    // Sets the device-kind object, the sub type and the main type from the
    // device factory; false, nothing changed, for an unknown sub type.
    bool setQXDeviceBySubType(int subType);
    void setContainer(NetInfoContainer* owner) { container = owner; }
    NetInfoContainer* getContainer() const { return container; }

    int id;
    bool deviceFlag = true;
    bool isConfigured = false;
    std::string name;
    QXDevice* device = nullptr;
    int mainType;
    int subType = 0;
    bool snmpConfigFile = false;
    NetInfoContainer* container = nullptr;
};
