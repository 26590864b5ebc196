#pragma once
// What the shell asks of the device and configuration tools: the device
// context-menu commands, ping and traceroute, configuration files, external
// tools and the tools' dialogs. The shell calls only this interface; the
// program installs the tools' implementation at start (Install), and until
// one is installed the base answers as a missing tool does: a user-reached
// operation says that it is not available, the others do nothing and answer
// false or 0. Install does not take ownership. GUI thread only.
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class CNetworkBase;
class DimeEntity;
class QWidget;
struct DeviceListItem;
struct MapOpContext;
class RoutingPath;

class DeviceTools {
public:
    static DeviceTools& Instance();
    // null restores the base.
    static void Install(DeviceTools* tools);

    DeviceTools() = default;
    DeviceTools(const DeviceTools&) = delete;
    DeviceTools& operator=(const DeviceTools&) = delete;
    virtual ~DeviceTools() = default;

    // Device commands and live access.
    virtual void ExecuteDeviceCommand(UINT command, const char* name, int type, MapOpContext* context);
    virtual void LoadExternalTools(const char* name, int type);
    virtual void LaunchExternalTool(UINT command);
    virtual bool PingDevice(const char* name, int type);
    virtual int ProxyPingDevice(const char* name, int type);
    virtual int PingAddress(const char* address, int type);
    virtual bool TracerouteDevice(const char* name, int type);
    virtual int TracerouteFromDevice(const char* name, int type, const char* a, const char* b, int value,
                                     const char* c);
    virtual bool CheckIpAddress(const char* text);
    virtual void LiveAccessOp56();
    virtual int LiveAccessOp22(int a, int b, int c, int d);
    virtual QWidget* ShowTraceRouteResultDlg();
    // Paths.
    virtual void ShowPathsBetweenPoints(const char* source, const char* destination, QWidget* parent,
                                        DimeEntity* entity, bool askMaximum);
    virtual bool ShowRoutingPath(RoutingPath* path, int flag);
    virtual int RunPathDiscovery(void* discovery, int a, int b);
    virtual int GuiPathOp8(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, bool f);
    virtual int GuiPathOp9(LPARAM a, LPARAM b, LPARAM c);
    // Configuration files.
    virtual void ShowConfigFile(const char* name, int type, MapOpContext* context);
    virtual void ShowLiveConfigFile(const char* name, int type);
    virtual void ShowDeviceConfigFile(const char* name, bool modal, const char* path, bool readOnly, int a, int b,
                                      int c, const char* findText);
    virtual void CompareDeviceConfigFiles(const char* name, int type, MapOpContext* context, const char* hint);
    virtual int RetrieveLiveConfig(const char* name, int type);
    virtual bool RetrieveLiveConfigMode2(const char* name, int type);
    virtual bool OfferLiveConfigUpdate(const char* name, int type, std::string* text);
    virtual bool ReplaceDeviceConfigFile(const char* name, int type, const char* newPath, bool confirm);
    virtual bool UpdateDeviceConfig(const char* name, int type, int value);
    virtual bool DeleteDeviceConfig(const char* name, int type, int value);
    virtual void AddConfigFile(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, LPARAM f, LPARAM g);
    virtual void ReplaceConfigFilesFromFolder(const std::vector<DeviceListItem>* devices, const char* folder);
    // Access settings and snapshots.
    virtual void SetDeviceAccessInfo(const char* name, int type);
    virtual void SnapshotCenterOp26AndSaveAccess(std::string* name);
    virtual void SnapshotCenterOp25AndSaveAccess(const std::vector<std::string>* devices);
    virtual int SaveUnknownDeviceAccessInfo();
    virtual int DatasetCenterOp26(LPARAM a, LPARAM b);
    virtual void RTCenterOp24(const char* name, LPARAM value);
    virtual void RTCenterOp5(const char* name, LPARAM value);
    virtual void RTCenterOp7(const char* name, LPARAM value, void* node);
    virtual int RTCenterOp25(const char* name, LPARAM a, LPARAM b, LPARAM c, LPARAM d);
    virtual int CollaborationOp13(LPARAM a, LPARAM b);
    virtual void NewInterfaceLiveCli(const char* name, int value, const std::string& text);
    // The tools' dialogs.
    virtual void ShowExternalToolsDlg(QWidget* parent);
    virtual void ShowRtGridDlg(QWidget* parent);
    virtual void ShowGenericDevicePage(QWidget* parent);

protected:
    // Tells the user that the operation is not there.
    static void NotAvailable(const char* what);
};
