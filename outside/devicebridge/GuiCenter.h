#pragma once
// The adaptor through which the feature libraries reach the program's windows
// (active map view, object browser, validate-map pane, recent files). The
// program implements it (GuiCenterImpl) and installs its creator at start;
// Instance() then answers the program's object. Before that, the base
// object answers: every window operation does nothing and answers
// false/null/empty. The eight operations from PopupAPInformationDlg to
// CurrWorkspaceIsNull are devicebridge's own and are not overridden.
#include "outside/basekit/QXGuid2.h"
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPoint>

#include <map>
#include <string>
#include <vector>

class CTopologyBaseView;
class QWidget;
namespace platform { class View; }

class GuiCenter : public CQXAdaptorBase {
public:
    static GuiCenter* Instance();

    const char* GetDllKey() const override;

    virtual void RefreshObjectBrowser();
    virtual void SetMonitorTimer(int seconds);
    // The active view of the main window's active frame; with mapOnly a view
    // that is no map view answers null.
    virtual platform::View* GetActiveView(bool mapOnly);
    virtual std::string GetMapConfigPathOfDevice(const std::string& deviceName);
    virtual QXGuid2 GetActiveMapGuid();
    virtual CTopologyBaseView* FindMapViewByGuid(QXGuid2 mapId);
    virtual bool AddAutoBuildDevices();

    // devicebridge's own.
    virtual void PopupAPInformationDlg(QWidget* parent, const std::string& title, const std::string& text);
    virtual bool JudgeL2TopologyEmpty(bool showMessage);
    virtual bool JudgeWorkspaceEmpty(bool showMessage);
    virtual bool JudgeNetSettingEmpty(bool showMessage);
    virtual bool JudgeDataSetEmpty(const std::string& dataSet, const std::vector<int>& types, bool showMessage,
                                   bool anyType);
    virtual bool HasActiveInstantMonitor();
    virtual void RefreshMplsCloud();
    virtual bool CurrWorkspaceIsNull();

    virtual bool AddDevicesToMap(const std::map<std::string, int>& devices, bool newMap);
    virtual void ShowDeviceConfigFile(const char* deviceName, int deviceType, int gotoRow, const char* findText);
    virtual void AddUnknownDeviceOnLan(const std::string& deviceName, QPoint& position);
    virtual bool StopSearch();
    virtual bool RefreshValidateMap(CTopologyBaseView* view, bool compareAgain);
    virtual bool IsRecentFileCandidate(const char* path);
    virtual bool ShowValidateMap(CTopologyBaseView* view, bool compareAgain);
    virtual bool IsValidatePaneOpen();
    virtual void SetValidateLockState(bool locked);
    virtual void CloseValidatePane();
};
