#pragma once
// The program's implementation of devicebridge's GuiCenter: what the feature
// libraries need of the main window, the active map view and the object
// browser. One object (Instance, also the creator that start-up installs).
#include "outside/devicebridge/GuiCenter.h"
#include "platform/core/WinTypes.h"

#include <QPointer>

class CValidateMapPaneDlg;
class QWidget;

class GuiCenterImpl : public GuiCenter {
public:
    static constexpr int kMaxDirectDevices = 50;
    // Dispatcher message of the validate-map pane and its operations.
    static constexpr UINT kValidatePaneMessage = 1168;

    static GuiCenterImpl* Instance();
    // The creator installed into GuiCenter::Instance().
    static CQXAdaptorBase* Create() { return Instance(); }

    void RefreshObjectBrowser() override;
    void SetMonitorTimer(int seconds) override;
    platform::View* GetActiveView(bool mapOnly) override;
    std::string GetMapConfigPathOfDevice(const std::string& deviceName) override;
    QXGuid2 GetActiveMapGuid() override;
    CTopologyBaseView* FindMapViewByGuid(QXGuid2 mapId) override;
    bool AddAutoBuildDevices() override;
    bool AddDevicesToMap(const std::map<std::string, int>& devices, bool newMap) override;
    void ShowDeviceConfigFile(const char* deviceName, int deviceType, int gotoRow, const char* findText) override;
    void AddUnknownDeviceOnLan(const std::string& deviceName, QPoint& position) override;
    bool StopSearch() override;
    bool RefreshValidateMap(CTopologyBaseView* view, bool compareAgain) override;
    bool IsRecentFileCandidate(const char* path) override;
    bool ShowValidateMap(CTopologyBaseView* view, bool compareAgain) override;
    bool IsValidatePaneOpen() override;
    void SetValidateLockState(bool locked) override;
    void CloseValidatePane() override;

    // The validate-map pane window, made on the first call with the given
    // parent (the main window); the docking pane that shows it then owns it.
    CValidateMapPaneDlg* GetValidatePaneDlg(QWidget* parent);

    // The temporary folder that recent files must not lie in (tests may set it;
    // empty: it cannot be read, and every path is a candidate).
    void SetTempFolder(const std::string& folder) { m_temp = folder; m_tempSet = true; }

private:
    CTopologyBaseView* ActiveMapView();
    bool FillValidatePane(CTopologyBaseView* view, bool compareAgain, bool withExtension);
    QPointer<CValidateMapPaneDlg> m_validatePane;
    std::string m_temp;
    bool m_tempSet = false;
};
