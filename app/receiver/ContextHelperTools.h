/*
 * Declares the device tools that replace the base answers of DeviceTools once their object has
 * been passed to DeviceTools::Install. Callers don't name this class: they go through
 * DeviceTools::Instance(), and virtual dispatch brings the call here. QXContextHelperImp is one
 * such caller, and some of its calls fix the arguments or convert the results of the operations
 * below.
 */
#pragma once
// The device tools as the program has them: every operation of DeviceTools
// handed to the device and configuration tools (CContextHelper and their
// viewer and dialogs). Installed once at start; one process-wide object.
#include "app/receiver/DeviceTools.h"

// The base operations are not pure, so one added to DeviceTools but not overridden here still
// compiles and quietly gives the base answer. The override keyword guards the other direction: a
// signature changed on one side only stops the build.
class ContextHelperTools : public DeviceTools {
public:
    // DeviceTools can't be copied, so keep the result as a reference or take its address for
    // Install.
    static ContextHelperTools& Instance();

    void ExecuteDeviceCommand(UINT command, const char* name, int type, MapOpContext* context) override;
    void LoadExternalTools(const char* name, int type) override;
    void LaunchExternalTool(UINT command) override;
    bool PingDevice(const char* name, int type) override;
    int ProxyPingDevice(const char* name, int type) override;
    // QXContextHelperImp reads the result as zero or non-zero, so a negative value counts as true
    // there.
    int PingAddress(const char* address, int type) override;
    bool TracerouteDevice(const char* name, int type) override;
    int TracerouteFromDevice(const char* name, int type, const char* a, const char* b, int value,
                             const char* c) override;
    bool CheckIpAddress(const char* text) override;
    void LiveAccessOp56() override;
    int LiveAccessOp22(int a, int b, int c, int d) override;
    // One trace-route result window over the main window, emptied and brought to the front.
    QWidget* ShowTraceRouteResultDlg() override;
    // The device-access tables of the store, and the page that adds a device by hand.
    void ShowRtGridDlg(QWidget* parent) override;
    void ShowGenericDevicePage(QWidget* parent) override;
    // QXContextHelperImp receives the entity as void* and casts it back, so its type is unchecked
    // before it gets here.
    void ShowPathsBetweenPoints(const char* source, const char* destination, QWidget* parent, DimeEntity* entity,
                                bool askMaximum) override;
    bool ShowRoutingPath(RoutingPath* path, int flag) override;
    int RunPathDiscovery(void* discovery, int a, int b) override;
    // Calls that come through QXContextHelperImp always have f set to true.
    int GuiPathOp8(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, bool f) override;
    int GuiPathOp9(LPARAM a, LPARAM b, LPARAM c) override;
    void ShowConfigFile(const char* name, int type, MapOpContext* context) override;
    void ShowLiveConfigFile(const char* name, int type) override;
    void ShowDeviceConfigFile(const char* name, bool modal, const char* path, bool readOnly, int a, int b, int c,
                              const char* findText) override;
    // The hint may be null: QXContextHelperImp has none to give and passes nullptr.
    void CompareDeviceConfigFiles(const char* name, int type, MapOpContext* context, const char* hint) override;
    int RetrieveLiveConfig(const char* name, int type) override;
    bool RetrieveLiveConfigMode2(const char* name, int type) override;
    bool OfferLiveConfigUpdate(const char* name, int type, std::string* text) override;
    bool ReplaceDeviceConfigFile(const char* name, int type, const char* newPath, bool confirm) override;
    bool UpdateDeviceConfig(const char* name, int type, int value) override;
    bool DeleteDeviceConfig(const char* name, int type, int value) override;
    void AddConfigFile(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, LPARAM f, LPARAM g) override;
    void ReplaceConfigFilesFromFolder(const std::vector<DeviceListItem>* devices, const char* folder) override;
    void SetDeviceAccessInfo(const char* name, int type) override;
    void SnapshotCenterOp26AndSaveAccess(std::string* name) override;
    void SnapshotCenterOp25AndSaveAccess(const std::vector<std::string>* devices) override;
    int SaveUnknownDeviceAccessInfo() override;
    int DatasetCenterOp26(LPARAM a, LPARAM b) override;
    void RTCenterOp24(const char* name, LPARAM value) override;
    void RTCenterOp5(const char* name, LPARAM value) override;
    void RTCenterOp7(const char* name, LPARAM value, void* node) override;
    int RTCenterOp25(const char* name, LPARAM a, LPARAM b, LPARAM c, LPARAM d) override;
    int CollaborationOp13(LPARAM a, LPARAM b) override;
    // The name isn't always a device name: the address menu passes the address text here, with
    // value 0 and an empty text.
    void NewInterfaceLiveCli(const char* name, int value, const std::string& text) override;
    void ShowExternalToolsDlg(QWidget* parent) override;
};
