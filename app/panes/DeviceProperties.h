#pragma once
// The property objects of the workspace's objects: a device, an interface (or
// a device's ACLs and route tables), a switch port, the project and the
// workspace. They read the open workspace's model when they fill the grid.
#include "outside/widgetlib/CBaseProperty.h"

#include <string>

class CDeviceProperty : public CBaseProperty {
public:
    // Grid item identifiers.
    enum { kName = 1, kType = 2, kConfigFile = 3, kAddress = 4, kInterfaces = 5, kDescription = 6 };
    static constexpr const char* kDescriptionProperty = "Description";

    explicit CDeviceProperty(std::string device);
    const std::string& GetDeviceName() const { return m_device; }
    // The device's sub type; -1 when the model does not know the device.
    int GetDeviceSubType() const;

    void ShowProperty(CPropertyGrid& grid, bool reset) override;

private:
    std::string m_device;
};

class CInterfaceProperty : public CBaseProperty {
public:
    enum { kDevice = 1, kAddress = 2, kMask = 3, kBandwidth = 4, kState = 5, kName = 7, kConfig = 8 };

    CInterfaceProperty(std::string device, std::string interfaceName, std::string configText, const void* label);
    const std::string& GetInterfaceName() const { return m_interface; }
    void ShowProperty(CPropertyGrid& grid, bool reset) override;

private:
    std::string m_device;
    std::string m_interface;
    std::string m_config;
};

class CSwitchPortProperty : public CBaseProperty {
public:
    enum { kDevice = 1, kPort = 2, kBandwidth = 3, kStatus = 4 };

    CSwitchPortProperty(std::string switchName, std::string port);
    void ShowProperty(CPropertyGrid& grid, bool reset) override;

private:
    std::string m_switch;
    std::string m_port;
};

// The open workspace: name, folder and device count (project and baseline alike).
class CBaselineProperty : public CBaseProperty {
public:
    enum { kName = 1, kFolder = 2, kDevices = 3 };
    void ShowProperty(CPropertyGrid& grid, bool reset) override;
};

class CProjectProperty : public CBaselineProperty {};
