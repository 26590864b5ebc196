#pragma once
// A mouse tool of a map view (the path tool, free-hand drawing). The view's
// tool list routes the mouse to the current tool; points are client points.
#include "outside/graphics/GraphicsTypes.h"

class QPainter;

namespace platform { class ScrollView; }

namespace drawtool {

class CDrawTool {
public:
    explicit CDrawTool(int toolType);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    int GetToolType() const { return m_toolType; }

    virtual void OnLButtonDown(platform::ScrollView* view, unsigned flags, graphics::GPoint point);
    virtual void OnLButtonDblClk(platform::ScrollView* view, unsigned flags, graphics::GPoint point);
    virtual void OnLButtonUp(platform::ScrollView* view, unsigned flags, graphics::GPoint point);
    virtual void OnMouseMove(platform::ScrollView* view, unsigned flags, graphics::GPoint point);
    // Paints what the tool shows while it works, in client coordinates.
    virtual void Draw(QPainter& painter) const;

private:
    int m_toolType;
};

} // namespace drawtool
