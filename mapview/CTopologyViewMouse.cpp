// The map view's mouse: clicks that select and what the selection opens in
// the panes, panning, the wheel, double-click actions, the right button,
// hover feedback for switch ports, the device-detail pop-ups, and the end of
// in-place edits.
#include "mapview/CTopologyView.h"

#include "mapview/MapHost.h"
#include "mapview/TextInPlaceEdit.h"
#include "mapview/tips/CXTTipWindowEx.h"
#include "mapview/tips/MapTipManager.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/AddressText.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiL2MapCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiRTCenter.h"
#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompSwitchPort.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CBezierTracer.h"
#include "outside/topoview/CDeviceDetailWnd.h"
#include "outside/topoview/MapUtil.h"
#include "platform/ui/MessageTarget.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/SwitchPort.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

using namespace graphics;

namespace {

// Turns mouse events on the map into panning, selection, editing, zooming and hover feedback. A
// press, move or release is offered in a fixed order, first to the link tracer, then to the
// current drawing tool, then to panning, and last to the edit control, so one gesture stays with
// one handler from press to release. The handlers share m_panning with its anchor point,
// m_panCursor for the cursor shape, and m_tipComp for the device whose tip is up. After a left
// press the selection also drives the property, routing and layer-2 panes.
constexpr int kTipWidth = 240;
constexpr int kTipDelayMs = 400;
constexpr int kTipDisplayMs = 8000;
// The main frame's layer-2 table panes, in the order they are asked.
constexpr UINT kArpPane = 283;
constexpr UINT kMacPane = 282;
constexpr UINT kCdpPane = 551;
// Element kind the property pane leaves alone.
constexpr int kKindWithoutProperties = 7;
// The line tool of the drawing bar.
constexpr int kLineTool = 1;

GPoint ToG(const QPoint& p)
{
    return {p.x(), p.y()};
}

// The device type of the symbol a device is drawn with.
int SymbolDeviceType(const CCompDevice& device)
{
    const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(device.GetSymbolId());
    return symbol ? symbol->deviceType : device.GetType();
}

} // namespace

// ---- dispatch -----------------------------------------------------------------------

void CTopologyView::mousePressEvent(QMouseEvent* event)
{
    // The cursor is applied after the handler because the handlers change m_panning and
    // m_panCursor, which decide its shape.
    switch (event->button()) {
    case Qt::LeftButton: OnLeftDown(event); break;
    case Qt::RightButton: OnRightDown(event); break;
    case Qt::MiddleButton: OnMiddleDown(event); break;
    default: break;
    }
    ApplyCursor();
    event->accept();
}

void CTopologyView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLeftUp(event);
    else if (event->button() == Qt::MiddleButton)
        OnMiddleUp();
    ApplyCursor();
    event->accept();
}

void CTopologyView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double-click stands for the second press.
    switch (event->button()) {
    case Qt::LeftButton: OnLeftDoubleClick(event); break;
    case Qt::RightButton: OnRightDown(event); break;
    case Qt::MiddleButton: OnMiddleDoubleClick(event); break;
    default: break;
    }
    event->accept();
}

bool CTopologyView::viewportEvent(QEvent* event)
{
    // Forgetting the device along with the tip lets HoverTip show it again when the mouse returns
    // to the same device. The event still goes on to the base class.
    if (event->type() == QEvent::Leave && m_tip) {
        m_tip->HideTipWindow();
        m_tipComp = nullptr;
    }
    return CTopologyBaseView::viewportEvent(event);
}

// ---- the left button -------------------------------------------------------------

void CTopologyView::OnLeftDown(QMouseEvent* event)
{
    // Tips, label edits and blinking end before the press is given to anyone, whichever handler
    // takes it.
    const QPoint pos = event->position().toPoint();
    MapTipManager::Instance()->HideTip(this, true);
    EndEditing();
    if (m_tip)
        m_tip->HideTipWindow();
    m_tipComp = nullptr;
    NoBlink();
    CNetMap* map = GetNetMap();
    // A press on a handle of the followed link reshapes it; any other press
    // lets the link go.
    CBezierTracer& tracer = GetBezierTracer();
    // Returning here leaves the selection as it was; OnLeftUp finds the tracer dragging and
    // finishes the reshaping.
    if (map && tracer.IsShown() && tracer.BeginDrag(ClientToDoc(pos)))
        return;
    tracer.Reset();
    tracer.Show(false);
    // A drawing tool takes the press whole, so neither panning nor the selection sees it.
    if (drawtool::CDrawTool* tool = GetDrawTools().GetCurrentTool()) {
        setFocus();
        tool->OnLButtonDown(this, MouseFlagsOf(event->modifiers()), ToG(pos));
        viewport()->update();
        return;
    }
    CMapEditCtrl* edit = GetMapEditCtrl();
    // Placing is excluded so that a symbol can still be put down while pan mode is on.
    if (map && m_panMode && edit->GetType() != CBaseEditControl::TYPE_PLACING) {
        // In pan mode a press on empty map pans; on an object it edits.
        if (map->OnPassComponent(ClientToDoc(pos)) || edit->GetHandleIndex() == -2) {
            m_panCursor = 0;
        } else {
            m_panCursor = 1;
            // Holding Ctrl keeps the selection through the pan.
            if (!(event->modifiers() & Qt::ControlModifier))
                edit->SelectClear();
            m_panning = true;
            m_panAnchorPoint = pos;
        }
    }
    // Once a pan has begun the edit control is not told of the press. OnLeftUp matches this by
    // leaving before it passes on the release.
    if (map && !m_panning) {
        unsigned flags = MouseFlagsOf(event->modifiers());
        // In multiple-select state every click adds to the selection as with Ctrl.
        if (m_mapState == 2)
            flags |= MK_CONTROL_FLAG;
        // ShowDetailPopup reads the hover component on release, so it is set here too, in case no
        // mouse move came before the press.
        edit->SetHoverComp(map->OnPassComponent(ClientToDoc(pos)));
        edit->OnLButtonDown(flags, ClientToDoc(pos));
    }
    // This has to follow the edit control's handling, since the pane is chosen by the new
    // selection count.
    UpdatePropertyBar(0);
    setFocus();
    if (map && edit->GetSelectCount() > 0)
        SelectionFollowUp();
    HideDetailWnds();
    EndInPlaceEdit();
    viewport()->update();
}

// Brings the panes into line with the object just selected. A device known to the model as a
// router or switch refreshes a table pane, but only one that is selected in the main frame; a
// curved link is handed to the tracer.
void CTopologyView::SelectionFollowUp()
{
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    CCompBase* object = edit->GetCurrentSelect();
    if (!object)
        object = edit->GetSelect(0);
    if (!map || !object)
        return;
    edit->RefreshObject(object, map->GetZoom());
    IMapHost* host = GetMapHost();
    // The first selected pane in the given order wins: with both the MAC and CDP panes selected,
    // the MAC pane is returned. Zero means none is selected or there is no host, and the caller's
    // test treats it as false.
    const auto firstSelected = [host](std::initializer_list<UINT> panes) -> UINT {
        for (UINT pane : panes)
            if (host && host->IsPaneSelected(pane))
                return pane;
        return 0;
    };
    auto* device = dynamic_cast<CCompDevice*>(object);
    if (device && object->GetKind() == KIND_DEVICE && object->GetType() != TYPE_SWITCH_PORT) {
        const GlobalNetworkInfo* model = GetCurrentGNI();
        ConfDeviceInfo* info = model ? model->getDevice(device->GetDevNmgrID(), true) : nullptr;
        if (info && (info->isRouterInfo() || info->isSwitchInfo())) {
            const std::string& name = info->name;
            const int type = MapUtil::MapDeviceType(*info);
            // For a router the routing table goes before the layer-2 panes. A switch, or a router
            // while that pane is not selected, falls through to them.
            if (info->isRouterInfo() && host && host->IsPaneSelected(ID_IP_ROUTING_TABLE)) {
                GuiRTCenter* tables = GuiRTCenter::Instance();
                if (tables->IsSimulationMode())
                    tables->ShowRoutingTableSimulated(name, {}, "default-simulation", {}, type, 0, 0);
                else
                    tables->ShowRoutingTableLive(name, {}, "default-live", {}, type, 0, 0);
            } else if (const UINT pane = firstSelected({kArpPane, kMacPane, kCdpPane})) {
                GuiL2MapCenter::Instance()->ShowDeviceTable(name, type, int(pane), 0);
            }
            setFocus();
        }
    } else if (auto* curve = dynamic_cast<CCompBezierLink*>(object)) {
        // The tracer gets the link even when the setting hides it. OnLeftDown lets the handles be
        // dragged only while the tracer is shown.
        GetBezierTracer().SelectLinkBezier(map, curve);
        GetBezierTracer().Show(CGlobalSet::Instance()->GetCurveTracer());
        setFocus();
    }
    if (m_tipsFollowSelection)
        MapTipManager::Instance()->OpenDesignReader(object, this);
}

// No selection shows the map's own properties and a single object shows that object's. With two or
// more selected the pane keeps what it had.
void CTopologyView::UpdatePropertyBar(int flag)
{
    IMapHost* host = GetMapHost();
    if (!host || !GetNetMap())
        return;
    const CMapEditCtrl* edit = GetMapEditCtrl();
    const int count = edit->GetSelectCount();
    if (count == 0) {
        host->ShowMapProperty(this, flag != 0);
    } else if (count == 1) {
        // The current selection can be null although one object is selected, so the first selected
        // object stands in.
        const CCompBase* object = edit->GetCurrentSelect() ? edit->GetCurrentSelect() : edit->GetSelect(0);
        if (object->GetKind() != kKindWithoutProperties)
            host->ShowComponentProperty(this, object, flag != 0);
    }
}

void CTopologyView::EndInPlaceEdit()
{
    // A finished editor may still be held here, and the test keeps Finish from being called on it
    // again.
    if (m_textEdit && !m_textEdit->IsFinished())
        m_textEdit->Finish(true);
}

// Tests for the owner of the release in the same order as OnLeftDown, so it reaches whichever
// handler took the press.
void CTopologyView::OnLeftUp(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    CBezierTracer& tracer = GetBezierTracer();
    if (tracer.IsDragging()) {
        tracer.DragTo(ClientToDoc(pos));
        tracer.EndDrag();
        viewport()->update();
        return;
    }
    if (drawtool::CDrawTool* tool = GetDrawTools().GetCurrentTool()) {
        tool->OnLButtonUp(this, MouseFlagsOf(event->modifiers()), ToG(pos));
        viewport()->update();
        return;
    }
    // Pan mode is tested as well because the middle button sets m_panning too, and outside pan
    // mode a left release must not end that drag.
    if (m_panning && m_panMode) {
        StopPan();
        return;
    }
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    if (map) {
        const int shape = edit->GetCurShapeType();
        // This is worked out before the release is passed on, because the release can move the
        // control from placing to editing. The later test needs both states to recognise a text
        // that was drawn just now.
        const bool placingText =
            edit->GetType() == CBaseEditControl::TYPE_PLACING && (shape == 70 || shape == 65 || shape == 10);
        edit->OnLButtonUp(MouseFlagsOf(event->modifiers()), ClientToDoc(pos));
        UpdateScrollSizes();
        NotifyPanZoomBar();
        // When the edit control has dropped its active symbol the view's armed symbol is cleared
        // to match.
        if (edit->GetActiveSymbol() < 0)
            m_armedSymbol = -1;
        // A text just drawn opens for typing.
        if (placingText && edit->GetType() == CBaseEditControl::TYPE_EDITING)
            if (auto* text = dynamic_cast<CCompText*>(edit->GetCurrentSelect()); text && text->GetText().empty())
                platform::PostMessage(GetMessageTarget(),
                                      text->GetType() == TYPE_KELNOTE ? WM_EDIT_KELNOTE : WM_EDIT_TEXT,
                                      reinterpret_cast<WPARAM>(text), 0);
        ShowDetailPopup(pos, event->modifiers());
    }
    viewport()->update();
}

// Opens the detail window when a click lands on the detail area of a device. The tests run from
// cheap to costly, and the window is loaded only after all of them pass.
void CTopologyView::ShowDetailPopup(const QPoint& client, Qt::KeyboardModifiers mods)
{
    // The context is only a gate here: the call must succeed, but what it fills in is not read.
    MapOpContext context;
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    auto* device = dynamic_cast<CCompDevice*>(edit->GetHoverComp());
    if (!map || !device || device->GetKind() != KIND_DEVICE || !GetMapOpContext(context))
        return;
    const GlobalNetworkInfo* model = GetCurrentGNI();
    ConfDeviceInfo* info = model ? model->getDevice(device->GetDevNmgrID(), false) : nullptr;
    if (!info)
        return;
    const bool router = info->isRouterInfo();
    // Map type 1 accepts routers only; other map types accept routers and switches. A switch
    // clicked on a type 1 map therefore stops here, while on a type 2 map it goes on.
    if (map->GetMapType() == 1 ? !router : !(router || info->isSwitchInfo()))
        return;
    const int type = MapUtil::MapDeviceType(*info);
    if (QXDeviceFactory::Instance()->GetMainType(type) == 1024)
        return;
    if (!device->IsShowDetail() || edit->GetCurShapeType() == kLineTool)
        return;
    const GPoint doc = ClientToDoc(client);
    const double zoom = map->GetZoom();
    // With Ctrl held the detail area is tried with the flag set first, and a miss still gets the
    // ordinary test.
    const bool hit = ((mods & Qt::ControlModifier) && device->HitTestDetailArea(doc, zoom, true)) ||
                     device->HitTestDetailArea(doc, zoom, false);
    if (!hit)
        return;
    CDeviceDetailWnd* popup = GetDetailWnd(map->GetMapType());
    // Qt stacks override cursors, so each set needs its restore. A return added between the two
    // would leave the wait cursor on the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = popup->Load(info->name, type, true);
    QApplication::restoreOverrideCursor();
    if (loaded)
        popup->ShowAt(viewport()->mapToGlobal(client));
}

// Builds the text lines for a device, its name first. A switch on a type 2 map lists its ports;
// any other case lists interfaces. An unknown device gives an empty list, without even a name.
std::vector<std::string> CTopologyView::GetDeviceDetails(const std::string& device, int, int mapType) const
{
    const GlobalNetworkInfo* model = GetCurrentGNI();
    // Info can be non-null only if the model is, which is why the interface loop below uses the
    // model without testing it.
    ConfDeviceInfo* info = model ? model->getDevice(device, false) : nullptr;
    if (!info)
        return {};
    std::vector<std::string> lines{info->name};
    if (mapType == 2 && info->isSwitchInfo()) {
        // The status follows after two spaces: port "Gi0/1" with status "up" becomes "Gi0/1  up",
        // and with an empty status just "Gi0/1". Interface addresses are joined in the same way.
        for (const SwitchPort* port : static_cast<const SwitchInfo*>(info)->getSwitchPorts(false))
            lines.push_back(port->name + (port->status.empty() ? std::string() : "  " + port->status));
    } else {
        for (const AnInterfaceInfo* i : model->getRouterInterfaces(device, false)) {
            const std::string address = i->getPrimaryIp();
            lines.push_back(address.empty() ? i->getName() : i->getName() + "  " + address);
        }
    }
    return lines;
}

// A single selected object decides first, if it is a text, label, group or link. Otherwise the
// object under the mouse is used: a device may open its configuration and a button its map.
void CTopologyView::OnLeftDoubleClick(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (drawtool::CDrawTool* tool = GetDrawTools().GetCurrentTool()) {
        tool->OnLButtonDblClk(this, MouseFlagsOf(event->modifiers()), ToG(pos));
        return;
    }
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    CMapEditCtrl* edit = GetMapEditCtrl();
    EndEditing();
    // Minus one stands for no handle, so the resize cursor does not linger after the double-click.
    edit->SetHandleIndex(-1);
    CCompBase* under = map->OnPassComponent(ClientToDoc(pos));
    if (edit->GetType() == CBaseEditControl::TYPE_EDITING) {
        if (edit->GetSelectCount() == 0 && !under) {
            FloatPanZoomPane();
            return;
        }
        // A selected object of another type, such as a device, passes through all these tests and
        // is handled below by what lies under the mouse.
        if (edit->GetSelectCount() == 1) {
            CCompBase* one = edit->GetCurrentSelect();
            if (auto* text = dynamic_cast<CCompText*>(one)) {
                StartTextEdit(text);
                return;
            }
            if (auto* label = dynamic_cast<CCompLabel*>(one)) {
                // A label ends the double-click whether or not editing could start, so nothing
                // beneath it is opened.
                if (!label->IsMonitorLabel() && !label->IsReadOnly() && StartLabelEdit(label))
                    viewport()->setCursor(Qt::IBeamCursor);
                return;
            }
            if (one->GetType() == TYPE_DEVICE_GROUP) {
                RouteCommand(ID_DEVICE_GROUP_PROPERTY);
                return;
            }
            if (one->GetType() == TYPE_LINK || one->GetType() == TYPE_PATH_LINK)
                return;
        }
    }
    if (!under || under->GetType() == TYPE_PATH_LINK)
        return;
    if (auto* device = dynamic_cast<CCompDevice*>(under); device && under->GetKind() == KIND_DEVICE) {
        // The detail area is left out because a click there belongs to the detail pop-up. The
        // action must also be valid for the type of the symbol that is drawn, which can differ
        // from the type in the model.
        if (DoubleClickOpensConfig(device) &&
            !device->HitTestDetailArea(ClientToDoc(pos), map->GetZoom(), false) &&
            QXDeviceFactory::Instance()->IsValidAction(SymbolDeviceType(*device),
                                                       QXDeviceFactory::kConfigurationFile)) {
            // OnDeviceCommand takes its device from the current selection and not from the mouse,
            // so an unselected device has to be selected first.
            if (!edit->IsSelected(device))
                edit->SetObjectSelect(device);
            OnDeviceCommand(ID_SHOW_CONFIG_FILE);
        }
        return;
    }
    // A map button opens the map it names.
    if (under->GetType() == TYPE_BUTTON && !under->GetName().empty())
        GuiMapCenter::Instance()->OpenMapFile(under->GetName());
}

// Decides whether a double-click may open the configuration; the caller adds its own test of the
// symbol's type. With no model or an unknown device the answer rests on the symbol alone.
bool CTopologyView::DoubleClickOpensConfig(CCompBase* under) const
{
    const auto* device = dynamic_cast<const CCompDevice*>(under);
    if (!device)
        return false;
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    const GlobalNetworkInfo* model = GetCurrentGNI();
    const ConfDeviceInfo* info = model ? model->getDevice(device->GetDevNmgrID(), false) : nullptr;
    if (!info) {
        // An unknown device named by its address stands for nothing to open.
        if (device->GetType() == 1036)
            return !StrIsIP(device->GetDevNmgrID().empty() ? device->GetName() : device->GetDevNmgrID());
        return factory->IsValidAction(SymbolDeviceType(*device), QXDeviceFactory::kConfigurationFile);
    }
    const int subType = MapUtil::MapDeviceType(*info);
    const int mainType = factory->GetMainType(subType);
    // The file is opened on each call, so a changed preference applies from the next double-click.
    const CConf prefs(QXFileSystem::GetCurrentUserFolder() + "Graphics.ini");
    // Value 2 refuses only main type 1026, and 3 leaves the choice to the factory. Every other
    // value, including a missing entry read as 0, also refuses 1007 and 1008: a device of main
    // type 1007 passes under 2 but not under 0.
    switch (prefs.GetIntValue("Preference", "DBClickRouterAction", 0)) {
    case 2: return mainType != 1026;
    case 3: return factory->IsValidAction(subType, QXDeviceFactory::kConfigurationFile);
    default: return mainType != 1007 && mainType != 1008 && mainType != 1026;
    }
}

void CTopologyView::FloatPanZoomPane()
{
    IMapHost* host = GetMapHost();
    if (!host)
        return;
    GuiMapCenter::Instance()->BindPanZoomPane(GetNetMap(), this);
    // 180 x 150, 20 pixels in from the right edge and 120 below the top.
    const QRect client = viewport()->rect();
    // The 200 is the pane's width of 180 plus the gap of 20. In a viewport 1000 pixels wide
    // right() is 999, so the pane starts at 799.
    const QPoint topLeft = viewport()->mapToGlobal(QPoint(client.right() - 200, client.top() + 120));
    host->FloatDockingPane(ID_PANZOOM_PANE, QRect(topLeft, QSize(180, 150)));
}

// ---- the right and middle buttons ------------------------------------------------

void CTopologyView::StopPan()
{
    // Callers need not know whether a pan is running; without one this does nothing, not even a
    // repaint.
    if (!m_panning)
        return;
    m_panning = false;
    NotifyPanZoomBar();
    OnViewMoved();
    viewport()->update();
}

void CTopologyView::OnRightDown(QMouseEvent* event)
{
    // A running pan is ended first, so moves after the right press are not taken as pan steps.
    StopPan();
    MapTipManager::Instance()->HideTip(this, true);
    EndEditing();
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    GetBezierTracer().Reset();
    GetBezierTracer().Show(false);
    GetMapEditCtrl()->OnRButtonDown(MouseFlagsOf(event->modifiers()), ClientToDoc(event->position().toPoint()));
    viewport()->update();
    // The context menu follows as the window system's context-menu event.
}

// Starts a pan in any mode and over any object, leaving the selection untouched.
void CTopologyView::OnMiddleDown(QMouseEvent* event)
{
    HideDetailWnd(1);
    m_panning = true;
    m_panAnchorPoint = event->position().toPoint();
}

void CTopologyView::OnMiddleUp()
{
    // A middle double-click does not start a pan, so the release that follows it stops here.
    if (!m_panning)
        return;
    m_panning = false;
    NotifyPanZoomBar();
}

void CTopologyView::OnMiddleDoubleClick(QMouseEvent* event)
{
    CNetMap* map = GetNetMap();
    if (!map || map->GetZoom() == 1.0)
        return;
    // Back to 100 %, the clicked point staying under the mouse.
    const QPoint pos = event->position().toPoint();
    // The old zoom and scroll position are saved before OnSetZoom, since the new position is
    // computed from both.
    const double old = map->GetZoom();
    const QPoint scroll = GetScrollPosition();
    OnSetZoom(1.0);
    // Dividing by the old zoom gives the clicked point at 100 %, and subtracting the mouse offset
    // gives the scroll. At zoom 2 with scroll 300 and the mouse at 100, (300 + 100) / 2 - 100 =
    // 100, which puts point 200 back under the mouse.
    ScrollToPosition(
        QPoint(int((scroll.x() + pos.x()) / old) - pos.x(), int((scroll.y() + pos.y()) / old) - pos.y()));
    NotifyPanZoomBar();
}

// ---- moves, the wheel, the cursor ------------------------------------------------

void CTopologyView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    CBezierTracer& tracer = GetBezierTracer();
    if (tracer.IsDragging()) {
        tracer.DragTo(ClientToDoc(pos));
        viewport()->update();
        return;
    }
    if (drawtool::CDrawTool* tool = GetDrawTools().GetCurrentTool()) {
        tool->OnMouseMove(this, MouseFlagsOf(event->modifiers()), ToG(pos));
        viewport()->update();
        return;
    }
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    // While panning, hover, tips and the edit control are left alone.
    if (m_panning) {
        PanStep(pos);
        return;
    }
    CMapEditCtrl* edit = GetMapEditCtrl();
    // The open hand is assumed first in pan mode, then withdrawn for placing, dragging, an object
    // under the mouse or an active handle, since a press would not pan in those cases.
    if (m_panMode)
        m_panCursor = 1;
    if (edit->GetType() == CBaseEditControl::TYPE_PLACING || edit->GetDragObject())
        m_panCursor = 0;
    // The old hover component is kept before SetHoverComp replaces it, because PortHoverFeedback
    // compares the two to tell entering a port from staying on it.
    const CCompBase* previous = edit->GetHoverComp();
    // During a drag the hover component stays as it was, so objects passed on the way do not take
    // its place.
    if (!edit->GetDragObject()) {
        CCompBase* under = map->OnPassComponent(ClientToDoc(pos));
        if (under)
            m_panCursor = 0;
        edit->SetHoverComp(under);
    }
    edit->OnMouseMove(MouseFlagsOf(event->modifiers()), ClientToDoc(pos));
    if (edit->GetHandleIndex() != -1)
        m_panCursor = 0;
    ApplyCursor();
    if (IsShowTip()) {
        // No tip opens while the left button is held, but port feedback goes on.
        if (!(event->buttons() & Qt::LeftButton))
            HoverTip(pos);
        PortHoverFeedback(previous);
    }
}

// Relies on mouseMoveEvent having checked that a map exists.
void CTopologyView::PanStep(const QPoint& point)
{
    // Either button pans: the middle-button drag as well as the left one in
    // pan mode.
    CNetMap* map = GetNetMap();
    viewport()->setCursor(Qt::ClosedHandCursor);
    // The content follows the hand: with scroll 200, anchor 50 and the mouse now at 60, the scroll
    // becomes 190.
    QPoint target = GetScrollPosition() + (m_panAnchorPoint - point);
    const GSize size = map->GetZoomSize();
    const QSize client = viewport()->size();
    // A map that fits the viewport in one direction is held at 0 there and pans only in the other.
    if (client.width() >= size.cx)
        target.setX(0);
    if (client.height() >= size.cy)
        target.setY(0);
    ScrollToPosition(target);
    // Each step is measured from the last one. With the anchor left at the first press, the whole
    // distance would be added again on every move.
    m_panAnchorPoint = point;
}

// Reports the switch port under the mouse to GuiMapCenter, whether it is drawn as a port symbol or
// as a label naming a port. Anything else under the mouse switches the port state off.
void CTopologyView::PortHoverFeedback(const CCompBase* previous)
{
    const CCompBase* hover = GetMapEditCtrl()->GetHoverComp();
    if (!hover)
        return;
    GuiMapCenter* centre = GuiMapCenter::Instance();
    // The names are sent only on entering a component; further moves over it just confirm the
    // state.
    const auto enter = [&](const std::string& device, const std::string& port) {
        if (hover != previous)
            centre->PortHoverEnter(device, port);
        else
            centre->PortHoverState(true);
    };
    if (const auto* port = dynamic_cast<const CCompSwitchPort*>(hover); port && hover->GetType() == TYPE_SWITCH_PORT) {
        enter(port->GetSwitchName(), port->GetPortName());
        return;
    }
    const auto* label = dynamic_cast<const CCompLabel*>(hover);
    const auto* owner = label ? dynamic_cast<const CCompDevice*>(GetNetMap()->FindComp(label->GetOwnerId())) : nullptr;
    if (label && owner && !label->GetPortName().empty()) {
        const std::string device = owner->GetDevNmgrID().empty() ? owner->GetName() : owner->GetDevNmgrID();
        const GlobalNetworkInfo* model = GetCurrentGNI();
        // A label counts as a port only if the model knows that port on the owning device. The
        // owner's id is used for the lookup, or its name if the id is empty.
        if (model && model->getSwitchPort(device, label->GetPortName())) {
            enter(device, label->GetPortName());
            return;
        }
    }
    centre->PortHoverState(false);
}

void CTopologyView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // A turn of the wheel during a pan is swallowed: it is already accepted, and scrolling or
    // zooming would disturb the drag.
    if (m_panning)
        return;
    if (!GetNetMap()) {
        CTopologyBaseView::wheelEvent(event);
        return;
    }
    GetBezierTracer().Show(false);
    const Qt::KeyboardModifiers mods = event->modifiers();
    // The horizontal angle is used if the vertical one is zero, so a sideways wheel works as well.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (mods & Qt::ShiftModifier) {
        int lines = QApplication::wheelScrollLines();
        if (lines <= 0)
            lines = 3;
        QScrollBar* bar = horizontalScrollBar();
        // Only the sign of the turn counts, not its size. A downward turn with 3 lines and a
        // single step of 20 moves the map's view 60 to the right.
        if (delta != 0)
            bar->setValue(bar->value() + (delta < 0 ? 1 : -1) * lines * bar->singleStep());
    } else if (CGlobalSet::Instance()->GetZoomMode() != 0 && !(mods & Qt::ControlModifier)) {
        // The base scrolls a wheel without Ctrl and tells the pan-and-zoom pane.
        CTopologyBaseView::wheelEvent(event);
        // Leaving here avoids a second notice to the pan-and-zoom pane.
        return;
    } else {
        // Reached with Ctrl, or without it when the zoom mode is 0; Shift has been dealt with
        // before. One event zooms one step however large the turn.
        EndEditing();
        if (delta > 0)
            OnZoom(ID_ZOOM_IN);
        else if (delta < 0)
            OnZoom(ID_ZOOM_OUT);
    }
    NotifyPanZoomBar();
}

// The order is the priority: a running pan hides every other shape, and the open hand goes before
// the drawing cross and the resize arrows. Handles 0 and 3 share one diagonal, 1 and 2 the other.
void CTopologyView::ApplyCursor()
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    const int handle = GetMapEditCtrl()->GetHandleIndex();
    if (m_panning)
        shape = Qt::ClosedHandCursor;
    else if (m_panMode && m_panCursor)
        shape = Qt::OpenHandCursor;
    else if (GetDrawTools().GetCurrentTool())
        shape = Qt::CrossCursor;
    else if (handle == 0 || handle == 3)
        shape = Qt::SizeFDiagCursor;
    else if (handle == 1 || handle == 2)
        shape = Qt::SizeBDiagCursor;
    else if (GetEmbedEdit())
        return; // the I-beam of the label editor stays
    // Setting the cursor only on a change avoids needless work, as this runs on nearly every mouse
    // move.
    if (viewport()->cursor().shape() != shape)
        viewport()->setCursor(shape);
}

// ---- tips ---------------------------------------------------------------------------

void CTopologyView::HoverTip(const QPoint& client)
{
    CNetMap* map = GetNetMap();
    if (!map || !IsShowTip() || !m_tip)
        return;
    const GPoint doc = ClientToDoc(client);
    // This tip is for devices. A label is passed to MapTipManager, which keeps its own tips.
    CCompBase* hit = map->HitTest(doc, map->GetZoom());
    if (hit && hit->GetType() == TYPE_LABEL)
        MapTipManager::Instance()->OnHover(hit, this);
    auto* dev = dynamic_cast<CCompDevice*>(hit);
    // Staying on the same device leaves its tip and timing undisturbed. With no device now or
    // before, the test also asks whether the tip is visible, so that a leftover one is still
    // hidden below.
    if (dev == m_tipComp && (dev || !m_tip->isVisible()))
        return;
    m_tipComp = dev;
    m_tip->HideTipWindow();
    if (!dev)
        return;
    // The tip window is reused, so the lines of the previous device have to go before new ones are
    // added.
    m_tip->ClearLines();
    const std::string name = dev->GetDevNmgrID().empty() ? dev->GetName() : dev->GetDevNmgrID();
    m_tip->AddTextLine(QString::fromStdString(name), 0, 4);
    const std::string text = MapTipManager::Instance()->DeviceText(name);
    if (!text.empty()) {
        m_tip->AddSeparator();
        for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n")))
            m_tip->AddTextLine(line);
    }
    // The rectangle is in zoomed map coordinates, and subtracting the scroll turns it into
    // viewport ones: left 500 with scroll 300 gives 200.
    const GRect r = dev->GetRect(map->GetZoom());
    const QPoint scroll = GetScrollPosition();
    m_tip->ShowTipWindow(QRect(r.left - scroll.x(), r.top - scroll.y(), r.Width(), r.Height()), kTipWidth,
                         std::nullopt, 0, kTipDelayMs, kTipDisplayMs, 0);
}
