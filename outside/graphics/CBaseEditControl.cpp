/*
 * Turns mouse events in view pixels into selection changes and edits of the map. A press picks one
 * drag mode, mouse moves show the edit live, and the release wraps the result in a group of
 * commands for CommitGroup; a cancelled move or resize is reversed on the map instead. Drag
 * positions are kept in map units, converted by ToMap, while hit tests take view points and the
 * zoom. The selection is a list of component ids looked up in the map on each use, so deleted
 * components drop out by themselves; the last live entry is the current one.
 */
#include "outside/graphics/CBaseEditControl.h"

#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdChangedRect.h"
#include "outside/graphics/CXCmdDel.h"
#include "outside/graphics/CXCmdMove.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/graphics/IEditContainer.h"

#include <algorithm>
#include <cstdlib>

namespace graphics {

namespace {
// A shape drawn smaller than this (map units) gets the default size.
constexpr int kMinShape = 8;
constexpr int kDefaultShapeW = 100;
constexpr int kDefaultShapeH = 60;
// How near (view pixels) a handle must be to catch the mouse.
constexpr int kHandleReach = 4;

bool IsTextType(int t)
{
    return t == TYPE_TEXT || t == TYPE_TEXT_EX || t == TYPE_KELNOTE || t == TYPE_RICH_TEXT || t == TYPE_NOTE;
}
bool IsLinkType(int t)
{
    return t == TYPE_LINK || t == TYPE_BEZIER_LINK;
}
} // namespace

CBaseEditControl::CBaseEditControl() = default;

CBaseEditControl::~CBaseEditControl() = default;

// The selection and any drag belong to the old map. They are dropped without CancelDrag, which
// would apply its reversal to the new map.
void CBaseEditControl::SetNetMap(CNetMap* map, IEditContainer* container)
{
    m_map = map;
    m_container = container;
    m_selection.clear();
    m_drag = DRAG_NONE;
    m_hover = 0;
    m_handle = -1;
}

// Values outside TYPE_PLACING to TYPE_READONLY are ignored. A real change of mode first reverses a
// drag under way.
void CBaseEditControl::SetType(int type)
{
    if (type < TYPE_PLACING || type > TYPE_READONLY)
        return;
    if (type != m_type)
        CancelDrag();
    m_type = type;
}

// Looks the tool number up in a fixed table and, on a match, takes over its shape type, fill and
// arrow and switches to placing mode. Tool 0 only forgets the current tool; an unknown number
// returns false and changes nothing.
bool CBaseEditControl::SetCurShapeType(int tool)
{
    struct ToolShape {
        int tool;
        int type;
        bool filled;
        int arrow;
    };
    static constexpr ToolShape kTools[] = {
        {1, TYPE_LINE, false, ARROW_NONE},         {3, TYPE_RECTANGLE, false, ARROW_NONE},
        {4, TYPE_FILLED_RECT, true, ARROW_NONE},   {5, TYPE_ELLIPSE, false, ARROW_NONE},
        {6, TYPE_ELLIPSE, true, ARROW_NONE},       {10, TYPE_TEXT, false, ARROW_NONE},
        {13, TYPE_LINE, false, ARROW_END},         {65, TYPE_KELNOTE, false, ARROW_NONE},
        {70, TYPE_RICH_TEXT, false, ARROW_NONE},   {71, TYPE_FILLED_RECT, true, ARROW_NONE},
        {72, TYPE_ELLIPSE, true, ARROW_NONE},
    };
    if (tool == 0) {
        m_curShape = 0;
        return true;
    }
    for (const ToolShape& t : kTools)
        if (t.tool == tool) {
            CancelDrag();
            m_curShape = tool;
            m_drawType = t.type;
            m_shapeFilled = t.filled;
            m_shapeArrow = t.arrow;
            // A symbol still armed would win over the shape in OnLButtonDown.
            m_activeSymbol = -1;
            m_type = TYPE_PLACING;
            return true;
        }
    return false;
}

void CBaseEditControl::SetActiveSymbol(int symbolId, int deviceType)
{
    m_activeSymbol = symbolId;
    m_activeDeviceType = deviceType;
}

double CBaseEditControl::Zoom() const
{
    return m_map ? m_map->GetZoom() : 1.0;
}

// The division is cut toward zero: at zoom 1.5, view x 100 becomes map x 66.
GPoint CBaseEditControl::ToMap(GPoint view) const
{
    const double z = Zoom();
    return {int(view.x / z), int(view.y / z)};
}

CCompBase* CBaseEditControl::GetCurrentSelect() const
{
    if (!m_map)
        return nullptr;
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it)
        if (CCompBase* c = m_map->FindComp(*it))
            return c;
    return nullptr;
}

std::vector<CCompBase*> CBaseEditControl::GetSelection() const
{
    std::vector<CCompBase*> out;
    if (!m_map)
        return out;
    for (CompId id : m_selection)
        if (CCompBase* c = m_map->FindComp(id))
            out.push_back(c);
    return out;
}

int CBaseEditControl::GetSelectCount() const
{
    return int(GetSelection().size());
}

CCompBase* CBaseEditControl::GetSelect(int index) const
{
    const auto sel = GetSelection();
    return index >= 0 && std::size_t(index) < sel.size() ? sel[std::size_t(index)] : nullptr;
}

bool CBaseEditControl::IsSelected(const CCompBase* comp) const
{
    // The map must find this very object under the id, so a component of another map with the same
    // id does not pass.
    return comp && m_map && m_map->FindComp(comp->GetId()) == comp &&
           std::find(m_selection.begin(), m_selection.end(), comp->GetId()) != m_selection.end();
}

void CBaseEditControl::SelectClear()
{
    if (m_selection.empty())
        return;
    // The redraw comes before the clear, since GetSelection needs the ids.
    for (CCompBase* c : GetSelection())
        RefreshObject(c, Zoom());
    m_selection.clear();
}

// Toggling removes a component that is already selected. Every other path leaves its id once at
// the back of the list, which makes it the current one; SELECT_ONLY empties the list first.
void CBaseEditControl::SetObjectSelect(CCompBase* comp, int mode)
{
    if (!m_map || !comp || m_map->FindComp(comp->GetId()) != comp)
        return;
    const CompId id = comp->GetId();
    auto it = std::find(m_selection.begin(), m_selection.end(), id);
    if (mode == SELECT_TOGGLE && it != m_selection.end()) {
        m_selection.erase(it);
    } else {
        if (mode == SELECT_ONLY)
            SelectClear();
        else if (it != m_selection.end())
            m_selection.erase(std::find(m_selection.begin(), m_selection.end(), id));
        m_selection.push_back(id);
    }
    RefreshObject(comp, Zoom());
}

// Deletes the live selection as one command. Given a group, it adds the command and leaves
// committing to the caller; without one it commits a group of its own. It returns false without a
// map, in read-only or locked state, or when nothing is selected.
bool CBaseEditControl::DelSelect(CXCmdMultiple* group)
{
    if (!m_map || IsReadOnly() || IsLocked())
        return false;
    const auto sel = GetSelection();
    if (sel.empty())
        return false;
    auto del = std::make_unique<CXCmdDel>(m_map);
    for (CCompBase* c : sel)
        del->Init(c);
    del->Do();
    m_selection.clear();
    RefreshAll();
    if (group) {
        group->AddCommand(std::move(del));
    } else {
        auto own = std::make_unique<CXCmdMultiple>();
        own->AddCommand(std::move(del));
        CommitGroup(std::move(own));
    }
    return true;
}

// An argument of -1 leaves its setting as it is, so each can be changed alone. Widths below 1
// become 1: both 0 and -5 give 1.
void CBaseEditControl::ModifyContext(long width, long style, long long lineColor, long long fillColor, long arrow)
{
    if (width != -1)
        m_context.width = width < 1 ? 1 : int(width);
    if (style != -1)
        m_context.style = int(style);
    if (lineColor != -1)
        m_context.lineColor = COLORREF(lineColor);
    if (fillColor != -1)
        m_context.fillColor = COLORREF(fillColor);
    if (arrow != -1)
        m_context.arrow = int(arrow);
}

// Decides what the gesture will be. In placing mode an armed symbol is placed at once, a link type
// needs a device under the point, and other types start a shape. Otherwise a resize handle is
// tried first, then the component under the point, and empty space starts a rubber band.
void CBaseEditControl::OnLButtonDown(unsigned flags, GPoint point)
{
    if (!m_map)
        return;
    const GPoint mp = ToMap(point);
    m_anchor = m_last = mp;
    m_totalMove = {0, 0};
    if (m_type == TYPE_PLACING) {
        if (IsLocked())
            return;
        if (m_activeSymbol >= 0) {
            PlaceSymbol(mp);
        } else if (IsLinkType(m_drawType)) {
            if (CCompDevice* d = m_map->HitTestDevice(point, Zoom())) {
                m_linkFrom = d->GetId();
                m_drag = DRAG_LINK;
            }
        } else if (m_drawType == TYPE_LINE && m_curShape != 0 && m_map->HitTestDevice(point, Zoom())) {
            m_linkFrom = m_map->HitTestDevice(point, Zoom())->GetId();
            m_drag = DRAG_LINK;
        } else {
            m_drag = DRAG_SHAPE;
        }
        return;
    }
    const bool ctrl = (flags & MK_CONTROL_FLAG) != 0;
    if (m_type == TYPE_EDITING && !ctrl && !IsLocked()) {
        // Handles are tried before the hit test because their reach extends 4 pixels outside the
        // rectangle, where another component may lie.
        const int corner = HitHandle(point);
        if (corner >= 0) {
            CCompBase* comp = GetCurrentSelect();
            m_resizeId = comp->GetId();
            m_resizeCorner = corner;
            // This rectangle is the base for each ResizedRect, the old value in the command and
            // what CancelDrag restores.
            m_resizeBefore = comp->GetRect();
            m_drag = DRAG_RESIZE;
            return;
        }
    }
    CCompBase* hit = m_map->HitTest(point, Zoom());
    if (hit) {
        if (ctrl)
            SetObjectSelect(hit, SELECT_TOGGLE);
        else if (!IsSelected(hit))
            SetObjectSelect(hit, SELECT_ONLY);
        else
            SetObjectSelect(hit, SELECT_ADD); // becomes the current one
        // A control click may just have deselected the component, so the move starts only if it is
        // still selected.
        if (m_type == TYPE_EDITING && !IsLocked() && IsSelected(hit))
            m_drag = DRAG_MOVE;
        return;
    }
    if (!ctrl)
        SelectClear();
    m_drag = DRAG_RUBBER;
}

// Without a drag this only updates the hover component and handle. A move or resize changes the
// map live, while the other drags just ask for a repaint.
void CBaseEditControl::OnMouseMove(unsigned /*flags*/, GPoint point)
{
    if (!m_map)
        return;
    const GPoint mp = ToMap(point);
    if (m_drag == DRAG_NONE) {
        CCompBase* hit = m_map->HitTest(point, Zoom());
        m_hover = hit ? hit->GetId() : 0;
        m_handle = m_type == TYPE_EDITING && !IsLocked() ? HitHandle(point) : -1;
        return;
    }
    if (m_drag == DRAG_RESIZE) {
        if (CCompBase* comp = m_map->FindComp(m_resizeId)) {
            // The result is worked out from the starting rectangle, so the minimum-size stops do
            // not build up from one event to the next.
            m_map->SetComponentRect(comp, ResizedRect(mp));
            RefreshAll();
        }
    } else if (m_drag == DRAG_MOVE) {
        const int dx = mp.x - m_last.x, dy = mp.y - m_last.y;
        if (dx || dy) {
            // Moves are applied step by step from m_last, and m_totalMove sums them for the
            // command or a cancel: steps of 3 and 4 give 7.
            m_map->MoveComponents(GetSelection(), dx, dy);
            m_totalMove = {m_totalMove.x + dx, m_totalMove.y + dy};
            RefreshAll();
        }
    } else if (m_container) {
        m_container->InvalidateAll();
    }
    m_last = mp;
}

void CBaseEditControl::OnLButtonUp(unsigned flags, GPoint point)
{
    if (!m_map)
        return;
    // The last position is applied first, so the release point counts even if no move event
    // reported it.
    OnMouseMove(flags, point);
    const GPoint mp = ToMap(point);
    const Drag drag = m_drag;
    // The mode is cleared before the finishing step, so a CancelDrag reached from there would not
    // reverse the finished edit.
    m_drag = DRAG_NONE;
    switch (drag) {
    case DRAG_MOVE:
        if (m_totalMove.x || m_totalMove.y) {
            std::vector<CompId> ids;
            for (CCompBase* c : GetSelection())
                ids.push_back(c->GetId());
            auto group = std::make_unique<CXCmdMultiple>();
            // The components already stand at their new place, so the command is recorded with the
            // total offset and not run here.
            group->AddCommand(std::make_unique<CXCmdMove>(m_map, std::move(ids), m_totalMove.x, m_totalMove.y));
            for (CCompBase* c : GetSelection())
                GrowMapFor(group.get(), c);
            CommitGroup(std::move(group));
        }
        break;
    case DRAG_RUBBER:
        FinishRubber(flags);
        break;
    case DRAG_SHAPE:
        FinishShape(mp);
        break;
    case DRAG_LINK:
        FinishLink(point);
        break;
    case DRAG_RESIZE:
        FinishResize();
        break;
    case DRAG_NONE:
        break;
    }
    RefreshAll();
}

void CBaseEditControl::OnLButtonDblClk(unsigned, GPoint)
{
    // In-place editing belongs to the view.
}

// Ends a drag under way, then selects the component under the pointer. One that is already
// selected is left alone, which keeps a multiple selection whole.
void CBaseEditControl::OnRButtonDown(unsigned, GPoint point)
{
    if (!m_map)
        return;
    CancelDrag();
    CCompBase* hit = m_map->HitTest(point, Zoom());
    if (!hit)
        SelectClear();
    else if (!IsSelected(hit))
        SetObjectSelect(hit, SELECT_ONLY);
}

void CBaseEditControl::OnCaptureChanged()
{
    CancelDrag();
}

// A move is taken back by the negative total and a resize by the saved rectangle. The other drags
// have changed no component yet, so clearing the mode is enough for them.
void CBaseEditControl::CancelDrag()
{
    if (m_drag == DRAG_MOVE && m_map && (m_totalMove.x || m_totalMove.y))
        m_map->MoveComponents(GetSelection(), -m_totalMove.x, -m_totalMove.y);
    if (m_drag == DRAG_RESIZE && m_map)
        if (CCompBase* comp = m_map->FindComp(m_resizeId))
            m_map->SetComponentRect(comp, m_resizeBefore);
    m_drag = DRAG_NONE;
    m_totalMove = {0, 0};
    RefreshAll();
}

GRect CBaseEditControl::GetTrackRect() const
{
    if (m_drag != DRAG_RUBBER && m_drag != DRAG_SHAPE)
        return {};
    return GRect{m_anchor.x, m_anchor.y, m_last.x, m_last.y}.Normalized().Scaled(Zoom());
}

// Gives both ends in view pixels: the line starts at the centre of the source device and follows
// the mouse. It returns false outside a link drag or when the source is gone.
bool CBaseEditControl::GetTrackLine(GPoint& from, GPoint& to) const
{
    if (m_drag != DRAG_LINK || !m_map)
        return false;
    CCompBase* start = m_map->FindComp(m_linkFrom);
    if (!start)
        return false;
    const GPoint c = start->GetRect().Center();
    from = {int(c.x * Zoom()), int(c.y * Zoom())};
    to = {int(m_last.x * Zoom()), int(m_last.y * Zoom())};
    return true;
}

CCompBase* CBaseEditControl::GetHoverComp() const
{
    return m_map ? m_map->FindComp(m_hover) : nullptr;
}

void CBaseEditControl::SetHoverComp(const CCompBase* comp)
{
    m_hover = comp ? comp->GetId() : 0;
}

// -2 means that a drag is under way, -1 that no handle is hit, and 0 to 3 name a corner.
int CBaseEditControl::GetHandleIndex() const
{
    return m_drag != DRAG_NONE ? -2 : m_handle;
}

bool CBaseEditControl::IsResizable(const CCompBase* comp)
{
    return comp && (comp->GetKind() == KIND_SHAPE || comp->GetKind() == KIND_TEXT);
}

int CBaseEditControl::HitHandle(GPoint point) const
{
    // Only the one selected object shows handles that resize.
    if (!m_map || GetSelectCount() != 1)
        return -1;
    const CCompBase* comp = GetCurrentSelect();
    if (!IsResizable(comp))
        return -1;
    const GRect r = comp->GetRect(Zoom());
    // ResizedRect relies on this order: 0 and 2 are the left corners, 0 and 1 the top ones.
    const GPoint corners[] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
    for (int i = 0; i < 4; ++i)
        if (std::abs(point.x - corners[i].x) <= kHandleReach && std::abs(point.y - corners[i].y) <= kHandleReach)
            return i;
    return -1;
}

CCompBase* CBaseEditControl::GetDragObject() const
{
    if (!m_map)
        return nullptr;
    if (m_drag == DRAG_RESIZE)
        return m_map->FindComp(m_resizeId);
    return m_drag == DRAG_MOVE ? GetCurrentSelect() : nullptr;
}

bool CBaseEditControl::IsLocked() const
{
    return m_map && m_map->IsLocked();
}

GRect CBaseEditControl::ResizedRect(GPoint mp) const
{
    const int dx = mp.x - m_anchor.x, dy = mp.y - m_anchor.y;
    // With left 10 and right 50, dragging corner 0 by 60 gives min(70, 42), so the left edge stops
    // at 42 and the width at 8.
    GRect r = m_resizeBefore;
    // The dragged corner moves; the opposite one stays. A corner dragged past
    // the other side stops short of it.
    if (m_resizeCorner == 0 || m_resizeCorner == 2)
        r.left = std::min(r.left + dx, r.right - kMinShape);
    else
        r.right = std::max(r.right + dx, r.left + kMinShape);
    if (m_resizeCorner == 0 || m_resizeCorner == 1)
        r.top = std::min(r.top + dy, r.bottom - kMinShape);
    else
        r.bottom = std::max(r.bottom + dy, r.top + kMinShape);
    return r;
}

void CBaseEditControl::FinishResize()
{
    CCompBase* comp = m_map->FindComp(m_resizeId);
    m_resizeId = 0;
    // A component that is gone or ended with its old rectangle makes no command.
    if (!comp || comp->GetRect() == m_resizeBefore)
        return;
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(std::make_unique<CXCmdChangedRect>(m_map, comp->GetId(), m_resizeBefore, comp->GetRect()));
    GrowMapFor(group.get(), comp);
    CommitGroup(std::move(group));
}

// Centres the symbol on the point, half the normal icon edge to each side, and selects it. The
// symbol is then disarmed and the mode returns to editing, so one click places one device; if the
// map returns null, both stay as they were.
void CBaseEditControl::PlaceSymbol(GPoint mp)
{
    const int half = IconEdgeForSize(ICON_NORMAL) / 2;
    CCompDevice* dev = m_map->AddDeviceComponent(RectAround(mp, half, half), m_activeSymbol, m_activeDeviceType);
    if (!dev)
        return;
    auto group = std::make_unique<CXCmdMultiple>();
    GrowMapFor(group.get(), dev);
    group->AddCommand(std::make_unique<CXCmdAddComp>(m_map, dev));
    SetObjectSelect(dev, SELECT_ONLY);
    CommitGroup(std::move(group));
    m_activeSymbol = -1;
    m_type = TYPE_EDITING;
}

void CBaseEditControl::FinishShape(GPoint mp)
{
    GRect r = GRect{m_anchor.x, m_anchor.y, mp.x, mp.y}.Normalized();
    // A drag under 8 units in width or height gives the default size from the press point: 5 by 40
    // becomes 100 by 60.
    if (r.Width() < kMinShape || r.Height() < kMinShape)
        r = {m_anchor.x, m_anchor.y, m_anchor.x + kDefaultShapeW, m_anchor.y + kDefaultShapeH};
    std::unique_ptr<CCompBase> comp;
    if (IsTextType(m_drawType)) {
        auto t = std::make_unique<CCompText>(m_drawType);
        t->SetTextColor(m_textColor);
        comp = std::move(t);
    } else {
        auto s = std::make_unique<CCompShape>(m_drawType);
        s->SetLineColor(m_context.lineColor);
        s->SetFillColor(m_context.fillColor);
        s->SetLineWidth(m_context.width);
        s->SetLineStyle(m_context.style);
        if (m_curShape != 0) {
            // Fill and arrow come from the tool only when one is set; the tool's own arrow wins
            // over the context's.
            s->SetFilled(m_shapeFilled || s->IsFilled());
            s->SetArrowStyle(m_shapeArrow != ARROW_NONE ? m_shapeArrow : m_context.arrow);
        }
        comp = std::move(s);
    }
    comp->SetRect(r);
    CCompBase* added = m_map->AddNewComponent(std::move(comp));
    auto group = std::make_unique<CXCmdMultiple>();
    GrowMapFor(group.get(), added);
    group->AddCommand(std::make_unique<CXCmdAddComp>(m_map, added));
    // SetObjectSelect accepts only components the map finds, so this must follow AddNewComponent.
    SetObjectSelect(added, SELECT_ONLY);
    CommitGroup(std::move(group));
    m_type = TYPE_EDITING;
}

// Joins the source device to the one under the release point, using the context's colour, width
// and style. A release on empty space or on the source itself makes no link.
void CBaseEditControl::FinishLink(GPoint viewPt)
{
    CCompDevice* to = m_map->HitTestDevice(viewPt, Zoom());
    CCompBase* from = m_map->FindComp(m_linkFrom);
    m_linkFrom = 0;
    if (!to || !from || to == from) {
        // A line tool that did not end on a device draws a plain line.
        if (from && m_drawType == TYPE_LINE)
            FinishShape(ToMap(viewPt));
        return;
    }
    std::unique_ptr<CCompLink> link;
    if (m_drawType == TYPE_BEZIER_LINK)
        link = std::make_unique<CCompBezierLink>();
    else
        link = std::make_unique<CCompLink>();
    link->SetEnds(from->GetId(), to->GetId());
    link->SetColor(m_context.lineColor);
    link->SetWidth(m_context.width);
    link->SetLineStyle(m_context.style);
    // Tool 13 gets an end arrow when the context has none; otherwise the context's arrow is used.
    link->SetArrowStyle(m_curShape == 13 && m_context.arrow == ARROW_NONE ? ARROW_END : m_context.arrow);
    CCompBase* added = m_map->AddNewComponent(std::move(link));
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(std::make_unique<CXCmdAddComp>(m_map, added));
    CommitGroup(std::move(group));
    m_type = TYPE_EDITING;
}

void CBaseEditControl::FinishRubber(unsigned flags)
{
    const GRect band = GRect{m_anchor.x, m_anchor.y, m_last.x, m_last.y}.Normalized();
    // A band under 2 units both ways counts as a click: 1 by 1 ends here, 1 by 30 goes on.
    if (band.Width() < 2 && band.Height() < 2)
        return;
    if (!(flags & MK_CONTROL_FLAG))
        SelectClear();
    for (CCompBase* c : m_map->QueryRect(band, 1.0)) {
        const GRect b = c->GetRect();
        // QueryRect supplies the candidates, but only those lying wholly inside the band are
        // added; touching its edge still counts as inside.
        if (b.left >= band.left && b.right <= band.right && b.top >= band.top && b.bottom <= band.bottom)
            SetObjectSelect(c, SELECT_ADD);
    }
}

// The margin of 4 is added after scaling, so it stays the same in view pixels at every zoom.
void CBaseEditControl::RefreshObject(CCompBase* comp, double zoom)
{
    if (m_container && comp)
        m_container->InvalidRect(comp->GetBounds().Scaled(zoom).Inflated(4));
}

void CBaseEditControl::RefreshAll()
{
    if (m_container)
        m_container->InvalidateAll();
}

} // namespace graphics
