#pragma once
// Selection, drawing context and mouse editing on one map. The control does
// not own the map or the container. Selection is kept by component id, so a
// component that an undo step takes off the map simply drops out of it.
//
// Types: 0 while a shape or symbol is being placed, 1 selecting and editing,
// 2 read-only (selection only). Points are view coordinates at the map zoom.
// A locked map keeps its drawing as it is: the control selects, but moves,
// resizes, places, draws and deletes nothing.
#include "outside/graphics/CCompBase.h"

#include <memory>
#include <vector>

namespace graphics {

class CNetMap;
class CXCmdMultiple;
class IEditContainer;

struct DrawContext {
    int width = 1;
    int style = LINE_SOLID;
    COLORREF lineColor = 0;
    COLORREF fillColor = 0xffffff;
    int arrow = ARROW_NONE;
};

// Mouse flags of the handlers.
constexpr unsigned MK_SHIFT_FLAG = 0x0004;
constexpr unsigned MK_CONTROL_FLAG = 0x0008;

class CBaseEditControl {
public:
    enum EditType { TYPE_PLACING = 0, TYPE_EDITING = 1, TYPE_READONLY = 2 };
    enum SelectMode { SELECT_ONLY = 0, SELECT_ADD = 1, SELECT_TOGGLE = 2 };

    CBaseEditControl();
    virtual ~CBaseEditControl();
    CBaseEditControl(const CBaseEditControl&) = delete;
    CBaseEditControl& operator=(const CBaseEditControl&) = delete;

    void SetNetMap(CNetMap* map, IEditContainer* container);
    CNetMap* GetNetMap() const { return m_map; }

    int GetType() const { return m_type; }
    void SetType(int type);
    bool IsReadOnly() const { return m_type == TYPE_READONLY; }
    // What type 0 places: a shape or link type (58, 59, 63, 52 ...) or, with an
    // active symbol, a device of it.
    int GetDrawType() const { return m_drawType; }
    void SetDrawType(int type) { m_drawType = type; }
    int GetSymbolKind() const { return m_symbolKind; }
    void SetSymbolKind(int kind) { m_symbolKind = kind; }
    // The shape tool the next drag draws, in the drawing bar's numbers (1 line,
    // 3 rectangle, 4 filled rectangle, 5 ellipse, 6 filled ellipse, 10 text,
    // 13 arrow line, 65 Kel-note, 70 text, 71 filled rectangle, 72 filled
    // ellipse), 0 none. A tool makes the control place (type 0) and drops the
    // active symbol; an unknown number is refused. A line or arrow line that
    // starts and ends on devices becomes a link between them.
    int GetCurShapeType() const { return m_curShape; }
    bool SetCurShapeType(int tool);
    void SetActiveSymbol(int symbolId, int deviceType = 1000);
    int GetActiveSymbol() const { return m_activeSymbol; }
    void ClearActiveSymbol() { m_activeSymbol = -1; }

    // Selection.
    CCompBase* GetCurrentSelect() const;
    int GetSelectCount() const;
    CCompBase* GetSelect(int index) const;
    std::vector<CCompBase*> GetSelection() const;
    bool IsSelected(const CCompBase* comp) const;
    void SelectClear();
    void SetObjectSelect(CCompBase* comp, int mode = SELECT_ONLY);
    // Deletes the selection into the group (done at once); without a group the
    // control files its own undo step. False when nothing was deleted.
    bool DelSelect(CXCmdMultiple* group);

    // Drawing context; -1 keeps a field.
    void ModifyContext(long width, long style, long long lineColor, long long fillColor, long arrow);
    const DrawContext& GetContext() const { return m_context; }
    COLORREF GetCurTextColor() const { return m_textColor; }
    void SetCurTextColor(COLORREF c) { m_textColor = c; }
    // The background colour the drawing bar offers the map.
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(COLORREF c) { m_backColor = c; }

    // Mouse.
    virtual void OnLButtonDown(unsigned flags, GPoint point);
    virtual void OnMouseMove(unsigned flags, GPoint point);
    virtual void OnLButtonUp(unsigned flags, GPoint point);
    virtual void OnLButtonDblClk(unsigned flags, GPoint point);
    // The right button selects what is under the point (keeping a selection
    // it belongs to) and abandons a drag.
    virtual void OnRButtonDown(unsigned flags, GPoint point);
    // The mouse went elsewhere mid-drag: the drag is abandoned.
    virtual void OnCaptureChanged();
    // Abandons a drag in progress (Escape, lost capture); a move or resize is taken back.
    void CancelDrag();
    bool IsDragging() const { return m_drag != DRAG_NONE; }
    // The rubber band or shape being drawn (view coordinates), empty when none.
    GRect GetTrackRect() const;
    // The link being drawn: its start and the mouse, in view coordinates.
    bool GetTrackLine(GPoint& from, GPoint& to) const;
    CCompBase* GetHoverComp() const;
    void SetHoverComp(const CCompBase* comp);
    // The selection handle under the mouse: 0 top-left, 1 top-right, 2
    // bottom-left, 3 bottom-right of a selected shape or text; -1 none; -2
    // while a drag is under way (panning must not start then).
    int GetHandleIndex() const;
    void SetHandleIndex(int index) { m_handle = index; }
    // Shapes and texts are resized by their handles.
    static bool IsResizable(const CCompBase* comp);
    // What a drag moves or resizes now, or null.
    CCompBase* GetDragObject() const;

    // Repaints a component at the zoom (through the container).
    void RefreshObject(CCompBase* comp, double zoom);
    void RefreshAll();

protected:
    // Files one finished step; the map edit control keeps its undo list here.
    virtual void CommitGroup(std::unique_ptr<CXCmdMultiple> group) = 0;
    // Grows the map so the component fits, recorded in the group.
    virtual void GrowMapFor(CXCmdMultiple* group, CCompBase* comp) = 0;
    double Zoom() const;

private:
    enum Drag { DRAG_NONE, DRAG_MOVE, DRAG_RUBBER, DRAG_SHAPE, DRAG_LINK, DRAG_RESIZE };
    GPoint ToMap(GPoint view) const;
    void PlaceSymbol(GPoint mapPt);
    void FinishShape(GPoint mapPt);
    void FinishLink(GPoint mapPt);
    void FinishRubber(unsigned flags);
    void FinishResize();
    // The resized rectangle for the mouse at the map point.
    GRect ResizedRect(GPoint mapPt) const;
    bool IsLocked() const;
    // The handle of a resizable selected component under the view point, or -1.
    int HitHandle(GPoint point) const;

    CNetMap* m_map = nullptr;
    IEditContainer* m_container = nullptr;
    int m_type = TYPE_EDITING;
    int m_drawType = TYPE_RECTANGLE;
    int m_symbolKind = 0;
    int m_activeSymbol = -1;
    int m_activeDeviceType = 1000;
    int m_curShape = 0;
    bool m_shapeFilled = false;
    int m_shapeArrow = ARROW_NONE;
    std::vector<CompId> m_selection; // last is the current one
    DrawContext m_context;
    COLORREF m_textColor = 0;
    COLORREF m_backColor = 0xffffff;

    Drag m_drag = DRAG_NONE;
    GPoint m_anchor;     // map point where the drag began
    GPoint m_last;       // map point of the last move
    GPoint m_totalMove;  // map units moved so far
    CompId m_linkFrom = 0;
    CompId m_hover = 0;
    int m_handle = -1;
    CompId m_resizeId = 0;
    int m_resizeCorner = -1;
    GRect m_resizeBefore;
};

} // namespace graphics
