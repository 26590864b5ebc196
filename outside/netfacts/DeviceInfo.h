#pragma once
// A device of the network model. Owned by the model (GlobalNetworkInfo).
//
// Device type: what kind of record it is (2 router or firewall, 2060 layer-2
// switch, 3 end host). Type code: the device code the store keeps (2 router,
// 2002 firewall, 2060 layer-2 switch). Secondary type code: the finer sub
// type of the device factory.
#include <string>

// The device records live in namespace netfacts: the layer-2 library has
// device records of the same names, and a program links both.
class RouterInfo;
class EndhostServer;

namespace netfacts {

class SwitchInfo;

class DeviceInfo {
public:
    static constexpr int kRouter = 2;
    static constexpr int kFirewall = 2002;
    static constexpr int kLayer2Switch = 2060;
    static constexpr int kEndHost = 3;

    DeviceInfo(std::string name, int deviceType, int typeCode);
    virtual ~DeviceInfo();
    DeviceInfo(const DeviceInfo&) = delete;
    DeviceInfo& operator=(const DeviceInfo&) = delete;

    const std::string& getName() const { return m_name; }
    // Only the model renames (GlobalNetworkInfo::renameDevice keeps its index).
    void setName(const std::string& name) { m_name = name; }
    int getDeviceType() const { return m_deviceType; }
    int getTypeCode() const { return m_typeCode; }
    int getSecondaryTypeCode() const { return m_secondaryTypeCode; }
    void setSecondaryTypeCode(int code) { m_secondaryTypeCode = code; }

    // Marks a device that the object store has taken in.
    bool isInStore() const { return m_inStore; }
    void setInStore(bool on) { m_inStore = on; }

    const std::string& getConfigFileName() const { return m_configFileName; }
    void setConfigFileName(const std::string& name) { m_configFileName = name; }
    const std::string& getSnmpRoCommunity() const { return m_snmpRo; }
    const std::string& getSnmpRwCommunity() const { return m_snmpRw; }
    void setSnmpCommunities(const std::string& ro, const std::string& rw);

    virtual RouterInfo* asRouter() { return nullptr; }
    virtual SwitchInfo* asSwitch() { return nullptr; }
    virtual EndhostServer* asEndhost() { return nullptr; }

private:
    std::string m_name;
    int m_deviceType;
    int m_typeCode;
    int m_secondaryTypeCode = 0;
    bool m_inStore = false;
    std::string m_configFileName;
    std::string m_snmpRo;
    std::string m_snmpRw;
};

} // namespace netfacts
