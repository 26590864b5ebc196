#pragma once
// The free-hand tool: while the button is down it collects the stroke and
// shows it in its pen (style, width, COLORREF colour); the stroke is dropped
// when the button goes up. Tools that derive from it read the stroke first.
#include "outside/graphics/CDrawTool.h"

#include <vector>

namespace drawtool {

class CScribbleDrawTool : public CDrawTool {
public:
    CScribbleDrawTool(int toolType, int penStyle, int penWidth, graphics::COLORREF color);
    ~CScribbleDrawTool() override;

    void OnLButtonDown(platform::ScrollView* view, unsigned flags, graphics::GPoint point) override;
    void OnLButtonUp(platform::ScrollView* view, unsigned flags, graphics::GPoint point) override;
    void OnMouseMove(platform::ScrollView* view, unsigned flags, graphics::GPoint point) override;
    void Draw(QPainter& painter) const override;

    bool IsDrawing() const { return m_drawing; }
    const std::vector<graphics::GPoint>& GetStroke() const { return m_stroke; }
    int GetPenStyle() const { return m_style; }
    int GetPenWidth() const { return m_width; }
    graphics::COLORREF GetColor() const { return m_color; }

private:
    int m_style;
    int m_width;
    graphics::COLORREF m_color;
    bool m_drawing = false;
    std::vector<graphics::GPoint> m_stroke;
};

} // namespace drawtool
