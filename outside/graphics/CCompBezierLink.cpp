/*
 * Shapes a link as one cubic curve between its first and last points. The control points are
 * stored as offsets from those ends and made absolute on request, so drawing and bounds follow the
 * ends without updating the offsets.
 */
#include "outside/graphics/CCompBezierLink.h"

#include "outside/graphics/Geometry.h"

#include <pugixml.hpp>

namespace graphics {

CCompBezierLink::CCompBezierLink() : CCompLink(KIND_LINK, TYPE_BEZIER_LINK) {}

void CCompBezierLink::SetControlOffsets(GPoint fromStart, GPoint fromEnd)
{
    m_c1 = fromStart;
    m_c2 = fromEnd;
}

GPoint CCompBezierLink::GetControl1() const
{
    // A start at (100,100) with offset (0,-40) gives (100,60); without points the bare offset is
    // returned.
    const auto& pts = GetPoints();
    return pts.empty() ? m_c1 : GPoint{pts.front().x + m_c1.x, pts.front().y + m_c1.y};
}

GPoint CCompBezierLink::GetControl2() const
{
    const auto& pts = GetPoints();
    return pts.empty() ? m_c2 : GPoint{pts.back().x + m_c2.x, pts.back().y + m_c2.y};
}

std::vector<GPoint> CCompBezierLink::GetDrawPoints() const
{
    const auto& pts = GetPoints();
    if (pts.size() < 2)
        return pts;
    return FlattenBezier(pts.front(), GetControl1(), GetControl2(), pts.back());
}

GRect CCompBezierLink::GetBounds() const
{
    // Measured on the flattened curve, since it bulges beyond its two ends.
    return BoundsOf(GetDrawPoints()).Inflated(GetWidth() + 10);
}

void CCompBezierLink::SaveXml(pugi::xml_node& node) const
{
    CCompLink::SaveXml(node);
    node.append_attribute("c1x") = m_c1.x;
    node.append_attribute("c1y") = m_c1.y;
    node.append_attribute("c2x") = m_c2.x;
    node.append_attribute("c2y") = m_c2.y;
}

void CCompBezierLink::LoadXml(const pugi::xml_node& node)
{
    CCompLink::LoadXml(node);
    // The y fallback of -40 matches the member default.
    m_c1 = {node.attribute("c1x").as_int(), node.attribute("c1y").as_int(-40)};
    m_c2 = {node.attribute("c2x").as_int(), node.attribute("c2y").as_int(-40)};
}

} // namespace graphics
