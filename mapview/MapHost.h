#pragma once
// What the map windows need of the program's main frame and application:
// its docking panes, arming the active view with a device symbol, the
// recent-file list and the property pane. The program installs its host once
// the main frame exists and removes it before the frame goes; without a host
// the map windows leave those parts alone. Not owned.
#include "platform/core/WinTypes.h"

#include <QRect>
#include <QString>

#include <string>

class CTopologyView;
namespace graphics { class CCompBase; }

class IMapHost {
public:
    virtual ~IMapHost() = default;
    virtual void ShowDockingPane(UINT paneId, bool show) = 0;
    // Arms the active map view's edit control to draw the device symbol.
    virtual void SelectDrawingSymbol(int symbolId) = 0;
    virtual void RemoveFromRecentFileList(const QString& path) = 0;
    // The property pane shows the view's map or one of its objects (activate:
    // the pane comes to the front), or lets the view go.
    virtual void ShowMapProperty(CTopologyView* view, bool activate) = 0;
    virtual void ShowComponentProperty(CTopologyView* view, const graphics::CCompBase* component, bool activate) = 0;
    virtual void ClearProperty(CTopologyView* view) = 0;
    // Whether the docking pane is the one shown of its group.
    virtual bool IsPaneSelected(UINT paneId) const = 0;
    // Shows the docking pane without activating it, floating at the screen rectangle.
    virtual void FloatDockingPane(UINT paneId, const QRect& screenRect) = 0;
    // The network pane comes up with the device's item selected.
    virtual void LocateDevice(const std::string& name) { (void)name; }
    // The object browser drops the device group's item.
    virtual void RemoveDeviceGroupItem(const std::string& name) { (void)name; }
};

IMapHost* GetMapHost();
void SetMapHost(IMapHost* host);

// The numbered message the map document posts to the main window after an
// open and after a save.
constexpr UINT WM_MAP_OPENED = WM_USER + 123;
