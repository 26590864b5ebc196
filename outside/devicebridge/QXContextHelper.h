#pragma once
// The adaptor through which the feature libraries ask the program for device
// actions (context-menu items, ping, traceroute, configuration files, device
// commands). The program implements it and installs its creator; the base
// object adds nothing to menus and answers false.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include "platform/core/WinTypes.h"

#include <string>

class QMenu;
struct MapOpContext;

class QXContextHelper : public CQXAdaptorBase {
public:
    static QXContextHelper* Instance();

    const char* GetDllKey() const override;

    virtual void AppendDeviceItems(QMenu* menu, int deviceType);
    virtual void AppendAddressItems(QMenu* menu);
    virtual void AppendLiveItems(QMenu* menu);
    virtual bool OnCommandContextMenuForDevice(UINT command, const char* deviceName, int deviceType,
                                               MapOpContext* context);
    virtual bool OnAddressCommand(UINT command, int value1, int value2, std::string address);
    virtual bool PingDevice(const char* deviceName, int deviceType);
    virtual bool PingAddress(const char* address, int deviceType);
    virtual bool TracerouteDevice(const char* deviceName, int deviceType);
    virtual bool TracerouteAddress(const char* address, int deviceType);
    virtual void ShowConfigFile(const char* deviceName, int deviceType, MapOpContext* context);
    virtual bool ExecuteDeviceCommand(UINT command, const char* deviceName, int deviceType, MapOpContext* context);
};
