/*
 * Declares the set of device actions as virtual functions with default bodies, so that callers
 * depend on this class alone and not on the code that carries the actions out. A caller fetches
 * the object through Instance and calls it; an override runs where the installed class has one,
 * the base body otherwise. Devices are passed as a name and a type number, menus and contexts as
 * plain pointers.
 */
#pragma once
// The adaptor through which the feature libraries ask the program for device
// actions (context-menu items, ping, traceroute, configuration files, device
// commands). The program implements it and installs its creator; the base
// object adds nothing to menus and answers false.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include "platform/core/WinTypes.h"

#include <string>

class QWidget;

// Forward declarations are enough because these types appear below only as pointers; code that
// looks inside them has to include their headers itself.
class QMenu;
class QXGuid2;
struct MapOpContext;

// A derived class may implement just some of the actions. Mark its functions with override: if a
// parameter list differs from the one here, the compiler would otherwise accept a new, unrelated
// function and calls through this class would still reach the base body.
class QXContextHelper : public CQXAdaptorBase {
public:
    static QXContextHelper* Instance();

    const char* GetDllKey() const override;

    virtual void AppendDeviceItems(QMenu* menu, int deviceType);
    virtual void AppendAddressItems(QMenu* menu);
    virtual void AppendLiveItems(QMenu* menu);
    virtual bool OnCommandContextMenuForDevice(UINT command, const char* deviceName, int deviceType,
                                               MapOpContext* context);
    // The address is passed by value, so an override has its own copy to keep or change. The const
    // char* parameters elsewhere point to the caller's text and must be copied if they are needed
    // after the call.
    virtual bool OnAddressCommand(UINT command, int value1, int value2, std::string address);
    virtual bool PingDevice(const char* deviceName, int deviceType);
    virtual bool PingAddress(const char* address, int deviceType);
    virtual bool TracerouteDevice(const char* deviceName, int deviceType);
    virtual bool TracerouteAddress(const char* address, int deviceType);
    virtual void ShowConfigFile(const char* deviceName, int deviceType, MapOpContext* context);
    virtual bool ExecuteDeviceCommand(UINT command, const char* deviceName, int deviceType, MapOpContext* context);
    // The path commands of the Kel-path pane (32800 toggles the pane, 33078
    // shows a path's properties).
    virtual bool OnKelpathCommand(UINT command, QXGuid2* id);
    virtual bool ProxyPingDevice(const char* deviceName, int deviceType);
    virtual void ShowLiveConfigFile(const char* deviceName, int deviceType);
    virtual bool RetrieveLiveConfig(const char* deviceName, int deviceType);
    virtual bool RetrieveLiveConfigMode2(const char* deviceName, int deviceType);
    virtual void CompareDeviceConfigFiles(const char* deviceName, int deviceType, MapOpContext* context);
    virtual void SetDeviceAccessInfo(const char* deviceName, int deviceType);
    virtual bool UpdateDeviceConfig(const char* deviceName, int deviceType, int value);
    virtual bool DeleteDeviceConfig(const char* deviceName, int deviceType, int value);
    // The text pointer is not const, so an override may write through it. The base does not, so
    // give the string a defined value before the call.
    virtual bool OfferLiveConfigUpdate(const char* deviceName, int deviceType, std::string* text);
    virtual bool ReplaceDeviceConfigFile(const char* deviceName, int deviceType, const char* newPath, bool confirm);
    virtual void LiveAccessOp56();
    virtual bool CheckIpAddress(const char* text);
    virtual void LoadExternalTools(const char* deviceName, int deviceType);
    virtual void LaunchExternalTool(UINT command);
    // The entity pointer carries no type. Caller and override must agree on what it points to,
    // since the compiler cannot check it.
    virtual void ShowPathsBetweenPoints(const char* source, const char* destination, QWidget* parent, void* entity,
                                        bool askMaximum);
    // LPARAM arguments are raw integers whose meaning is a matter between caller and override;
    // swapping two of them still compiles.
    virtual int DatasetCenterOp26(LPARAM a, LPARAM b, LPARAM c);
    virtual int GuiPathOp8(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e);
    virtual int GuiPathOp9(LPARAM a, LPARAM b, LPARAM c);
};
