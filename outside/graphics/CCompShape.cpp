/*
 * Decides when a point hits a shape and stores the shape's look in XML. One class serves several
 * shapes, so the hit rule is chosen from type, kind and the filled flag.
 */
#include "outside/graphics/CCompShape.h"

#include "outside/graphics/Geometry.h"

#include <pugixml.hpp>

namespace graphics {

CCompShape::CCompShape(int type, int kind) : CCompBase(kind, type)
{
    // This is just the starting value: SetFilled can change it, and LoadXml replaces it, reading a
    // missing attribute as not filled.
    m_filled = type == TYPE_FILLED_RECT;
}

bool CCompShape::HitTest(GPoint p, int tolerance) const
{
    const GRect r = GetRect();
    // Tolerance 3 and width 1 give 4, so an open outline is hit within a band of about 4 units on
    // either side of its edge.
    const int tol = tolerance + m_width;
    if (GetType() == TYPE_LINE)
        return DistanceToSegment(p, {r.left, r.top}, {r.right, r.bottom}) <= tol;
    if (m_filled || GetKind() == KIND_GROUP)
        return r.Inflated(tol).Contains(p);
    // An open outline is hit on its edge only, so what lies inside stays reachable.
    return r.Inflated(tol).Contains(p) && !r.Inflated(-tol).Contains(p);
}

void CCompShape::SaveXml(pugi::xml_node& node) const
{
    CCompBase::SaveXml(node);
    // LoadXml below does not read the kind, so whoever rebuilds the shape has to pass it to the
    // constructor.
    node.append_attribute("kind") = GetKind();
    node.append_attribute("color") = m_lineColor;
    node.append_attribute("fill") = m_fillColor;
    node.append_attribute("filled") = m_filled ? 1 : 0;
    node.append_attribute("width") = m_width;
    node.append_attribute("style") = m_style;
    if (m_arrow != ARROW_NONE)
        node.append_attribute("arrow") = m_arrow;
}

void CCompShape::LoadXml(const pugi::xml_node& node)
{
    CCompBase::LoadXml(node);
    m_lineColor = node.attribute("color").as_uint();
    m_fillColor = node.attribute("fill").as_uint(0xffffff);
    m_filled = node.attribute("filled").as_int() != 0;
    SetLineWidth(node.attribute("width").as_int(1));
    m_style = node.attribute("style").as_int();
    m_arrow = node.attribute("arrow").as_int(ARROW_NONE);
}

} // namespace graphics
