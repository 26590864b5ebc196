/*
 * Builds a free-hand stroke from mouse events and paints it as one polyline. A press restarts the
 * list with its own point, moves append while m_drawing is set, and the release adds the last
 * point before emptying the list, so a derived tool must read the stroke before it calls this
 * release handler.
 */
#include "outside/graphics/CScribbleDrawTool.h"

#include "outside/graphics/CompCodes.h"

#include <QPainter>
#include <QPolygon>

namespace drawtool {

CScribbleDrawTool::CScribbleDrawTool(int toolType, int penStyle, int penWidth, graphics::COLORREF color)
    : CDrawTool(toolType), m_style(penStyle), m_width(penWidth < 1 ? 1 : penWidth), m_color(color)
{
}

CScribbleDrawTool::~CScribbleDrawTool() = default;

void CScribbleDrawTool::OnLButtonDown(platform::ScrollView*, unsigned, graphics::GPoint point)
{
    m_drawing = true;
    m_stroke.assign(1, point);
}

void CScribbleDrawTool::OnMouseMove(platform::ScrollView*, unsigned, graphics::GPoint point)
{
    // Skips a repeat of the last position, so a click without movement stays at one point and Draw
    // paints nothing.
    if (m_drawing && (m_stroke.empty() || !(m_stroke.back() == point)))
        m_stroke.push_back(point);
}

void CScribbleDrawTool::OnLButtonUp(platform::ScrollView*, unsigned, graphics::GPoint point)
{
    // Must run before m_drawing is cleared, since the move handler ignores points once the flag is
    // off.
    if (m_drawing)
        OnMouseMove(nullptr, 0, point);
    m_drawing = false;
    m_stroke.clear();
}

void CScribbleDrawTool::Draw(QPainter& painter) const
{
    if (!m_drawing || m_stroke.size() < 2)
        return;
    QPen pen(QColor(graphics::GetRValue(m_color), graphics::GetGValue(m_color), graphics::GetBValue(m_color)));
    pen.setWidth(m_width);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    pen.setStyle(m_style >= 0 && m_style < 4 ? styles[m_style] : Qt::SolidLine);
    painter.save();
    painter.setPen(pen);
    QPolygon poly;
    for (const auto& p : m_stroke)
        poly << QPoint(p.x, p.y);
    painter.drawPolyline(poly);
    painter.restore();
}

} // namespace drawtool
