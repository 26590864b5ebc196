/*
 * Ties one map window to the rest of the program: it shows and edits a map through the base view's
 * edit control, and passes activation, zoom and hover on to shared centres and managers.
 * Construction registers receivers and commands, OnInitialUpdate takes the map from the document
 * and builds the tip and zoom windows, and the destructor ends the dispatcher registrations.
 * Commands reach the edit control or the command targets, and a finished text edit or an added
 * device is filed as one undo group. The flag set on activation and the viewport size together
 * decide whether the zoom window shows.
 */
#include "mapview/CTopologyView.h"

#include "mapview/CChildFrame.h"
#include "mapview/MapHost.h"
#include "mapview/TextInPlaceEdit.h"
#include "mapview/WorkspaceGroups.h"
#include "mapview/TopViewCompanions.h"
#include "mapview/WorkspaceModel.h"
#include "mapview/commands/CBarCmdTarget.h"
#include "mapview/commands/CMapCmdTarget.h"
#include "mapview/drop/CDropAssistant.h"
#include "mapview/drop/CPlaceCmdTarget.h"
#include "mapview/drop/DevicePlacement.h"
#include "mapview/path/CDefPathDrawTool.h"
#include "mapview/tips/CXTTipWindowEx.h"
#include "mapview/tips/MapTipManager.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdChangedText.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/worksetstore/CMplsCloudStore.h"
#include "outside/widgetlib/CBmpZoomBar.h"
#include "outside/widgetlib/CZoomWnd.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QWheelEvent>

using namespace graphics;

namespace {

// The standard edit commands of the framework.
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

// One lookup shared by all views, held in a function-local static so that it exists before its
// first use. While it is empty, GetContextState asks workspacegroups::Find instead.
std::function<bool(const std::string&)>& GroupLookup()
{
    static std::function<bool(const std::string&)> lookup;
    return lookup;
}

} // namespace

CTopologyView::CTopologyView(QWidget* parent) : CTopologyBaseView(parent)
{
    setObjectName(QStringLiteral("CTopologyView"));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    GetDrawTools().AddDrawTool(std::make_unique<drawtool::CDefPathDrawTool>());
    m_tip = new CXTTipWindowEx(this); // child of the view
    SetGuid(QXGuid2(0));
    // Both dispatchers are handed raw pointers to objects this view owns, so each registration
    // here needs its counterpart in the destructor.
    m_subscriber = std::make_unique<TopEventSubscriber>(this);
    EventDispatcher::Instance()->Register(kTipEvent, m_subscriber.get());
    m_receiver = std::make_unique<TopMessageReceiver>(this);
    m_receiverId = MessageDispatcher::Instance()->Register(m_receiver.get());
    RegisterCmdTarget(kMapCmdTarget, std::make_unique<CMapCmdTarget>(this));
    RegisterCmdTarget(kBarCmdTarget, std::make_unique<CBarCmdTarget>(this));
    RegisterCmdTarget(CPlaceCmdTarget::kType, std::make_unique<CPlaceCmdTarget>(this));
    m_zoomAction = std::make_unique<CBmpZoomBarAction>(this);
    m_monitorTimer = new QTimer(this); // child: stops with the view
    connect(m_monitorTimer, &QTimer::timeout, this, [this] { viewport()->update(); });
    connect(this, &CTopologyBaseView::zoomChanged, this, &CTopologyView::OnZoomChanged);
    RegisterCommands();
}

CTopologyView::~CTopologyView()
{
    // Unregistering comes first, while the subscriber and receiver still exist: the members that
    // own them are destroyed only after this body, and a dispatcher must not be left with a
    // dangling pointer.
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
    MessageDispatcher::Instance()->UnRegister(m_receiverId);
    MapTipManager::Instance()->OnViewClosed(this);
    if (GetNetMap())
        GetNetMap()->SetMonitoring(false);
    if (IMapHost* host = GetMapHost())
        host->ClearProperty(this);
}

// ---- the workspace --------------------------------------------------------------

CNetworkBase* CTopologyView::GetCurrentNetwork() const
{
    return QXRoot::Instance()->GetCurrentNetwork();
}

GlobalNetworkInfo* CTopologyView::GetCurrentGNI() const
{
    if (CNetworkBase* network = GetCurrentNetwork())
        if (GlobalNetworkInfo* model = network->GetGNI())
            return model;
    return GlobalNetworkInfo::instance();
}

std::vector<std::string> CTopologyView::GetWorkspaceNeighbors(const std::string& device, int kind,
                                                              const std::string& ifName) const
{
    // Only kind 0 gives neighbours. The extended scope counts only when no interface is named: a
    // device with an empty ifName uses it, while one with an interface goes to the IP neighbours
    // even when a scope is set.
    const GlobalNetworkInfo* model = GetCurrentGNI();
    if (!model || kind != 0)
        return {};
    if (m_extendScope && ifName.empty())
        return workspacemodel::Neighbors(*model, device, *m_extendScope);
    return workspacemodel::IpNeighbors(*model, device, ifName);
}

int CTopologyView::GetWorkspaceDeviceType(const std::string& device) const
{
    const GlobalNetworkInfo* model = GetCurrentGNI();
    return model ? workspacemodel::DeviceType(*model, device) : -1;
}

bool CTopologyView::AreDevicesConnected(const CCompDevice& a, const CCompDevice& b) const
{
    const GlobalNetworkInfo* model = GetCurrentGNI();
    if (!model)
        return false;
    const auto n = workspacemodel::IpNeighbors(*model, a.GetDevNmgrID(), {});
    return std::find(n.begin(), n.end(), b.GetDevNmgrID()) != n.end();
}

const IMapWorkspace* CTopologyView::GetMapWorkspace() const
{
    const GlobalNetworkInfo* model = GetCurrentGNI();
    if (!model)
        return nullptr;
    // Each call that finds a model replaces the wrapper and destroys the previous one, so a
    // pointer from an earlier call is dead by then. Callers must fetch it anew and not keep it.
    m_workspace = std::make_unique<workspacemodel::GniMapWorkspace>(model);
    return m_workspace.get();
}

void CTopologyView::SetDeviceGroupLookup(std::function<bool(const std::string&)> lookup)
{
    GroupLookup() = std::move(lookup);
}

// ---- life cycle -----------------------------------------------------------------

void CTopologyView::OnInitialUpdate()
{
    CTopologyBaseView::OnInitialUpdate();
    auto* frame = qobject_cast<CChildFrame*>(GetParentFrame());
    if (frame)
        frame->ApplyDrawingColors(this);
    if (CTopologyBaseDoc* doc = GetTopologyDoc()) {
        const std::string full = doc->GetMainMap()->GetFullName();
        if (!full.empty())
            doc->SetPathName(QString::fromStdString(full), true);
        SetNetMap(doc->GetNetMap());
        connect(doc, &platform::Document::modifiedChanged, this, &CTopologyBaseView::UpdateWndTitle,
                Qt::UniqueConnection);
        // A map whose file cannot be written opens read-only.
        const QString path = doc->GetFilePathEx();
        // The file's own write bits decide, as the read-only attribute does
        // (whoever runs the program, an administrator included).
        const QFileInfo info(path);
        // With mode 0444 and an administrator, isWritable() can be true, yet 0444 & writeBits is
        // 0, so the map opens read-only. Mode 0644 run by the file's owner passes both tests. An
        // empty path, or one with no file behind it, does not count as read-only.
        const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        m_readOnlyFile = !path.isEmpty() && info.exists() && (!info.isWritable() || !(info.permissions() & writeBits));
        if (m_readOnlyFile)
            GetMapEditCtrl()->SetType(CBaseEditControl::TYPE_READONLY);
    }
    platform::SendMessage(GetMessageTarget(), WM_MAP_REFRESH, 0, 0);
    CConf conf(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    m_showTips = conf.GetBoolValue("KelMap", "ShowTip", true);
    m_tip->Create(this);
    m_tip->HideTipWindow();
    // Made once: a repeated initial update keeps the existing window. PlaceZoomWindow comes last
    // because it has the final say on visibility and hides a window the viewport has no room for.
    if (!m_zoomWnd) {
        m_zoomWnd = new CZoomWnd(this); // child of the view, over its top-left corner
        m_zoomWnd->move(20, 20);
        m_zoomWnd->raise();
        m_zoomWnd->GetZoomBar()->SetAction(m_zoomAction.get());
        m_zoomWnd->GetZoomBar()->SetRange(5.0, 0.05, 0.1, 1.0);
        if (GetNetMap())
            m_zoomWnd->GetZoomBar()->SetZoom(GetNetMap()->GetZoom());
        m_zoomWnd->setVisible(m_active && GetNetMap());
        PlaceZoomWindow();
    }
    UpdateWndTitle();
}

// With a null map the change listener and the colour categories are skipped, while the pan-zoom
// bar and the host's property display are still brought up to date.
void CTopologyView::SetNetMap(CNetMap* map)
{
    CTopologyBaseView::SetNetMap(map);
    if (map) {
        // Every change of a document's map marks the document (whichever of
        // its views made it); the document may go first, so it is watched.
        if (CTopologyBaseDoc* doc = GetTopologyDoc(); doc && doc->OwnsMap(map)) {
            // The QPointer turns null when the document is deleted, so a late change of the map
            // does nothing. An already modified document is left as it is, so a run of edits
            // raises the flag once.
            QPointer<CTopologyBaseDoc> watched(doc);
            map->SetChangeListener([watched] {
                if (watched && !watched->IsModified())
                    watched->SetModifiedFlag(true);
            });
        }
        map->CalculateColorCategorysPosition();
    }
    NotifyPanZoomBar();
    if (IMapHost* host = GetMapHost())
        host->ShowMapProperty(this, false);
}

void CTopologyView::MarkDocumentModified()
{
    if (CTopologyBaseDoc* doc = GetTopologyDoc(); doc && !doc->IsModified())
        doc->SetModifiedFlag(true);
}

bool CTopologyView::IsReadOnlyMap() const
{
    return m_readOnlyFile;
}

CMapCmdTarget* CTopologyView::GetMapCmdTarget() const
{
    return static_cast<CMapCmdTarget*>(GetCmdByType(kMapCmdTarget));
}

void CTopologyView::OnActivateView(bool activate, platform::View* activated, platform::View* deactivated)
{
    CTopologyBaseView::OnActivateView(activate, activated, deactivated);
    // Set before anything is placed, since PlaceZoomWindow reads m_active: with the old value the
    // window just shown would be hidden again.
    m_active = activate;
    if (activate) {
        MapOpContext context;
        GetMapOpContext(context);
        GuiMapCenter::Instance()->ActivateMapView(this, GetNetMap(), 0, &context, 0);
        MapTipManager::Instance()->OnViewActivated(this);
        if (GetNetMap() && m_zoomWnd) {
            m_zoomWnd->GetZoomBar()->SetZoom(GetNetMap()->GetZoom());
            m_zoomWnd->show();
            PlaceZoomWindow();
        }
    } else {
        GuiMapCenter::Instance()->DeactivateMapView(this);
        MapTipManager::Instance()->HideTip(this, false);
        if (m_zoomWnd)
            m_zoomWnd->hide();
    }
}

void CTopologyView::SetMonitorTimer(int seconds)
{
    // Zero or less stops the repaints. Starting a running timer restarts it with the new interval,
    // so 5 gives a repaint every 5000 ms from now on.
    if (seconds <= 0) {
        m_monitorTimer->stop();
        return;
    }
    m_monitorTimer->start(seconds * 1000);
}

bool CTopologyView::IsMonitorTimerRunning() const
{
    return m_monitorTimer->isActive();
}

// ---- window messages ------------------------------------------------------------

LRESULT CTopologyView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_BLINK_BY_NAME: {
        // wParam carries the address of the sender's std::string, so the name must stay alive
        // until this returns. A device is tried before a link, so the device wins when both match.
        const auto* name = reinterpret_cast<const std::string*>(wParam);
        if (name && GetNetMap()) {
            const CMapCompFinder finder(GetNetMap());
            CCompBase* comp = finder.FindDevice(*name);
            if (!comp)
                comp = finder.FindLinkObj(*name);
            if (comp)
                BlinkObject(comp);
        }
        return 1;
    }
    case WM_VIEW_NOOP:
        return 1;
    case WM_STOP_PAN:
        if (m_panMode)
            m_panning = false;
        return 0;
    case placement::WM_PLACE_DEVICE:
        return placement::PlaceDevice(this, wParam, lParam);
    case CDropAssistant::WM_LAYOUT_INTO_GROUP:
        // wParam is inverted on the way: 0 gives AutoLayout a 1, anything else a 0. lParam lends
        // the sender's undo group, so the layout can be recorded with the sender's own steps.
        AutoLayout(reinterpret_cast<CXCmdMultiple*>(lParam), wParam == 0 ? 1 : 0, 1, 0);
        return 0;
    case WM_EDIT_KELNOTE:
    case WM_EDIT_TEXT:
    case WM_EDIT_RICHTEXT: {
        // The pointer is looked up in the map before it is used, so a component already removed is
        // ignored. The dynamic_cast then gives null for anything but a text, which StartTextEdit
        // refuses.
        auto* comp = reinterpret_cast<CCompBase*>(wParam);
        if (GetNetMap() && comp && GetNetMap()->IndexOf(comp) >= 0)
            StartTextEdit(dynamic_cast<CCompText*>(comp));
        return 1;
    }
    default:
        return CTopologyBaseView::WindowProc(msg, wParam, lParam);
    }
}

// Returns false, leaving an open editor alone, when there is no map or text or when the map is
// read-only or locked. Otherwise it returns at once, and the closure below files the result when
// the editor finishes.
bool CTopologyView::StartTextEdit(CCompText* text)
{
    CNetMap* map = GetNetMap();
    if (!map || !text || GetMapEditCtrl()->IsReadOnly() || map->IsLocked())
        return false;
    EndInPlaceEdit();
    // The new text is one undo step, with any growth of the map.
    auto* edit = new TextInPlaceEdit(map, text, viewport(),
                                     [this, map, id = text->GetId()](bool changed, const std::string& before,
                                                                     const GRect& rectBefore) {
                                         // The text is found again by its id, since it can be gone
                                         // by the time the editor ends. Nothing is filed for an
                                         // unchanged text, or once the view shows another map.
                                         CCompBase* comp = map->FindComp(id);
                                         if (changed && comp && map == GetNetMap()) {
                                             auto group = std::make_unique<CXCmdMultiple>();
                                             group->AddCommand(
                                                 std::make_unique<CXCmdChangedText>(map, comp, before, rectBefore));
                                             GetMapEditCtrl()->AdjustMapSize(group.get(), comp);
                                             FileGroup(std::move(group));
                                         }
                                         viewport()->update();
                                     });
    // The rectangle is taken at the current zoom, and the scroll offset is subtracted to get
    // viewport coordinates: left 300 with a scroll of 250 puts the editor at x 50. A narrow text
    // still gets a usable box: width 30 becomes 80, width 200 stays 200.
    const GRect r = text->GetRect(map->GetZoom());
    const QPoint scroll = GetScrollPosition();
    edit->setGeometry(QRect(r.left - scroll.x(), r.top - scroll.y(), std::max(80, r.Width()), 22));
    m_textEdit = edit;
    edit->show();
    edit->setFocus();
    return true;
}

// ---- hooks -------------------------------------------------------------------------

CCompDevice* CTopologyView::DiagramDevice(const std::string& name, int, int, int placement)
{
    // A null result means that nothing new was added, which includes a device already on the map:
    // that one only gets its end mark. A type below 0 is refused, as GetWorkspaceDeviceType gives
    // -1 without a model.
    CNetMap* map = GetNetMap();
    const int type = GetWorkspaceDeviceType(name);
    if (!map || type < 0 || GetMapEditCtrl()->IsReadOnly())
        return nullptr;
    if (CCompDevice* there = CMapCompFinder(map).FindDevice(name)) {
        there->SetPathEndMark(placement);
        return nullptr;
    }
    // Adding, linking and layout all get this one group, so a single undo covers them. FileGroup
    // takes the group over, so nothing may use it afterwards.
    auto group = std::make_unique<CXCmdMultiple>();
    CCompDevice* d = AddUnknownDevice(name, {100, 100}, group.get());
    if (d) {
        d->SetType(type);
        d->SetSymbolId(type);
        d->SetPathEndMark(placement);
        map->ComponentChanged(d);
        AutoLinkToOtherDevices(d, 1, false, false, group.get());
        GetMapEditCtrl()->SelectClear();
        GetMapEditCtrl()->SetObjectSelect(d, CBaseEditControl::SELECT_ONLY);
        AutoLayout(group.get(), 0, 1, 0);
    }
    FileGroup(std::move(group));
    viewport()->update();
    return d;
}

void CTopologyView::NotifyMapProperty(bool open)
{
    if (open)
        GuiMapCenter::Instance()->OpenMapProperties(this);
}

bool CTopologyView::IsSelectedDeviceKind23() const
{
    const auto* d = dynamic_cast<const CCompDevice*>(GetMapEditCtrl()->GetCurrentSelect());
    return d && GetMapEditCtrl()->GetSelectCount() == 1 && (d->GetObjRefKind() == 2 || d->GetObjRefKind() == 3);
}

void CTopologyView::OnZoomChanged(double zoom)
{
    MapTipManager::Instance()->ShowZoom(zoom, this);
    if (m_zoomWnd && GetNetMap())
        m_zoomWnd->GetZoomBar()->SetZoom(GetNetMap()->GetZoom());
}

void CTopologyView::OnHoverTip(const CCompBase* path, int position)
{
    MapTipManager::Instance()->OnPathHover(dynamic_cast<const CCompPathLink*>(path), position, this);
}

void CTopologyView::OnViewMoved()
{
    if (MapTipManager::Instance()->GetCurrentView() == this)
        GuiDesignCenter::Instance()->OnMapViewMoved(QRect(mapToGlobal(QPoint(0, 0)), size()), this);
}

QPoint CTopologyView::GetTipAnchor() const
{
    // left() + width() is one past QRect::right(): a view at x 100 and 500 wide gives 600, just
    // outside its right edge, where right() gives 599. The point lies 28 pixels below the top.
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    return QPoint(r.left() + r.width(), r.top() + 28);
}

// Reduces the map and its selection to one number, where 0 means no context. An empty selection
// gives 1 or 2 and a path link 4 or 5, the lower of each pair on a map of type 1; other single
// objects give 3, 6, 7, 8 or 9 by kind and type. Without a current node, or with several objects
// selected, the result is 0.
int CTopologyView::GetContextState() const
{
    const CNetMap* map = GetNetMap();
    if (!map || !QXRoot::Instance()->GetCurrentNode())
        return 0;
    const CMapEditCtrl* edit = GetMapEditCtrl();
    const int count = edit->GetSelectCount();
    if (count == 0)
        return map->GetMapType() == 1 ? 1 : 2;
    if (count > 1)
        return 0;
    const CCompBase* c = edit->GetSelect(0);
    if (!c)
        return 0;
    const GlobalNetworkInfo* model = GetCurrentGNI();
    // With no model no name is known, so the types that depend on this test give 0.
    auto known = [&](const std::string& name) { return model && model->getDevice(name, false); };
    const int kind = c->GetKind(), type = c->GetType();
    if (kind == KIND_PATH && type == TYPE_PATH_LINK)
        return map->GetMapType() == 1 ? 4 : 5;
    if (type == 1004 || type == 1006 || type == 1026)
        return 0;
    const auto* dev = dynamic_cast<const CCompDevice*>(c);
    const std::string name = dev ? dev->GetDevNmgrID() : c->GetObjName();
    // These two types are tested before the general device case: a known device of type 1007 gives
    // 6 here, where the later test would give 3.
    if (type == 1007 || type == 1008)
        return known(name) ? (type == 1007 ? 6 : 7) : 0;
    if (kind == KIND_GROUP && type == TYPE_DEVICE_GROUP)
        return (GroupLookup() ? GroupLookup()(c->GetObjName()) : workspacegroups::Find(c->GetObjName()) != nullptr)
                   ? 9
                   : 0;
    if (kind == KIND_DEVICE && type == 1024)
        return 8;
    if (kind == KIND_DEVICE && type != TYPE_SWITCH_PORT)
        return known(name) ? 3 : 0;
    return 0;
}

// ---- the zoom window --------------------------------------------------------------

void CTopologyView::PlaceZoomWindow()
{
    if (!m_zoomWnd)
        return;
    const QSize client = viewport()->size();
    const QSize z = m_zoomWnd->size();
    // The window needs its own size plus the 20-pixel offset and at least one pixel more: 200
    // high, it fits a viewport 221 high but not one of 220. Even when it fits, it stays hidden
    // while the view is inactive or has no map.
    const bool fits = z.height() + 20 < client.height() && z.width() + 20 < client.width();
    m_zoomWnd->move(20, 20);
    m_zoomWnd->setVisible(fits && m_active && GetNetMap());
}

bool CTopologyView::ZoomFromText(const QString& text)
{
    // The whole text is a number, with or without a trailing "%".
    static const QRegularExpression kZoom(QStringLiteral("^\\s*(\\d{1,3})\\s*%?\\s*$"));
    const QRegularExpressionMatch m = kZoom.match(text);
    // Text that does not match counts as 0 and so fails the range test with the same message. " 75
    // % " gives 75 and a factor of 0.75; "1000" has four digits and "12.5" a point, so neither
    // matches. The ends 5 and 500 are accepted.
    const int percent = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (percent < 5 || percent > 500) {
        platform::MessageBox(this, QStringLiteral("Please input a valid zoom rate.(5%-500%)"),
                             QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    OnSetZoom(percent / 100.0);
    return true;
}

void CTopologyView::resizeEvent(QResizeEvent* event)
{
    CTopologyBaseView::resizeEvent(event);
    PlaceZoomWindow();
}

void CTopologyView::moveEvent(QMoveEvent* event)
{
    CTopologyBaseView::moveEvent(event);
    PlaceZoomWindow();
    OnViewMoved();
}

// ---- commands ---------------------------------------------------------------------

void CTopologyView::RegisterCommands()
{
    platform::CommandMap& map = GetCommandMap();
    // Zoom in and out are the main frame's commands; it zooms the active view (OnZoom).
    map.On(ID_EDIT_UNDO, [this] { OnFileUndo(); });
    map.On(ID_EDIT_REDO, [this] { OnFileRedo(); });
    map.OnUpdate(ID_EDIT_UNDO, [this](platform::CmdUI& ui) { ui.Enable(GetMapEditCtrl()->CanUndo()); });
    map.OnUpdate(ID_EDIT_REDO, [this](platform::CmdUI& ui) { ui.Enable(GetMapEditCtrl()->CanRedo()); });
    map.On(ID_EDIT_BAR, [this] {
        if (auto* frame = qobject_cast<CChildFrame*>(GetParentFrame()))
            frame->ShowDrawingBar(!frame->IsDrawingBarVisible());
    });
    map.OnUpdate(ID_EDIT_BAR, [this](platform::CmdUI& ui) {
        auto* frame = qobject_cast<CChildFrame*>(GetParentFrame());
        ui.Enable(frame != nullptr);
        ui.SetCheck(frame && frame->IsDrawingBarVisible());
    });
    RegisterEditingCommands();
    RegisterConfigCommands();
    RegisterDeviceCommands();
    RegisterWorkspaceEdits();
    RegisterMenuCommands();
    // The drawing bar's pop-up controls.
    for (UINT id : {ID_LINECOLOR_SELECTOR, ID_FILLCOLOR_SELECTOR, ID_BKCOLOR_SELECTOR, ID_FONTCOLOR_SELECTOR,
                    ID_LINE_THICK, ID_LINE_STYLE, ID_KELMAPDRAWTOOL_ARROWSTYLE, CChildFrame::kNoFill})
        map.On(id, [this, id] { OnDrawingBarControl(id); });
}

bool CTopologyView::RefuseReadOnly() const
{
    // True means that the caller must stop and the user has been told. The const_cast is there
    // because the message box takes the view as its parent while this method is const.
    if (!GetMapEditCtrl()->IsReadOnly())
        return false;
    platform::MessageBox(const_cast<CTopologyView*>(this), QStringLiteral("The current Kel-map is read only."));
    return true;
}

namespace {

// The arrow buttons' styles 1 to 11 on the map's arrow styles.
int ArrowOfButton(int button)
{
    // Buttons 2 to 11 repeat three styles: 2, 3 and 4 give 1, 2 and 3, then 5 gives (5 - 2) % 3 +
    // 1 = 1 again, and so does 11. Button 1 and anything below mean no arrow, which covers a value
    // that is not a number, as toInt() makes it 0.
    return button <= 1 ? ARROW_NONE : (button - 2) % 3 + 1;
}

} // namespace

void CTopologyView::OnDrawingBarControl(UINT id)
{
    auto* frame = qobject_cast<CChildFrame*>(GetParentFrame());
    CMapEditCtrl* edit = GetMapEditCtrl();
    CMapCmdTarget* target = GetMapCmdTarget();
    if (!frame || !target)
        return;
    const QVariant value = frame->GetExecutedValue();
    switch (id) {
    case ID_LINECOLOR_SELECTOR: {
        const auto c = value.value<COLORREF>();
        // The slots are width, style, line colour, fill colour and arrow, with -1 in those this
        // control does not set. OnLineColor() is given no colour, so the context and the button
        // are set before it is called.
        edit->ModifyContext(-1, -1, c, -1, -1);
        frame->SetLineColorButton(c);
        target->OnLineColor();
        UpdatePropertyBar(0);
        return;
    }
    case ID_FILLCOLOR_SELECTOR: {
        const auto c = value.value<COLORREF>();
        edit->ModifyContext(-1, -1, -1, c, -1);
        frame->SetFillColorButton(c);
        target->ApplyFillColor(c);
        UpdatePropertyBar(0);
        return;
    }
    case ID_BKCOLOR_SELECTOR: {
        const auto c = value.value<COLORREF>();
        edit->SetBackColor(c);
        frame->SetBkColorButton(c);
        target->OnBkColor();
        return;
    }
    case ID_FONTCOLOR_SELECTOR: {
        const auto c = value.value<COLORREF>();
        edit->SetCurTextColor(c);
        frame->SetTextColorButton(c);
        target->ApplyTextColor(c);
        return;
    }
    case CChildFrame::kNoFill:
        target->OnNoFill();
        UpdatePropertyBar(0);
        return;
    default:
        break;
    }
    // Width, style and arrow: refused on a read-only map.
    if (RefuseReadOnly())
        return;
    const std::vector<CCompBase*> sel = edit->GetSelection();
    CNetMap* map = GetNetMap();
    bool changed = false;
    if (id == ID_LINE_THICK) {
        // The value is cut to a whole number and kept at 1 or more: 2.75 gives 2 and 0.5 gives 1.
        // The context keeps the new width even when the test below leaves the selection alone.
        const int width = std::max(1, int(value.toDouble()));
        edit->ModifyContext(width, -1, -1, -1, -1);
        // One object without a width keeps the whole selection as it is.
        for (CCompBase* c : sel)
            if (!dynamic_cast<CCompLink*>(c) && !dynamic_cast<CCompShape*>(c))
                return;
        // This loop runs only once all objects have passed the test, so a mixed selection is never
        // half changed.
        for (CCompBase* c : sel) {
            if (auto* l = dynamic_cast<CCompLink*>(c))
                l->SetWidth(width);
            else if (auto* s = dynamic_cast<CCompShape*>(c))
                s->SetLineWidth(width);
            map->ComponentChanged(c);
            changed = true;
        }
    } else if (id == ID_LINE_STYLE) {
        const int style = value.toInt();
        edit->ModifyContext(-1, style, -1, -1, -1);
        // Unlike the width, the style skips objects that cannot take it: with a link and a text
        // selected together, only the link changes.
        for (CCompBase* c : sel) {
            if (auto* l = dynamic_cast<CCompLink*>(c))
                l->SetLineStyle(style);
            else if (auto* s = dynamic_cast<CCompShape*>(c))
                s->SetLineStyle(style);
            else
                continue;
            map->ComponentChanged(c);
            changed = true;
        }
    } else if (id == ID_KELMAPDRAWTOOL_ARROWSTYLE) {
        const int arrow = ArrowOfButton(value.toInt());
        edit->ModifyContext(-1, -1, -1, -1, arrow);
        // Only a selection of nothing but links and lines takes the arrows.
        const auto takesArrow = [](const CCompBase* c) {
            return dynamic_cast<const CCompLink*>(c) ||
                   (dynamic_cast<const CCompShape*>(c) && c->GetType() == TYPE_LINE);
        };
        // all_of is true for an empty selection, so then only the context changes. The test also
        // makes the static_cast below valid: whatever is not a link must be a shape.
        if (!std::all_of(sel.begin(), sel.end(), takesArrow))
            return;
        for (CCompBase* c : sel) {
            if (auto* l = dynamic_cast<CCompLink*>(c))
                l->SetArrowStyle(arrow);
            else
                static_cast<CCompShape*>(c)->SetArrowStyle(arrow);
            map->ComponentChanged(c);
            changed = true;
        }
    }
    // With nothing selected, changed stays false, so the title and the property bar are left
    // alone. An arrow refreshes the title only.
    if (changed) {
        UpdateWndTitle();
        if (id != ID_KELMAPDRAWTOOL_ARROWSTYLE)
            UpdatePropertyBar(0);
    }
    viewport()->update();
}

void CTopologyView::ArmDrawingSymbol(int symbolId)
{
    CMapEditCtrl* edit = GetMapEditCtrl();
    if (!GetNetMap() || edit->IsReadOnly())
        return;
    // The wireless access point has no device type of its own.
    const int deviceType = CMapCmdTarget::DeviceTypeOfSymbol(symbolId).value_or(symbolId == 56 ? 1011 : 1000);
    SetDrawToolType(0, true);
    edit->SetCurShapeType(0);
    // The edit control gets the device type in both arguments and not the symbol id, so
    // m_armedSymbol keeps that for GetArmedSymbol. When no device type is found, symbol 56 gives
    // 1011 and any other symbol 1000.
    edit->SetActiveSymbol(deviceType, deviceType);
    edit->SetType(CBaseEditControl::TYPE_PLACING);
    m_armedSymbol = symbolId;
}

int CTopologyView::GetArmedSymbol() const
{
    // The remembered symbol counts only while the edit control has an active one, so an old value
    // left in m_armedSymbol is not reported after placing ends.
    return GetMapEditCtrl()->GetActiveSymbol() >= 0 ? m_armedSymbol : -1;
}

// ---- input -------------------------------------------------------------------------

void CTopologyView::keyPressEvent(QKeyEvent* event)
{
    // While the tip is up it sees the keys first.
    if (m_tip && m_tip->isVisible() && m_tip->PreTranslateMessage(event))
        return;
    CTopologyBaseView::keyPressEvent(event);
}

void CTopologyView::focusOutEvent(QFocusEvent* event)
{
    CTopologyBaseView::focusOutEvent(event);
    // The mouse went to another window mid-drag: the drag is abandoned.
    if (GetNetMap() && GetMapEditCtrl()->IsDragging())
        GetMapEditCtrl()->OnCaptureChanged();
    MapTipManager::Instance()->HideTip(this, false);
}

void CTopologyView::OnAfterUndoRedo()
{
    // An undo or redo changes the map as an edit does, so the document is marked whichever way the
    // step went.
    MarkDocumentModified();
    UpdateWndTitle();
}

// ---- drag and drop -----------------------------------------------------------------

bool CTopologyView::DropData(const QMimeData* data, QPoint viewportPoint)
{
    CDropAssistant assistant(this);
    return assistant.DropData(data, 1, viewportPoint);
}

void CTopologyView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CTopologyView::dragMoveEvent(QDragMoveEvent* event)
{
    // Whatever is offered may be copied; the drop decides what it takes.
    if (event->mimeData()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CTopologyView::dropEvent(QDropEvent* event)
{
    // Acceptance follows the result: a drop the assistant refuses is ignored, so the drag source
    // is not told that it succeeded, although the drag over the view was accepted.
    if (DropData(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}
