#pragma once
// The program's side of devicebridge's context-helper adaptor: the feature
// libraries' requests for device actions, almost all handed unchanged to the
// device tools (DeviceTools). One function-local object (Instance), installed
// as the adaptor's creator when the main frame is made. GUI thread only.
#include "outside/devicebridge/QXContextHelper.h"

class CMainFrame;

class QXContextHelperImp : public QXContextHelper {
public:
    static QXContextHelperImp* Instance();
    // The creator installed into QXContextHelper::Instance().
    static CQXAdaptorBase* Create() { return Instance(); }
    // Installs the creator; the frame is the main window of the actions.
    static void Install(CMainFrame* frame);

    void AppendDeviceItems(QMenu* menu, int deviceType) override;
    void AppendAddressItems(QMenu* menu) override;
    void AppendLiveItems(QMenu* menu) override;
    bool OnAddressCommand(UINT command, int value1, int value2, std::string address) override;
    bool OnKelpathCommand(UINT command, QXGuid2* id) override;
    bool PingDevice(const char* deviceName, int deviceType) override;
    bool ProxyPingDevice(const char* deviceName, int deviceType) override;
    bool PingAddress(const char* address, int deviceType) override;
    bool TracerouteDevice(const char* deviceName, int deviceType) override;
    bool TracerouteAddress(const char* address, int deviceType) override;
    void ShowConfigFile(const char* deviceName, int deviceType, MapOpContext* context) override;
    void ShowLiveConfigFile(const char* deviceName, int deviceType) override;
    bool RetrieveLiveConfig(const char* deviceName, int deviceType) override;
    bool RetrieveLiveConfigMode2(const char* deviceName, int deviceType) override;
    void CompareDeviceConfigFiles(const char* deviceName, int deviceType, MapOpContext* context) override;
    void SetDeviceAccessInfo(const char* deviceName, int deviceType) override;
    bool UpdateDeviceConfig(const char* deviceName, int deviceType, int value) override;
    bool DeleteDeviceConfig(const char* deviceName, int deviceType, int value) override;
    bool OfferLiveConfigUpdate(const char* deviceName, int deviceType, std::string* text) override;
    bool ReplaceDeviceConfigFile(const char* deviceName, int deviceType, const char* newPath, bool confirm) override;
    bool ExecuteDeviceCommand(UINT command, const char* deviceName, int deviceType, MapOpContext* context) override;
    void LiveAccessOp56() override;
    bool CheckIpAddress(const char* text) override;
    void LoadExternalTools(const char* deviceName, int deviceType) override;
    void LaunchExternalTool(UINT command) override;
    void ShowPathsBetweenPoints(const char* source, const char* destination, QWidget* parent, void* entity,
                                bool askMaximum) override;
    int DatasetCenterOp26(LPARAM a, LPARAM b, LPARAM c) override;
    int GuiPathOp8(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e) override;
    int GuiPathOp9(LPARAM a, LPARAM b, LPARAM c) override;

private:
    CMainFrame* m_frame = nullptr;
};
