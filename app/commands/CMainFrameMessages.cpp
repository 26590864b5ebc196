// The main frame's numbered messages: each WM_USER message a library, a
// worker thread or a window of the program sends to the main window.
#include "mapview/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/startpage/AdvertisementFetcher.h"
#include "app/startpage/AdvertisementLink.h"
#include "app/startpage/CStartupView.h"
#include "app/CQXTabClientWnd.h"
#include "mapview/CTopologyView.h"
#include "app/commands/FrameRequests.h"
#include "devicetools/detector/CSkTipIpDlg.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/core/Ipv4.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"
#include "update/QXChkUpdFacade.h"

#include <QLabel>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QToolTip>

#include <log4cpp/Category.hh>

#include <memory>
#include <string>

namespace {
// The parameter carries the address of a text, and zero becomes a null pointer that the caller has
// to test. Nothing is copied, so the sender's text must stay valid while the message is handled.
const char* Text(WPARAM w)
{
    return reinterpret_cast<const char*>(w);
}

} // namespace

LRESULT CMainFrame::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sent through the frame's message target, the same one PostMessage uses, and not by a direct
    // call of WindowProc.
    return platform::SendMessage(m_msgTarget, message, wParam, lParam);
}

bool CMainFrame::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return platform::PostMessage(m_msgTarget, message, wParam, lParam);
}

// Messages above WM_USER are offered to the dispatcher's receivers first. If one takes the
// message, the answer is 1 and the switch is never reached, so a case below runs just for messages
// that no receiver claimed.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message > WM_USER) {
        LRESULT result = 0;
        if (MessageDispatcher::Instance()->DispatchMessage(message, wParam, lParam, &result))
            return 1;
    }
    switch (message) {
    case WM_QX_UPDATE_RESULT:
        OnUpdateResult(wParam, lParam);
        return 0;
    case WM_QX_SHOW_RECORD_MAP: {
        const auto* request = reinterpret_cast<const MapViewRequest*>(wParam);
        auto** out = reinterpret_cast<CTopologyBaseView**>(lParam);
        CTopologyBaseView* view = nullptr;
        // A missing request is a plain question: the active view, or null, is written to out, and
        // no window is opened or brought forward. With useActive set the active view is also
        // taken, but the steps after the search still apply.
        if (!request || request->useActive) {
            view = GetActiveTopologyView();
            if (!request) {
                if (out)
                    *out = view;
                return 0;
            }
        } else {
            // firstFirst decides which of the two identifiers is tried first; the other is the
            // fallback. With it false the order is second, then first.
            const QXGuid2 order[2] = {request->firstFirst ? request->first : request->second,
                                      request->firstFirst ? request->second : request->first};
            CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
            for (const QXGuid2& id : order) {
                if (!id.IsValid())
                    continue;
                // A map that is already open is preferred. The workspace's stored maps are
                // searched after that, and only if there is a workspace, so the same map is not
                // opened twice.
                if ((view = GuiCenter::Instance()->FindMapViewByGuid(id)))
                    break;
                if (!baseline)
                    continue;
                for (CMapNode* node : baseline->GetMaps()) {
                    // The file is opened only once the identifiers agree. If opening fails, view
                    // stays null and the search goes on, in the end with the second identifier.
                    if (node->GetGuid().GetValue() == id.GetValue() &&
                        (view = GuiMapCenter::Instance()->OpenMapFileReporting(node->GetFullName(), this)))
                        break;
                }
                if (view)
                    break;
            }
        }
        // Neither identifier led to a map, or no map was active: a new one is made, so the sender
        // normally gets a view. It can still be null if no window came up, and out then receives
        // null.
        if (!view) {
            GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
            view = GetActiveTopologyView();
        }
        if (view) {
            if (auto* frame = dynamic_cast<platform::ChildFrame*>(view->GetParentFrame()))
                MDIActivate(frame);
        }
        if (out)
            *out = view;
        return 0;
    }
    case WM_QX_PROPERTY_TITLE:
        // The answer tells the sender whether there was a pane to title: 0 without one, 1
        // otherwise. A null text clears the title.
        if (!m_panes->FindPane(static_cast<int>(ID_PROPETTY_PANE)))
            return 0;
        SetPaneTitle(ID_PROPETTY_PANE, QString::fromUtf8(Text(wParam) ? Text(wParam) : ""));
        return 1;
    case WM_QX_STATUS_PROGRESS:
        // wParam done, lParam total, as the senders give them.
        if (m_taskPane)
            m_taskPane->setText(m_statusText);
        SetProgress(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_QX_MAP_VIEW_NOTIFY:
        if (CTopologyView* view = GetActiveTopologyView())
            view->viewport()->update();
        return 0;
    case WM_QX_SHOW_DOCKING_PANE:
        ShowDockingPane(static_cast<UINT>(wParam), lParam != 0);
        return 1;
    case WM_QX_TAB_WORKSPACE:
        if (m_tabClient)
            GetMdiArea()->update();
        return 1;
    case WM_QX_CALL_RECEIVER:
        MessageDispatcher::Instance()->CallReceiver(0, 1087, wParam, lParam);
        return 1;
    case WM_QX_IMPORT_INTO:
        // The workspace store has no import target of this kind.
        return 1;
    case WM_QX_REFILL_BROWSER:
        if (IShellBrowser* browser = GetObjectBrowser())
            browser->Refill();
        return 0;
    case WM_QX_ADD_DROPPED_DEVICE:
        return OnAddDroppedDevice(Text(wParam), lParam != 0);
    case WM_QX_AUTO_SAVE:
        // wParam decides whether untitled maps are saved too; the Save command of the menu sends
        // 1.
        OnSaveNow(wParam != 0);
        return 1;
    case QXMSG_SHOW_RECEIVED_FILES:
        // The received-files window belongs to the map sender; without it nothing answers.
        return 0;
    case WM_QX_MAP_OPENED:
        // Relayed to the start page; without one the message is not handled.
        if (m_startPage)
            platform::PostMessage(m_startPage->GetHandle(), message, wParam, lParam);
        return 0;
    case WM_QX_ACTIVATE_MAP: {
        // The map model keeps no drawn paths by identifier: nothing to delete.
        return 0;
    }
    case WM_QX_TOOLTIP_REQUEST: {
        const auto* tip = reinterpret_cast<const TooltipRequest*>(wParam);
        if (!tip)
            return 0;
        const QString text = QString::fromUtf8(tip->text ? tip->text : "");
        // With a kind and a window the tip appears at the window's lower left corner: for a window
        // 24 high, at its local point (0, 24), turned into screen coordinates. Otherwise the given
        // point is used as a screen position. With neither, nothing is shown and the answer is
        // still 1.
        if (tip->kind != 0 && tip->window)
            QToolTip::showText(tip->window->mapToGlobal(QPoint(0, tip->window->height())), text, tip->window);
        else if (tip->point)
            QToolTip::showText(*tip->point, text);
        return 1;
    }
    case WM_QX_HIDE_TOOLTIP:
        QToolTip::hideText();
        return 1;
    case WM_QX_RENAME_DEVICE: {
        CTopologyView* view = GetActiveTopologyView();
        // wParam is the present name and lParam the new one. This renames the device drawn on the
        // active map and marks its document modified; it does not call the workspace's own rename.
        // A name that is not on the map changes nothing.
        if (view && Text(wParam) && reinterpret_cast<const char*>(lParam) && view->GetNetMap()) {
            if (graphics::CCompDevice* device = graphics::CMapCompFinder(view->GetNetMap()).FindDevice(Text(wParam))) {
                device->SetName(reinterpret_cast<const char*>(lParam));
                view->GetNetMap()->ComponentChanged(device);
                view->GetDocument()->SetModifiedFlag(true);
                view->viewport()->update();
            }
        }
        return 0;
    }
    case WM_QX_REALIGN_LABELS:
        RefreshMapViews();
        return 0;
    case WM_QX_ADVERTISEMENT: {
        // The fetcher posts its text and link as one object with the message
        // (PostObject), freed with it whatever becomes of it.
        if (std::unique_ptr<AdvertisementItem> item = platform::TakePayload<AdvertisementItem>(lParam))
            if (m_adLinkHandler)
                m_adLinkHandler->Show(*item);
        return 0;
    }
    case WM_QX_MOUSE_CAPTURE:
        CGlobalSet::Instance()->SetMouseCapture(wParam ? 1 : 0);
        CSkTipIpDlg::Instance().SyncMouseCaptureButton();
        return 1;
    case WM_QX_DEVICE_GROUP_MAP:
        // The workspace store keeps no device groups.
        return 0;
    case WM_QX_PATH_LOG_PANE:
        if (wParam == 10) {
            ShowDockingPane(ID_MAPPATHLOG_PANE, true);
        } else if (wParam == 11) {
            // The title is owned by the message, so it is taken over before the pane is looked
            // for. That way it is freed even when the pane does not exist.
            std::unique_ptr<std::string> title = platform::TakePayload<std::string>(lParam);
            if (title && m_panes->FindPane(static_cast<int>(ID_MAPPATHLOG_PANE)))
                SetPaneTitle(ID_MAPPATHLOG_PANE, QString::fromStdString(*title));
        }
        return 0;
    case WM_QX_MAP_DEVICE_GROUPS:
        // The pointer went through an integer and lost its type, so the sender must have converted
        // it from a CTopologyBaseView pointer. A null or another kind of view arrives as null, and
        // the method has to accept that.
        MapDeviceGroups(reinterpret_cast<const std::vector<std::vector<std::string>>*>(wParam),
                        dynamic_cast<CTopologyView*>(reinterpret_cast<CTopologyBaseView*>(lParam)));
        return 0;
    case WM_QX_TAB_MOUSE:
        // The position is packed as two signed 16-bit halves, x low and y high. 0x0014FFF6 gives x
        // = -10 and y = 20; without the casts to short, x would come out as 65526.
        return OnTabMouse(wParam, QPoint(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)));
    case WM_QX_PLACE_DEVICES:
        return PlaceDevicesOnMap(wParam, reinterpret_cast<const DeviceTypeList*>(lParam));
    default:
        return 0;
    }
}

void CMainFrame::OnUpdateResult(WPARAM wParam, LPARAM lParam)
{
    // Taken over first, so the notes are freed on every return below, including the two that just
    // show a message.
    std::unique_ptr<std::vector<char>> notes = platform::TakePayload<std::vector<char>>(lParam);
    if (wParam == 1) {
        platform::MessageBox(this, QStringLiteral("No update is required right now. Please check back later..."),
                             QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (wParam == 2) {
        platform::MessageBox(
            this,
            QStringLiteral("Failed to download the update files becuase of network problems, please try later."),
            QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // From here on the result is 0, there are notes to show and there is a checker to show them.
    if (wParam != 0 || !notes || !m_updateChecker)
        return;
    // The notes are counted bytes that need not end in a zero. The temporary string adds the
    // terminator and lives until ShowUpdateTip returns.
    const tagDealCode answer = m_updateChecker->ShowUpdateTip(std::string(notes->data(), notes->size()).c_str());
    if (answer == DEAL_INSTALL_NOW) {
        SetInstallNow(true);
        // The close is queued and runs from the event loop after this handler has returned, not in
        // the middle of it. The install flag is set before, so it is in place when the window
        // closes.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

LRESULT CMainFrame::OnAddDroppedDevice(const char* text, bool useActive)
{
    GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    if (!gni || !text)
        return 0;
    std::string name;
    // Blanks are removed everywhere, not just at the ends: "core 1" is looked up as "core1". A
    // text of blanks alone ends up empty and is refused.
    for (const char* c = text; *c; ++c)
        if (*c != ' ')
            name += *c;
    if (name.empty())
        return 0;
    // 1021 serves as the mark for "not identified" and is tested again below. A known address is
    // replaced by the name and kind of the router that owns the interface; an unknown address or
    // name keeps its text and this type.
    int type = 1021;
    if (platform::isIpv4(name)) {
        if (AnInterfaceInfo* itf = gni->getInterface(name)) {
            if (RouterInfo* router = gni->getRouter(itf->getRouterNumber(), true)) {
                name = router->name;
                type = DeviceTypeCode::KindOf(*router);
            }
        }
    } else if (ConfDeviceInfo* device = gni->getDevice(name, true)) {
        type = DeviceTypeCode::KindOf(*device);
    }
    CTopologyView* view = useActive ? GetActiveTopologyView() : nullptr;
    // Also reached when useActive was set but no map is active, so the drop still finds a place.
    if (!view) {
        GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
        view = GetActiveTopologyView();
    }
    if (!view)
        return 0;
    // A fresh position each time, so that drops in one second do not pile up.
    const int x = 50 + QRandomGenerator::global()->bounded(200);
    // bounded(200) yields 0 to 199, so both coordinates lie between 50 and 249. This position goes
    // to AddUnknownDevice alone; an identified device is handed over by name and type.
    const graphics::GPoint at{x, 50 + QRandomGenerator::global()->bounded(200)};
    if (type == 1021) {
        view->AddUnknownDevice(name, at);
    } else {
        std::map<std::string, int> one{{name, type}};
        GuiCenter::Instance()->AddDevicesToMap(one, false);
    }
    return 1;
}

LRESULT CMainFrame::PlaceDevicesOnMap(WPARAM mode, const std::map<std::string, int>* devices)
{
    if (!devices)
        return 0;
    // Mode 1 wants the active map. Without one it falls through and is treated like mode 0, which
    // passes true to AddDevicesToMap. Other modes place nothing and answer 0.
    if (mode == 1 && GetActiveTopologyView()) {
        GuiCenter::Instance()->AddDevicesToMap(*devices, false);
        return 1;
    }
    if (mode == 0 || mode == 1)
        return GuiCenter::Instance()->AddDevicesToMap(*devices, true) ? 1 : 0;
    return 0;
}

void CMainFrame::OnSaveNow(bool withUntitled)
{
    bool ok = true;
    if (CBaseline* baseline = QXRootImpl::Instance()->GetCurrentBaseline())
        ok = baseline->Save() && ok;
    // SaveMaps stands to the left of && on purpose: it has to run even when saving the workspace
    // failed. With the operands swapped, a failed workspace save would skip the maps.
    ok = GuiMapCenter::Instance()->SaveMaps(withUntitled) && ok;
    // Done after the maps were saved, so the refreshed list can take in what SaveMaps has just
    // written.
    if (CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline())
        baseline->RefreshMaps();
    // A failed save says so rather than "saved".
    SetStatusText(ok ? "Workspace saved." : "The workspace could not be saved.");
    if (!ok)
        log4cpp::Category::getInstance("gui").warn("save now: the workspace or a map could not be saved");
}
