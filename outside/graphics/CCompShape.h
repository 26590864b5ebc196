#pragma once
// A drawn shape: line (57), rectangle (58), ellipse (63), rounded rectangle
// (64), fillable frame (67), filled rectangle (71); also the device-group
// object (kind 11, type 66), a frame named after its group.
#include "outside/graphics/CCompBase.h"

namespace graphics {

class CCompShape : public CCompBase {
public:
    explicit CCompShape(int type = TYPE_RECTANGLE, int kind = KIND_SHAPE);

    COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(COLORREF c) { m_lineColor = c; }
    COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(COLORREF c) { m_fillColor = c; }
    bool IsFilled() const { return m_filled; }
    void SetFilled(bool on) { m_filled = on; }
    int GetLineWidth() const { return m_width; }
    void SetLineWidth(int w) { m_width = w < 1 ? 1 : w; }
    int GetLineStyle() const { return m_style; }
    void SetLineStyle(int s) { m_style = s; }
    // Arrow heads of a line (ArrowStyle); other shapes ignore them.
    int GetArrowStyle() const { return m_arrow; }
    void SetArrowStyle(int a) { m_arrow = a; }

    bool HitTest(GPoint p, int tolerance) const override;
    GRect GetBounds() const override { return GetRect().Inflated(m_width); }

    const char* TagName() const override { return "shape"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    COLORREF m_lineColor = 0;
    COLORREF m_fillColor = 0xffffff;
    bool m_filled = false;
    int m_width = 1;
    int m_style = LINE_SOLID;
    int m_arrow = ARROW_NONE;
};

} // namespace graphics
