/*
 * Forwards requests from map views to the main frame's panes, browser, active view and recent-file
 * list. Construction makes the object the global map host and lends the frame's zoom box to the
 * tip manager; destruction withdraws each only if it is still the current one. Showing properties
 * looks up the property bar and remembers it, and clearing relies on that memory alone.
 */
#include "app/MapHostAdaptor.h"

#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/panes/CPropertyBar.h"
#include "app/browser/ObjectBrowser.h"
#include "facetpack/ResourceIds.h"
#include "platform/ui/Document.h"
#include "mapview/CTopologyView.h"
#include "mapview/tips/MapTipManager.h"

#include <QDockWidget>

#include <stdexcept>

MapHostAdaptor* MapHostAdaptor::Install(CMainFrame* mainFrame)
{
    return mainFrame ? new MapHostAdaptor(mainFrame) : nullptr; // a child of the frame
}

MapHostAdaptor::MapHostAdaptor(CMainFrame* mainFrame) : QObject(mainFrame), m_frame(mainFrame)
{
    setObjectName(QStringLiteral("MapHostAdaptor"));
    SetMapHost(this);
    // The map views keep the frame's zoom box in step through the tip manager.
    MapTipManager::Instance()->SetZoomBox(mainFrame->GetZoomBox());
    // A new main window: the close of an earlier one is over.
    MapTipManager::Instance()->SetClosing(false);
}

MapHostAdaptor::~MapHostAdaptor()
{
    // Another adaptor may have become the host since; its registration must survive this one's
    // end.
    if (GetMapHost() == this)
        SetMapHost(nullptr);
    if (MapTipManager::Instance()->GetZoomBox() == m_frame->GetZoomBox())
        MapTipManager::Instance()->SetZoomBox(nullptr);
}

void MapHostAdaptor::ShowDockingPane(UINT paneId, bool show)
{
    m_frame->ShowDockingPane(paneId, show);
}

// Looks the bar up afresh on each call and stores it for ClearProperty. The result may be null.
CPropertyBar* MapHostAdaptor::PropertyBar()
{
    m_propertyBar = m_frame->GetPropertyBar();
    return m_propertyBar.data();
}

void MapHostAdaptor::ShowMapProperty(CTopologyView* view, bool activate)
{
    CPropertyBar* bar = PropertyBar();
    // A view without a map is ignored, and the bar keeps what it shows.
    if (!bar || !view || !view->GetNetMap())
        return;
    bar->ShowMapProperty(view->GetNetMap(), view, activate);
}

void MapHostAdaptor::ShowComponentProperty(CTopologyView* view, const graphics::CCompBase* component, bool activate)
{
    CPropertyBar* bar = PropertyBar();
    if (bar && view && component)
        bar->ShowComponentProperty(component, activate, view);
}

bool MapHostAdaptor::IsPaneSelected(UINT paneId) const
{
    const QDockWidget* pane = m_frame->GetPaneManager().FindPane(int(paneId));
    // A pane behind another tab of its group is hidden from view.
    return pane && pane->isVisible() && !pane->visibleRegion().isEmpty();
}

void MapHostAdaptor::FloatDockingPane(UINT paneId, const QRect& screenRect)
{
    m_frame->ShowDockingPane(paneId, true);
    QDockWidget* pane = m_frame->GetPaneManager().FindPane(int(paneId));
    if (!pane)
        return;
    // Set before the pane is shown, so that the floating window does not take the activation from
    // the window in use.
    pane->setAttribute(Qt::WA_ShowWithoutActivating);
    pane->setFloating(true);
    // Screen coordinates hold only once the pane floats as its own window; while docked, the
    // layout decides its place.
    pane->setGeometry(screenRect);
    pane->show();
}

void MapHostAdaptor::ClearProperty(CTopologyView* view)
{
    // Null until some property was requested, so a view that closes before that clears nothing.
    if (CPropertyBar* bar = m_propertyBar.data())
        bar->ClearProperty(view);
}

void MapHostAdaptor::LocateDevice(const std::string& name)
{
    m_frame->RouteFrameCommand(ID_VIEW_NETWORK_BROWSER);
    // The workspace pane holds the browser.
    m_frame->ShowDockingPane(ID_PROJECT_PANE, true);
    // The browser is asked for only after the command and the pane have had their turn. The answer
    // is dropped, so an unknown device leaves the pane open without a message.
    if (IShellBrowser* browser = m_frame->GetObjectBrowser())
        browser->SelectDeviceItem(name);
}

void MapHostAdaptor::RemoveDeviceGroupItem(const std::string& name)
{
    if (ObjectBrowser* browser = m_frame->GetBrowser())
        browser->RemoveDeviceGroupItem(name.c_str());
}

void MapHostAdaptor::SelectDrawingSymbol(int symbolId)
{
    // Without an active map view the request is dropped, not kept for the next one.
    if (CTopologyView* view = m_frame->GetActiveTopologyView())
        view->ArmDrawingSymbol(symbolId);
}

void MapHostAdaptor::RemoveFromRecentFileList(const QString& path)
{
    CGuiApp* app = CGuiApp::Instance();
    if (!app)
        return;
    // Only this exception type is absorbed; others reach the calling map view.
    try {
        app->RemoveFromRecentFileList(path);
    } catch (const std::invalid_argument&) {
        // A path the list cannot hold was never in it.
    }
}
