/*
 * Carries out requests to the main window, the open map views and the validate pane for callers
 * that hold none of them. Each request looks up its target afresh through the shell, the map
 * centre or the message dispatcher and copes with a missing one, so calls are possible before the
 * main window exists. The dialog of the validate pane is the one widget kept here: it must have
 * been made by GetValidatePaneDlg before the pane can be filled.
 */
#include "app/GuiCenterImpl.h"

#include "app/IShellFrame.h"
#include "devicetools/viewer/DeviceConfigFileOpener.h"
#include "mapview/panes/CValidateMapPaneDlg.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QDockWidget>
#include <QTreeView>

namespace {
IHostMapView* HostView(CTopologyBaseView* view)
{
    // A cast across to the interface; it gives null for a null view and for a view without the
    // interface.
    return dynamic_cast<IHostMapView*>(view);
}
} // namespace

GuiCenterImpl* GuiCenterImpl::Instance()
{
    static GuiCenterImpl impl;
    return &impl;
}

void GuiCenterImpl::RefreshObjectBrowser()
{
    IShellFrame* shell = GetMainShell();
    IShellBrowser* browser = shell ? shell->GetObjectBrowser() : nullptr;
    QTreeView* tree = browser ? browser->GetTree() : nullptr;
    if (!tree)
        return;
    // Painting is held back during the refill, so the tree is drawn once at the end and not while
    // its rows change.
    tree->setUpdatesEnabled(false);
    browser->Refill();
    tree->setUpdatesEnabled(true);
}

void GuiCenterImpl::SetMonitorTimer(int seconds)
{
    if (seconds <= 0)
        return;
    // Reaches the views open now; the value is not stored for views opened later.
    for (CTopologyBaseView* view : GuiMapCenter::Instance()->GetOpenMapViews())
        if (IHostMapView* host = HostView(view))
            host->SetMonitorTimer(seconds);
}

platform::View* GuiCenterImpl::GetActiveView(bool mapOnly)
{
    IShellFrame* shell = GetMainShell();
    platform::MainFrameBase* frame = shell ? shell->GetFrame() : nullptr;
    platform::View* view = frame ? frame->GetActiveView() : nullptr;
    // With mapOnly set, an active window of another kind counts as no view.
    if (mapOnly && !dynamic_cast<CTopologyBaseView*>(view))
        return nullptr;
    return view;
}

CTopologyBaseView* GuiCenterImpl::ActiveMapView()
{
    return dynamic_cast<CTopologyBaseView*>(GetActiveView(true));
}

std::string GuiCenterImpl::GetMapConfigPathOfDevice(const std::string& deviceName)
{
    CTopologyBaseView* view = ActiveMapView();
    if (!view)
        return std::string();
    return MapUtil::GetMapConfigPathOfDevice(view->GetMapFilePath().GetFilePath(), deviceName);
}

QXGuid2 GuiCenterImpl::GetActiveMapGuid()
{
    CTopologyBaseView* view = ActiveMapView();
    // -1 is the answer both without an active map view and for a view that has no map yet.
    if (!view || !view->GetNetMap())
        return QXGuid2(-1);
    return view->GetNetMap()->GetGuid();
}

CTopologyBaseView* GuiCenterImpl::FindMapViewByGuid(QXGuid2 mapId)
{
    // The active view is tried first, so it is the one returned when two windows show the same
    // map.
    CTopologyBaseView* active = ActiveMapView();
    if (active && active->GetNetMap() && active->GetNetMap()->GetGuid().GetValue() == mapId.GetValue())
        return active;
    for (CTopologyBaseView* view : GuiMapCenter::Instance()->GetOpenMapViews())
        if (view->GetNetMap() && view->GetNetMap()->GetGuid().GetValue() == mapId.GetValue())
            return view;
    return nullptr;
}

bool GuiCenterImpl::AddAutoBuildDevices()
{
    // No automatic build is kept by this workspace store: nothing to add.
    return false;
}

bool GuiCenterImpl::AddDevicesToMap(const std::map<std::string, int>& devices, bool newMap)
{
    if (devices.empty())
        return false;
    // A copy, because the choice below may replace the devices while the caller's map stays
    // unchanged.
    std::map<std::string, int> placed = devices;
    // Exactly kMaxDirectDevices devices are still placed directly; one more brings up the group
    // choice, and cancelling it adds nothing.
    if (devices.size() > static_cast<std::size_t>(kMaxDirectDevices)) {
        std::vector<std::vector<std::string>> lists, other;
        bool colours = false;
        if (!GuiDeviceCenter::Instance()->PickDeviceGroups(lists, colours, nullptr, "Map Device Group", 1, other, 0,
                                                           true))
            return false;
        placed.clear();
        for (const auto& list : lists)
            for (const std::string& name : list)
                placed.emplace(name, 0);
    }
    CTopologyBaseView* view = newMap ? nullptr : ActiveMapView();
    // A single device that is already on the active map is blinked and centred instead of being
    // added a second time.
    if (view && devices.size() == 1) {
        if (graphics::CCompDevice* existing =
                graphics::CMapCompFinder(view->GetNetMap()).FindDevice(devices.begin()->first, false)) {
            view->BlinkObject(existing);
            view->CenterComp(existing);
            return true;
        }
    }
    bool created = false;
    // Reached without an active map view as well as for newMap, so either case opens a new window.
    if (!view) {
        view = GuiMapCenter::Instance()->NewMapWindow(1, 0);
        if (!view)
            return false;
        created = true;
    }
    // A window opened above stays open even if it cannot take devices.
    IHostMapView* host = HostView(view);
    if (!host)
        return false;
    host->AddDevicesToMap(placed, created);
    // Only a map that existed before is verified after the addition; a new one is not.
    if (!created)
        host->VerifyMap();
    return true;
}

void GuiCenterImpl::ShowDeviceConfigFile(const char* deviceName, int deviceType, int gotoRow, const char* findText)
{
    DeviceConfigFileOpener(deviceName, deviceType, nullptr).ShowConfigFile(gotoRow, findText);
}

void GuiCenterImpl::AddUnknownDeviceOnLan(const std::string& deviceName, QPoint& position)
{
    // Works on the active map, or on a new one when none is active.
    CTopologyBaseView* view = ActiveMapView();
    if (!view)
        view = GuiMapCenter::Instance()->NewMapWindow(1, 0);
    if (IHostMapView* host = HostView(view))
        host->AddUnknownDeviceOnLan(deviceName, position);
}

bool GuiCenterImpl::StopSearch()
{
    // The question comes only while a search runs. Answering No returns false and leaves
    // everything as it is.
    if (GuiSearchCenter::Instance()->IsSearching() &&
        platform::MessageBox(nullptr, "The system is running the Searching.Are you sure you want to stop it?", {},
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDNO)
        return false;
    IShellFrame* shell = GetMainShell();
    IShellBrowser* browser = shell ? shell->GetObjectBrowser() : nullptr;
    if (!browser)
        return false;
    browser->LeaveSearch();
    // True means that the browser was told to leave the search; without a browser the result is
    // false, even after a Yes.
    return true;
}

CValidateMapPaneDlg* GuiCenterImpl::GetValidatePaneDlg(QWidget* parent)
{
    // The parent counts only for the call that makes the dialog; later calls return the same one
    // and ignore theirs.
    if (!m_validatePane)
        m_validatePane = new CValidateMapPaneDlg(parent); // owned by its parent, then by the pane
    return m_validatePane;
}

bool GuiCenterImpl::FillValidatePane(CTopologyBaseView* view, bool compareAgain, bool withExtension)
{
    // The receiver answers command 2 with the dock's address as an integer. The cast checks
    // nothing, so the receiver must hand over a QDockWidget pointer or 0.
    auto* pane = reinterpret_cast<QDockWidget*>(
        MessageDispatcher::Instance()->CallReceiver(0, kValidatePaneMessage, 2, 0));
    // If the dock, the dialog or the view is missing, the pane is closed, so it does not go on
    // showing an earlier map.
    if (!pane || !m_validatePane || !view) {
        CloseValidatePane();
        return false;
    }
    pane->setWindowTitle(QStringLiteral("Validate Map: %1")
                             .arg(QString::fromStdString(view->GetMapFilePath().GetMapName(withExtension))));
    m_validatePane->AttachView(view);
    m_validatePane->Refresh(compareAgain);
    return true;
}

bool GuiCenterImpl::RefreshValidateMap(CTopologyBaseView* view, bool compareAgain)
{
    // Unlike ShowValidateMap this does not send command 0 first, and the title shows the map name
    // without its extension.
    return FillValidatePane(view, compareAgain, false);
}

bool GuiCenterImpl::IsRecentFileCandidate(const char* path)
{
    if (!path)
        return false;
    // The system's folder is asked for once and kept for the whole run; a folder set on this
    // object takes its place.
    static const std::string temp = QDir::tempPath().toStdString();
    const std::string& folder = m_tempSet ? m_temp : temp;
    // Needed because an empty text is found in every path, which would turn all files away.
    if (folder.empty())
        return true;
    // The folder may stand anywhere in the path, not only at its start: with folder "/tmp", both
    // "/tmp/a" and "/data/tmp/a" are refused.
    return std::string(path).find(folder) == std::string::npos;
}

bool GuiCenterImpl::ShowValidateMap(CTopologyBaseView* view, bool compareAgain)
{
    // Command 0 goes out before the fill, which then asks for the dock with command 2.
    MessageDispatcher::Instance()->CallReceiver(0, kValidatePaneMessage, 0, 0);
    return FillValidatePane(view, compareAgain, true);
}

bool GuiCenterImpl::IsValidatePaneOpen()
{
    // Only the answer 1 counts as open.
    return MessageDispatcher::Instance()->CallReceiver(0, kValidatePaneMessage, 4, 0) == 1;
}

void GuiCenterImpl::SetValidateLockState(bool locked)
{
    // Before the dialog exists the state is dropped, not remembered for it.
    if (m_validatePane)
        m_validatePane->SetLockState(locked);
}

void GuiCenterImpl::CloseValidatePane()
{
    // Command 1 goes to the pane's receiver; the dialog pointer is kept for the next fill.
    MessageDispatcher::Instance()->CallReceiver(0, kValidatePaneMessage, 1, 0);
}
