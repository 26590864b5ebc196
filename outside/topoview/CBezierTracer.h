#pragma once
// The link tracer: follows one curved link and shows handles on its two
// control points, which the user drags to reshape the curve. It keeps the
// link by id on the map it was given (neither owned), so a link taken away
// meanwhile is simply no longer followed. Points are view coordinates at the
// map's zoom.
#include "outside/graphics/CCompBase.h"

class QPainter;

namespace graphics {
class CNetMap;
class CCompBezierLink;
} // namespace graphics

class CBezierTracer {
public:
    static constexpr int kHandleRadius = 5;

    void SelectLinkBezier(graphics::CNetMap* map, graphics::CCompBezierLink* link);
    graphics::CCompBezierLink* GetLink() const;
    void Reset();
    void Show(bool show) { m_shown = show; }
    bool IsShown() const { return m_shown && GetLink(); }

    // 1 or 2 for the control point under the point, 0 for none.
    int HitHandle(graphics::GPoint viewPoint) const;
    // A drag starts on a handle; DragTo moves that control point; EndDrag
    // answers whether the curve changed (the map is marked changed).
    bool BeginDrag(graphics::GPoint viewPoint);
    void DragTo(graphics::GPoint viewPoint);
    bool EndDrag();
    bool IsDragging() const { return m_dragHandle != 0; }

    void Draw(QPainter& painter) const;

private:
    double Zoom() const;
    graphics::CNetMap* m_map = nullptr;
    graphics::CompId m_link = 0;
    bool m_shown = false;
    int m_dragHandle = 0;
    bool m_moved = false;
};
