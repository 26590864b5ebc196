#pragma once
// What the program's adaptors need of the main frame and its object browser.
// The main frame implements IShellFrame and registers itself as the main
// window (SetMainShell) once it is created, and unregisters before it goes;
// the adaptors do nothing while no main window is registered. Not owned.
#include "mapview/IHostMapView.h"
#include "outside/devicebridge/IObjectBrowser.h"
#include "platform/core/WinTypes.h"

#include <map>
#include <string>

class QTreeView;
namespace platform { class MainFrameBase; }

// The object browser operations beyond its outside interface.
class IShellBrowser : public IObjectBrowser {
public:
    virtual QTreeView* GetTree() const = 0;
    virtual bool LeaveSearch() = 0;
    // Selects the device's item; false when the tree has none.
    virtual bool SelectDeviceItem(const std::string& name) = 0;
};

class IShellFrame {
public:
    virtual ~IShellFrame() = default;
    virtual platform::MainFrameBase* GetFrame() = 0;
    // Null while the browser does not exist.
    virtual IShellBrowser* GetObjectBrowser() = 0;
    virtual void ShowDockingPane(UINT paneId, bool show) = 0;
    // Brings the pane to the front; false when there is no such pane.
    virtual bool SelectDockingPane(UINT paneId) = 0;
};

IShellFrame* GetMainShell();
void SetMainShell(IShellFrame* shell);
