/*
 * Shows one map in a scrolling window and turns mouse, wheel, key and command input into edits,
 * zooming and panning. The view does not own the map: it holds a plain pointer shared with the
 * edit control, so the document must have it rebind or release before a map is freed. Batch
 * operations change the map at once and record what they did in a command group, which the caller
 * files as one undo step. Mouse input goes to panning first, then the curve tracer, then the
 * current draw tool or, without one, the edit control. Highlights and blinking are remembered by
 * component ID, so a deleted component is simply not found.
 */
#include "outside/topoview/CTopologyBaseView.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CMapPainter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMapSize.h"
#include "outside/graphics/CXCmdMove.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/graphics/CEmbedEdit.h"
#include "outside/topoview/CBezierTracer.h"
#include "outside/topoview/CTopologyBaseDoc.h"

#include "outside/basekit/CConf.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MessageTarget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

using namespace graphics;

namespace {

unsigned MouseFlags(const QInputEvent* e)
{
    return CTopologyBaseView::MouseFlagsOf(e->modifiers());
}

GPoint ToG(const QPoint& p)
{
    return {p.x(), p.y()};
}

constexpr int kLayoutSpacing = 150;
constexpr int kCropMargin = 100;

} // namespace

// Only Ctrl and Shift are carried over; other modifiers are dropped.
unsigned CTopologyBaseView::MouseFlagsOf(Qt::KeyboardModifiers mods)
{
    unsigned f = 0;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL_FLAG;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT_FLAG;
    return f;
}

CTopologyBaseView::CTopologyBaseView(QWidget* parent)
    : platform::ScrollView(parent), m_edit(std::make_unique<CMapEditCtrl>()),
      m_msgTarget(std::make_unique<platform::MessageTarget>(
          [this](UINT msg, WPARAM w, LPARAM l) { return WindowProc(msg, w, l); })),
      m_tracer(std::make_unique<CBezierTracer>())
{
    m_blinkTimer = new QTimer(this); // owned by the view (Qt parent)
    m_blinkTimer->setInterval(250);
    // Each tick counts down and repaints. The last one clears the ID before its repaint, so no
    // outline is left on the map.
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        if (--m_blinkLeft <= 0) {
            m_blinkTimer->stop();
            m_blinkId = 0;
        }
        viewport()->update();
    });
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and the tools and the edit
    // control would get no hover moves.
    viewport()->setMouseTracking(true);
    SetScrollSizes(QSize(1000, 1000));
}

CTopologyBaseView::~CTopologyBaseView()
{
    // The text editor may outlive the view, so its pointer back is cleared. The map's owner is
    // cleared only while it is still this view, since another view that bound the map later has
    // taken its place. The map must still exist here unless ReleaseMap ran first.
    if (m_embedEdit)
        m_embedEdit->SetThis(nullptr);
    if (m_map && m_map->GetOwnerView() == this)
        m_map->SetOwnerView(nullptr);
}

void CTopologyBaseView::SetNetMap(CNetMap* map)
{
    // Null is allowed and detaches the view. The highlight IDs belong to the former map and could
    // match unrelated components in the new one, so they are dropped. The last view to bind a map
    // becomes its owner view.
    m_map = map;
    m_highlighted.clear();
    if (m_map)
        m_map->SetOwnerView(this);
    m_edit->SetNetMap(m_map, this);
    UpdateScrollSizes();
    viewport()->update();
}

CTopologyBaseDoc* CTopologyBaseView::GetTopologyDoc() const
{
    return qobject_cast<CTopologyBaseDoc*>(GetDocument());
}

bool CTopologyBaseView::GetMapOpContext(MapOpContext& context)
{
    // The view is filled in even when there is no network and the result is false.
    context.network = GetCurrentNetwork();
    context.view = this;
    return context.network != nullptr;
}

void CTopologyBaseView::RegisterCmdTarget(int type, std::unique_ptr<platform::CmdTarget> target)
{
    // A type holds one target: a new one replaces and destroys the old, and null removes the
    // entry.
    if (target)
        m_targets[type] = std::move(target);
    else
        m_targets.erase(type);
}

platform::CmdTarget* CTopologyBaseView::GetCmdByType(int type) const
{
    auto it = m_targets.find(type);
    return it == m_targets.end() ? nullptr : it->second.get();
}

bool CTopologyBaseView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    // Targets are asked in ascending type order and the first that handles the command ends the
    // search. The base class sees only what they all declined.
    for (auto& [type, target] : m_targets)
        if (target->OnCmdMsg(id, code, extra, handlerInfo))
            return true;
    return platform::ScrollView::OnCmdMsg(id, code, extra, handlerInfo);
}

GPoint CTopologyBaseView::ClientToDoc(const QPoint& client) const
{
    // The result is a logical scroll point that still contains the zoom, which is why hit tests
    // take the zoom as well and CenterComp asks for the zoomed rectangle.
    return ToG(DeviceToLogical(client));
}

QPoint CTopologyBaseView::DocToClient(GPoint doc) const
{
    return LogicalToDevice(QPoint(doc.x, doc.y));
}

CCompDevice* CTopologyBaseView::HitTestDevice(GPoint docPoint, double zoom) const
{
    return m_map ? m_map->HitTestDevice(docPoint, zoom) : nullptr;
}

void CTopologyBaseView::SetDrawToolType(int type, bool)
{
    // The cursor depends on whether the type yields a tool. Escape passes 0 to put the current
    // tool away.
    m_tools.SetCurrentToolType(type);
    viewport()->setCursor(m_tools.GetCurrentTool() ? Qt::CrossCursor : Qt::ArrowCursor);
    viewport()->update();
}

// ---- editing ---------------------------------------------------------------

void CTopologyBaseView::FileGroup(std::unique_ptr<CXCmdMultiple> group)
{
    // An empty group is dropped, so that undo has no step that changes nothing.
    if (group && !group->IsEmpty())
        m_edit->AddMultiCmdToUndoList(std::move(group));
}

void CTopologyBaseView::MoveDevice(CCompDevice* dev, GPoint centre, CXCmdMultiple* group)
{
    // The target is a centre, so the shift is the difference of centres: from (100, 100) to (250,
    // 100) is 150 by 0. The caller must have checked that there is a map.
    const GPoint c = dev->GetRect().Center();
    const int dx = centre.x - c.x, dy = centre.y - c.y;
    if (!dx && !dy)
        return;
    // The move happens here and the command only records it, so it is added without being run.
    // Without a group the move cannot be undone.
    m_map->MoveComponents({dev}, dx, dy);
    if (group)
        group->AddCommand(std::make_unique<CXCmdMove>(m_map, std::vector<CompId>{dev->GetId()}, dx, dy));
}

CTopologyBaseView::LayoutSettings CTopologyBaseView::ReadLayoutSettings()
{
    const CConf conf("Graphic.ini");
    LayoutSettings s;
    // At least one column is required: LayoutRows divides by this number and steps its loop by it,
    // so zero would divide by zero or loop without end. Spaces may be zero but not negative.
    s.maxColumn = std::max(1, conf.GetIntValue("AutoDiagram", "MaxColumn", 10));
    s.hSpace = std::max(0, conf.GetIntValue("AutoDiagram", "HSpace", 70));
    s.vSpace = std::max(0, conf.GetIntValue("AutoDiagram", "VSpace", 70));
    return s;
}

std::vector<std::vector<CCompDevice*>> CTopologyBaseView::LayoutRows(const std::vector<CCompDevice*>& devices,
                                                                     int mode, int maxColumn) const
{
    std::vector<std::vector<CCompDevice*>> rows;
    if (devices.empty())
        return rows;
    // With seven devices and three columns the grid has rows of 3, 3 and 1.
    if (mode != 1) {
        // A grid: rows of at most maxColumn, in the devices' order.
        for (std::size_t i = 0; i < devices.size(); ++i) {
            if (i % std::size_t(maxColumn) == 0)
                rows.emplace_back();
            rows.back().push_back(devices[i]);
        }
        return rows;
    }
    // Levels: the first device on top, then each row the devices one more
    // link away; what no link reaches starts a new tree in order.
    std::set<CCompDevice*> wanted(devices.begin(), devices.end()), placed;
    // A device already reached from an earlier root is skipped, so every device lands in exactly
    // one row slot. The order of the list decides which device of a linked group is on top.
    for (CCompDevice* root : devices) {
        if (placed.count(root))
            continue;
        std::vector<CCompDevice*> level{root};
        placed.insert(root);
        while (!level.empty()) {
            // A level wider than maxColumn is split over several rows: twelve devices with ten
            // columns give rows of 10 and 2.
            for (std::size_t i = 0; i < level.size(); i += std::size_t(maxColumn))
                rows.emplace_back(level.begin() + long(i),
                                  level.begin() + long(std::min(level.size(), i + std::size_t(maxColumn))));
            std::vector<CCompDevice*> next;
            // Only devices from the given list are followed, so a link through a device outside it
            // does not join two trees. The insert succeeds once per device, which keeps a device
            // with two parents single and ends the walk when links form a ring.
            for (CCompDevice* d : level)
                for (CCompDevice* n : m_map->GetDirectNeighbors(d))
                    if (wanted.count(n) && placed.insert(n).second)
                        next.push_back(n);
            level = std::move(next);
        }
    }
    return rows;
}

int CTopologyBaseView::LayoutDevices(const std::vector<CCompDevice*>& devices, GPoint origin, CXCmdMultiple* group,
                                     int mode, bool keepFirst)
{
    // A locked map is left alone. The return value counts the devices laid out, including a kept
    // first one and those already in place, not just those that moved.
    if (!m_map || devices.empty() || m_map->IsLocked())
        return 0;
    const LayoutSettings settings = ReadLayoutSettings();
    const int edge = IconEdgeForSize(ICON_NORMAL);
    // Steps run from centre to centre, so they hold one icon edge plus the gap. With an edge of
    // 32, say, and the default gap of 70, neighbours are 102 apart.
    const int stepX = edge + settings.hSpace, stepY = edge + settings.vSpace;
    const auto rows = LayoutRows(devices, mode, settings.maxColumn);
    // With keepFirst the first device stays and the layout grows from it.
    if (keepFirst)
        origin = devices.front()->GetRect().Center();
    int moved = 0;
    // The shift is half the difference in row length. If the first row has one device, this one
    // three and the step is 102, it is (1 - 3) * 102 / 2 = -102, and the columns lie at -102, 0
    // and 102 from the origin.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Tree rows are centred under the first one.
        const int shift = mode == 1 && !rows.empty() ? (int(rows[0].size()) - int(rows[r].size())) * stepX / 2 : 0;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            CCompDevice* d = rows[r][c];
            // The front device gets row 0, column 0 in both modes, and with keepFirst the origin
            // is its own centre, so the other devices line up with it unmoved.
            if (!(keepFirst && d == devices.front()))
                MoveDevice(d, {origin.x + shift + int(c) * stepX, origin.y + int(r) * stepY}, group);
            // This follows the move because the component's new place is what counts. The shared
            // group lets undo take back a size change together with the move.
            AdjustMapSize(group, d);
            ++moved;
        }
    }
    viewport()->update();
    return moved;
}

int CTopologyBaseView::AutoLayout(CXCmdMultiple* group, int mode, int onlySelected, int keepFirst)
{
    if (!m_map)
        return 0;
    std::vector<CCompDevice*> devices;
    if (onlySelected) {
        for (CCompBase* c : m_edit->GetSelection())
            if (c->GetKind() == KIND_DEVICE)
                devices.push_back(static_cast<CCompDevice*>(c));
    } else {
        // Passing null starts the walk at the map's first device, and passing a device gives the
        // one after it.
        for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d))
            devices.push_back(d);
    }
    GPoint origin{100, 100};
    // A selection is arranged from where its first device stands, rather than jumping to the map's
    // top-left corner.
    if (onlySelected && !devices.empty())
        origin = devices.front()->GetRect().Center();
    return LayoutDevices(devices, origin, group, mode, keepFirst != 0);
}

int CTopologyBaseView::AutoLayoutNewDevices(CCompBase* first, CXCmdMultiple* group, int mode, bool select)
{
    if (!m_map)
        return 0;
    std::vector<CCompDevice*> devices;
    // Everything from first onwards in map order counts as new, so new components must have been
    // added at the end. If first is no device, the walk starts at the next device after it; null
    // makes all devices new.
    CCompDevice* d = first && first->GetKind() == KIND_DEVICE ? static_cast<CCompDevice*>(first)
                                                               : m_map->GetNextDevice(first);
    for (; d; d = m_map->GetNextDevice(d))
        devices.push_back(d);
    // New devices go in rows under what is on the map already.
    GRect taken{0, 0, 0, 0};
    // Only devices that are not new count as taken; links and labels do not push the new rows
    // down.
    for (std::size_t i = 0; i < m_map->GetCompCount(); ++i) {
        CCompBase* c = m_map->GetComp(i);
        if (c->GetKind() == KIND_DEVICE && std::find(devices.begin(), devices.end(), c) == devices.end())
            taken = taken.United(c->GetRect());
    }
    // The first row's centres lie 125 below the lowest taken edge: a bottom of 400 gives 400 + 75
    // + 50 = 525. On a map with no older devices the bottom is 0 and the row is at 125.
    const int n = LayoutDevices(devices, {100, taken.bottom + kLayoutSpacing / 2 + 50}, group, mode, false);
    if (select) {
        m_edit->SelectClear();
        for (CCompDevice* dev : devices)
            m_edit->SetObjectSelect(dev, CBaseEditControl::SELECT_ADD);
    }
    return n;
}

bool CTopologyBaseView::AreDevicesConnected(const CCompDevice&, const CCompDevice&) const
{
    // While the answer is false, AutoLinkToOtherDevices and AutoLinkSelected skip every pair and
    // add no link.
    return false;
}

int CTopologyBaseView::AutoLinkToOtherDevices(CCompDevice* device, int lineWidth, bool selectedOnly, bool redraw,
                                              CXCmdMultiple* group)
{
    if (!m_map || !device)
        return 0;
    int made = 0;
    // The neighbours are read once before any link is added. That is enough here, since each other
    // device comes up once and cannot be linked twice in the same run.
    const std::vector<CCompDevice*> linked = m_map->GetDirectNeighbors(device);
    std::vector<CCompDevice*> others;
    if (selectedOnly) {
        for (CCompBase* c : m_edit->GetSelection())
            if (c->GetKind() == KIND_DEVICE && c != device)
                others.push_back(static_cast<CCompDevice*>(c));
    } else {
        for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d))
            if (d != device)
                others.push_back(d);
    }
    for (CCompDevice* other : others) {
        if (std::find(linked.begin(), linked.end(), other) != linked.end() || !AreDevicesConnected(*device, *other))
            continue;
        auto link = std::make_unique<CCompLink>();
        // Links hold their ends by ID, not by pointer, so KelMapVerify can find an end that no
        // longer exists.
        link->SetEnds(device->GetId(), other->GetId());
        link->SetWidth(lineWidth);
        link->SetColor(m_edit->GetContext().lineColor);
        // The map takes the link over, so only the returned pointer may be used from here on. The
        // undo command is made from the component once it is in the map.
        CCompBase* added = m_map->AddNewComponent(std::move(link));
        if (group)
            group->AddCommand(m_edit->CreateAddCmd(added));
        ++made;
    }
    if (redraw && made)
        viewport()->update();
    return made;
}

int CTopologyBaseView::AutoLinkSelected(CXCmdMultiple* group, int lineWidth)
{
    if (!m_map)
        return 0;
    int made = 0;
    std::vector<CCompDevice*> sel;
    for (CCompBase* c : m_edit->GetSelection())
        if (c->GetKind() == KIND_DEVICE)
            sel.push_back(static_cast<CCompDevice*>(c));
    // Each pair once: link from every device to the ones after it.
    for (std::size_t i = 0; i < sel.size(); ++i)
        for (std::size_t j = i + 1; j < sel.size(); ++j) {
            // Three selected devices give the pairs 0-1, 0-2 and 1-2. A pair that already has a
            // direct link is passed over, so running this again adds no second link.
            const auto linked = m_map->GetDirectNeighbors(sel[i]);
            if (std::find(linked.begin(), linked.end(), sel[j]) != linked.end() ||
                !AreDevicesConnected(*sel[i], *sel[j]))
                continue;
            auto link = std::make_unique<CCompLink>();
            link->SetEnds(sel[i]->GetId(), sel[j]->GetId());
            link->SetWidth(lineWidth);
            CCompBase* added = m_map->AddNewComponent(std::move(link));
            if (group)
                group->AddCommand(m_edit->CreateAddCmd(added));
            ++made;
        }
    if (made)
        viewport()->update();
    return made;
}

int CTopologyBaseView::KelMapVerify(CXCmdMultiple* group, bool repair)
{
    if (!m_map)
        return 0;
    int faults = 0;
    // The size is read once, so a component beyond the old edge is still counted after an earlier
    // one made the map grow. The count tells what was found, not what remains.
    const GSize size = m_map->GetMapSize();
    for (std::size_t i = 0; i < m_map->GetCompCount(); ++i) {
        CCompBase* c = m_map->GetComp(i);
        const GRect b = c->GetBounds();
        // This is the only fault acted on, and a group is enough to ask for it even when repair is
        // false; OnDelete relies on that. Links and labels that lost their partner are only
        // counted.
        if (b.right > size.cx || b.bottom > size.cy) {
            ++faults;
            if (repair || group)
                AdjustMapSize(group, c);
        }
        // A link needs both ends on the map. One that also sticks out of the map counts as two
        // faults.
        if (auto* link = dynamic_cast<CCompLink*>(c); link && link->GetKind() == KIND_LINK &&
            (!m_map->FindComp(link->GetFromId()) || !m_map->FindComp(link->GetToId())))
            ++faults;
        // Owner ID 0 means a free-standing label, which is no fault.
        if (auto* label = dynamic_cast<CCompLabel*>(c); label && label->GetOwnerId() &&
            !m_map->FindComp(label->GetOwnerId()))
            ++faults;
    }
    return faults;
}

int CTopologyBaseView::KelMapValidate()
{
    // With no group and no repair, this pass only counts. Differences from the workspace are added
    // when there is a map and a workspace to compare with.
    int faults = KelMapVerify(nullptr, false);
    if (m_map)
        if (const IMapWorkspace* ws = GetMapWorkspace())
            faults += m_map->CompareAllDevicesBetweenMapAndWorkspace(*ws);
    viewport()->update();
    return faults;
}

void CTopologyBaseView::ReCropMapSize(CXCmdMultiple* group)
{
    if (!m_map)
        return;
    const GRect content = m_map->GetContentBounds();
    const GSize old = m_map->GetMapSize();
    // The map ends 100 beyond its content but is at least 1000 by 800: content reaching to (1500,
    // 500) gives 1600 by 800.
    const GSize cropped{std::max(1000, content.right + kCropMargin), std::max(800, content.bottom + kCropMargin)};
    if (cropped == old)
        return;
    auto cmd = std::make_unique<CXCmdMapSize>(m_map, old, cropped);
    // The command itself makes the change, so it runs even without a group; then the change just
    // has no undo.
    cmd->Do();
    if (group)
        group->AddCommand(std::move(cmd));
    UpdateScrollSizes();
}

void CTopologyBaseView::AdjustMapSize(CXCmdMultiple* group, CCompBase* comp)
{
    // The scroll range is derived from the map size and has to be refreshed after it may have
    // changed.
    m_edit->AdjustMapSize(group, comp);
    UpdateScrollSizes();
}

void CTopologyBaseView::OnDelete()
{
    OnDelete(std::make_unique<CXCmdMultiple>());
}

void CTopologyBaseView::OnDelete(std::unique_ptr<CXCmdMultiple> group)
{
    // On an early return the group is destroyed unfiled, along with commands the caller had
    // already put in.
    if (!m_map || m_edit->IsReadOnly() || m_edit->GetSelectCount() == 0)
        return;
    // The deletion is recorded first and any size change by the check after it, in one group, so a
    // single undo restores both. Filing moves the group away, so it must come last.
    m_edit->DelSelect(group.get());
    KelMapVerify(group.get(), false);
    FileGroup(std::move(group));
    NotifyPanZoomBar();
    viewport()->update();
}

bool CTopologyBaseView::OnMapSave()
{
    CTopologyBaseDoc* doc = GetTopologyDoc();
    return doc && doc->Save();
}

void CTopologyBaseView::OnFileUndo()
{
    if (m_edit->Undo()) {
        // An undone command may have changed the map size, so the scroll range is renewed before
        // the hook and the pan bar look at it.
        UpdateScrollSizes();
        OnAfterUndoRedo();
        NotifyPanZoomBar();
    }
    viewport()->update();
}

void CTopologyBaseView::OnFileRedo()
{
    if (m_edit->Redo()) {
        UpdateScrollSizes();
        OnAfterUndoRedo();
        NotifyPanZoomBar();
    }
    viewport()->update();
}

// ---- display ---------------------------------------------------------------

void CTopologyBaseView::BlinkObject(CCompBase* comp, int times)
{
    // The component must be on this view's map, because OnDraw later looks it up there by ID.
    if (!m_map || !comp || m_map->IndexOf(comp) < 0)
        return;
    m_blinkId = comp->GetId();
    // Each blink takes two ticks, outline on and off. Three blinks start at 6, and OnDraw shows
    // the outline at 6, 4 and 2; with ticks of 250 ms that lasts 1.5 seconds. Zero or less counts
    // as one blink.
    m_blinkLeft = std::max(1, times) * 2;
    m_blinkTimer->start();
    viewport()->update();
}

bool CTopologyBaseView::IsBlinking() const
{
    return m_blinkTimer->isActive();
}

void CTopologyBaseView::CenterComp(CCompBase* comp)
{
    if (!m_map || !comp)
        return;
    const GPoint c = comp->GetRect(m_map->GetZoom()).Center();
    CenterOnPoint(QPoint(c.x, c.y));
    NotifyPanZoomBar();
}

int CTopologyBaseView::HighlightDeviceList(const std::vector<std::string>& names, bool exclusive)
{
    if (!m_map)
        return 0;
    // Without exclusive, the new devices are added to those already highlighted.
    if (exclusive)
        NoHighlightDeviceList();
    int found = 0;
    const CMapCompFinder finder(m_map);
    // Names without a device are skipped, and a name given twice is counted twice.
    for (const std::string& n : names)
        if (CCompDevice* d = finder.FindDevice(n)) {
            d->SetHighlighted(true);
            m_highlighted.insert(d->GetId());
            ++found;
        }
    viewport()->update();
    return found;
}

void CTopologyBaseView::NoHighlightDeviceList()
{
    if (m_map)
        for (CompId id : m_highlighted)
            if (auto* d = dynamic_cast<CCompDevice*>(m_map->FindComp(id)))
                d->SetHighlighted(false);
    m_highlighted.clear();
    viewport()->update();
}

void CTopologyBaseView::NotifyPanZoomBar()
{
    emit panZoomChanged();
}

void CTopologyBaseView::UpdateWndTitle()
{
    CTopologyBaseDoc* doc = GetTopologyDoc();
    QString title = doc ? doc->GetTitle() : QString();
    // The parts follow in a fixed order, as in "Name* - Sub (150%)": asterisk for unsaved changes,
    // sub-map name, then the zoom rounded to a whole percent.
    if (doc && doc->IsModified())
        title += QLatin1Char('*');
    if (m_mapPath.IsSubMap())
        title += QStringLiteral(" - ") + QString::fromStdString(m_mapPath.GetSubMap());
    if (m_map)
        title += QStringLiteral(" (%1%)").arg(int(std::lround(m_map->GetZoom() * 100)));
    if (platform::ChildFrame* frame = GetParentFrame())
        frame->setWindowTitle(title);
    else
        setWindowTitle(title);
}

void CTopologyBaseView::OnSetZoom(double zoom)
{
    if (!m_map)
        return;
    const double old = m_map->GetZoom();
    const QRect vis = GetVisibleLogicalRect();
    // The window's centre is kept as a point free of zoom so that it can be found again
    // afterwards. Going from 1 to 2, a centre at (300, 200) becomes (600, 400).
    const QPointF mid(vis.center().x() / old, vis.center().y() / old);
    m_map->SetZoom(zoom);
    // The zoom is read back from the map rather than assumed to be the one asked for. The scroll
    // range must grow before centring, or the new centre could lie outside the old range.
    const double now = m_map->GetZoom();
    UpdateScrollSizes();
    CenterOnPoint(QPoint(int(mid.x() * now), int(mid.y() * now)));
    viewport()->update();
    UpdateWndTitle();
    NotifyPanZoomBar();
    if (now != old)
        emit zoomChanged(now);
}

void CTopologyBaseView::OnZoom(UINT id)
{
    if (!m_map)
        return;
    // One step in and one step out cancel each other, because the same factor multiplies and
    // divides. Other IDs do nothing.
    if (id == ID_ZOOM_IN)
        OnSetZoom(m_map->GetZoom() * kZoomStep);
    else if (id == ID_ZOOM_OUT)
        OnSetZoom(m_map->GetZoom() / kZoomStep);
}

double CTopologyBaseView::GetFitZoom() const
{
    if (!m_map)
        return 1.0;
    const GSize s = m_map->GetMapSize();
    const QSize vp = viewport()->size();
    // The smaller ratio wins so that both directions fit: a 1000 by 800 map in a 500 by 600 window
    // gives 0.5 and 0.75, hence 0.5. This only computes the zoom and does not set it.
    const double z = std::min(double(vp.width()) / s.cx, double(vp.height()) / s.cy);
    return std::clamp(z, CNetMap::kMinZoom, CNetMap::kMaxZoom);
}

void CTopologyBaseView::ShowChildWnd(bool show)
{
    m_childShown = show;
    emit childWindowsShown(show);
}

void CTopologyBaseView::UpdateScrollSizes()
{
    if (!m_map) {
        SetScrollSizes(QSize(1000, 1000));
        return;
    }
    const GSize z = m_map->GetZoomSize();
    // The zoomed size is kept at one pixel or more, however small the zoom makes it.
    SetScrollSizes(QSize(std::max(1, z.cx), std::max(1, z.cy)));
}

// ---- messages, painting, input ---------------------------------------------

void CTopologyBaseView::RebindMap(bool replaced)
{
    CNetMap* map = m_map;
    // The map is found again from the view's own path, not the document's current map, so views of
    // different sub-maps stay apart. A sub-map that is gone gives null and an empty view; without
    // a document the present map stays.
    if (CTopologyBaseDoc* doc = GetTopologyDoc())
        map = m_mapPath.IsSubMap() ? doc->GetSubMap(m_mapPath.GetSubMap(), false) : doc->GetMainMap();
    // An open refills the main map at the same address, so equal pointers do not prove equal
    // content, and replaced forces the reset. A plain refresh of the same map keeps the undo
    // history. Editing ends first, while the old map is still there.
    if (replaced || map != m_map) {
        EndEditing();
        m_edit->ClearUndo();
        m_blinkTimer->stop();
        m_blinkId = 0;
        m_highlighted.clear();
        m_tracer->Reset();
    }
    if (map != m_map)
        SetNetMap(map);
    else
        m_edit->SetNetMap(m_map, this);
    UpdateScrollSizes();
    UpdateWndTitle();
    NotifyPanZoomBar();
    viewport()->update();
}

void CTopologyBaseView::ReleaseMap()
{
    // Open edits and undo commands refer to the map, so they are ended before the pointer goes.
    // Afterwards the view paints plain white.
    EndEditing();
    m_edit->ClearUndo();
    m_tracer->Reset();
    NoBlink();
    m_highlighted.clear();
    SetNetMap(nullptr);
}

LRESULT CTopologyBaseView::WindowProc(UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_MAP_REFRESH)
        RebindMap(false); // the map may have been handed over or swapped in
    return 0;
}

void CTopologyBaseView::OnInitialUpdate()
{
    // The path is taken along with the map because RebindMap later uses it to find the map again.
    // Values that are already set are left alone.
    if (CTopologyBaseDoc* doc = GetTopologyDoc()) {
        // The open may have bound the map already; the path comes with it.
        if (m_mapPath.GetFilePath().empty())
            m_mapPath = doc->GetCurrentMapPath();
        if (!m_map)
            SetNetMap(doc->GetNetMap());
    }
    platform::ScrollView::OnInitialUpdate();
    UpdateWndTitle();
}

void CTopologyBaseView::InvalidRect(const GRect& rect)
{
    // One pixel is added each way because a Qt outline of width w covers w + 1 pixels, and its
    // right and bottom lines would stay unpainted.
    viewport()->update(LogicalToDevice(QRect(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1)));
}

void CTopologyBaseView::InvalidateAll()
{
    viewport()->update();
}

void CTopologyBaseView::OnDraw(QPainter& painter)
{
    const QRect vis = GetVisibleLogicalRect();
    if (!m_map) {
        painter.fillRect(vis, Qt::white);
        return;
    }
    // QRect::right() is the last pixel inside, so one is added to get the outer edge. Later layers
    // lie on top: blink outline, tracer, legend, then the tool.
    CMapPainter::Paint(painter, *m_map, {vis.left(), vis.top(), vis.right() + 1, vis.bottom() + 1}, m_edit.get());
    // Even counts show the outline and odd ones leave it out, which makes the flicker. The
    // component may have been deleted meanwhile, hence the lookup.
    if (m_blinkId && (m_blinkLeft % 2) == 0)
        if (CCompBase* c = m_map->FindComp(m_blinkId)) {
            const GRect r = c->GetRect(m_map->GetZoom()).Inflated(4);
            painter.setPen(QPen(QColor(255, 128, 0), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
        }
    m_tracer->Draw(painter);
    if (m_legendVisible && !m_map->GetColorCategories().empty()) {
        // The legend stays in the top-left corner of the window.
        CMapPainter::PaintLegend(painter, *m_map, {vis.left() + 8, vis.top() + 8});
    }
    if (const drawtool::CDrawTool* tool = m_tools.GetCurrentTool()) {
        // The reset would also affect later drawing with this painter, so the scroll transform is
        // put back afterwards.
        painter.save();
        painter.resetTransform(); // tools draw in client points
        tool->Draw(painter);
        painter.restore();
    }
}

void CTopologyBaseView::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Panning comes before everything else, so in pan mode a left click neither selects nor draws,
    // and an open text edit stays open.
    if (e->button() == Qt::MiddleButton || (m_panMode && e->button() == Qt::LeftButton)) {
        m_panning = true;
        m_panAnchor = pos;
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    setFocus();
    // A text edit is closed before the click can start anything new on the map.
    EndEditing();
    // If the tracer takes the press, neither the tool nor the edit control hears of it, and the
    // later moves and release go to the tracer too.
    if (m_tracer->BeginDrag(ClientToDoc(pos)))
        return;
    // Tools work in client points and the edit control in document points, so the same click is
    // passed on differently.
    if (drawtool::CDrawTool* tool = m_tools.GetCurrentTool())
        tool->OnLButtonDown(this, MouseFlags(e), ToG(pos));
    else
        m_edit->OnLButtonDown(MouseFlags(e), ClientToDoc(pos));
    viewport()->update();
}

void CTopologyBaseView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (m_panning) {
        // The anchor moves along with each event, so d is only the latest step. Subtracting it
        // makes the map follow the hand: 10 pixels to the right lowers the scroll value by 10.
        const QPoint d = pos - m_panAnchor;
        m_panAnchor = pos;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        return;
    }
    if (m_tracer->IsDragging()) {
        m_tracer->DragTo(ClientToDoc(pos));
        viewport()->update();
        return;
    }
    if (drawtool::CDrawTool* tool = m_tools.GetCurrentTool()) {
        tool->OnMouseMove(this, MouseFlags(e), ToG(pos));
        viewport()->update();
    } else {
        m_edit->OnMouseMove(MouseFlags(e), ClientToDoc(pos));
    }
}

void CTopologyBaseView::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Either button ends the pan, whichever began it. The cursor returns to the one that fits the
    // current tool.
    if (m_panning && (e->button() == Qt::MiddleButton || e->button() == Qt::LeftButton)) {
        m_panning = false;
        viewport()->setCursor(m_tools.GetCurrentTool() ? Qt::CrossCursor : Qt::ArrowCursor);
        NotifyPanZoomBar();
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (m_tracer->IsDragging()) {
        // The release point may differ from that of the last move, so it is applied before the
        // drag ends.
        m_tracer->DragTo(ClientToDoc(pos));
        m_tracer->EndDrag();
        viewport()->update();
        return;
    }
    if (drawtool::CDrawTool* tool = m_tools.GetCurrentTool())
        tool->OnLButtonUp(this, MouseFlags(e), ToG(pos));
    else
        m_edit->OnLButtonUp(MouseFlags(e), ClientToDoc(pos));
    // A finished drag may have changed the map size, so the scroll range is renewed.
    if (m_map)
        UpdateScrollSizes();
    viewport()->update();
}

void CTopologyBaseView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    // Qt sends this in place of the second press, so the receiver gets press, release, double
    // click and one more release.
    if (drawtool::CDrawTool* tool = m_tools.GetCurrentTool())
        tool->OnLButtonDblClk(this, MouseFlags(e), ToG(pos));
    else
        m_edit->OnLButtonDblClk(MouseFlags(e), ClientToDoc(pos));
}

void CTopologyBaseView::wheelEvent(QWheelEvent* e)
{
    // With Ctrl the wheel zooms one step per event whatever the size of the turn, and the event is
    // accepted even when its vertical part is 0. Without Ctrl it scrolls, and the pan bar is told
    // of the new position.
    if (m_map && (e->modifiers() & Qt::ControlModifier)) {
        const int delta = e->angleDelta().y();
        if (delta > 0)
            OnZoom(ID_ZOOM_IN);
        else if (delta < 0)
            OnZoom(ID_ZOOM_OUT);
        e->accept();
        return;
    }
    platform::ScrollView::wheelEvent(e);
    NotifyPanZoomBar();
}

void CTopologyBaseView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        OnDelete();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // The drag is cancelled before the tool is dropped, so one Escape ends both.
        m_edit->CancelDrag();
        SetDrawToolType(0, false);
        return;
    }
    // Undo and redo are matched by the platform's standard key bindings. Keys not handled here go
    // on to the base class.
    if (e->matches(QKeySequence::Undo)) {
        OnFileUndo();
        return;
    }
    if (e->matches(QKeySequence::Redo)) {
        OnFileRedo();
        return;
    }
    platform::ScrollView::keyPressEvent(e);
}
