/*
 * Keeps a link's polyline and the rectangle derived from it in step: the methods here that change
 * the points finish with UpdateRect. Hit tests measure against GetDrawPoints, which a derived
 * class can override, while moving, bounds and saving work from the stored points. Points are
 * saved as "x,y" pairs parted by spaces, and LoadXml reads that form back through SetPoints.
 */
#include "outside/graphics/CCompLink.h"

#include "outside/graphics/Geometry.h"

#include <pugixml.hpp>

#include <sstream>

namespace graphics {

CCompLink::CCompLink() : CCompBase(KIND_LINK, TYPE_LINK) {}

CCompLink::CCompLink(int kind, int type) : CCompBase(kind, type) {}

void CCompLink::SetPoints(std::vector<GPoint> pts)
{
    m_points = std::move(pts);
    UpdateRect();
}

void CCompLink::SetEndPoints(GPoint from, GPoint to)
{
    // Below two points there is no separate first and last point to move, so a straight line is
    // started. Otherwise the bend points between the ends are kept.
    if (m_points.size() < 2)
        m_points = {from, to};
    m_points.front() = from;
    m_points.back() = to;
    UpdateRect();
}

void CCompLink::UpdateRect()
{
    CCompBase::SetRect(BoundsOf(m_points));
}

GRect CCompLink::GetBounds() const
{
    // Arrow heads reach about 10 units beyond the line; the rectangle is kept
    // as the bounds of the points.
    return GetRect().Inflated(m_width + 10);
}

bool CCompLink::HitTest(GPoint p, int tolerance) const
{
    // The distance is taken to the centre of the line, so about half its width is added: width 3
    // and tolerance 4 accept up to 4 + 2 = 6 units.
    return DistanceToPolyline(p, GetDrawPoints()) <= tolerance + (m_width + 1) / 2.0;
}

void CCompLink::Offset(int dx, int dy)
{
    for (GPoint& p : m_points)
        p = {p.x + dx, p.y + dy};
    UpdateRect();
}

void CCompLink::SaveXml(pugi::xml_node& node) const
{
    CCompBase::SaveXml(node);
    node.append_attribute("from") = static_cast<unsigned long long>(m_from);
    node.append_attribute("to") = static_cast<unsigned long long>(m_to);
    if (!m_fromPort.empty())
        node.append_attribute("fromPort") = m_fromPort.c_str();
    if (!m_toPort.empty())
        node.append_attribute("toPort") = m_toPort.c_str();
    node.append_attribute("color") = m_color;
    node.append_attribute("width") = m_width;
    node.append_attribute("style") = m_style;
    node.append_attribute("arrow") = m_arrow;
    std::ostringstream pts;
    for (std::size_t i = 0; i < m_points.size(); ++i)
        pts << (i ? " " : "") << m_points[i].x << ',' << m_points[i].y;
    node.append_attribute("points") = pts.str().c_str();
}

void CCompLink::LoadXml(const pugi::xml_node& node)
{
    CCompBase::LoadXml(node);
    m_from = node.attribute("from").as_ullong();
    m_to = node.attribute("to").as_ullong();
    m_fromPort = node.attribute("fromPort").as_string();
    m_toPort = node.attribute("toPort").as_string();
    m_color = node.attribute("color").as_uint();
    // The setter raises a width below 1 to 1.
    SetWidth(node.attribute("width").as_int(1));
    m_style = node.attribute("style").as_int();
    m_arrow = node.attribute("arrow").as_int();
    std::vector<GPoint> pts;
    std::istringstream in(node.attribute("points").as_string());
    std::string pair;
    // Extraction splits at white space, so "10,20 30,40" gives two pairs. A missing attribute
    // reads as an empty string and leaves the link without points.
    while (in >> pair) {
        const auto comma = pair.find(',');
        if (comma == std::string::npos)
            continue;
        try {
            // std::stoi throws when it finds no number or the value overflows. Both coordinates
            // are converted before push_back runs, so no half-read point is stored.
            pts.push_back({std::stoi(pair.substr(0, comma)), std::stoi(pair.substr(comma + 1))});
        } catch (const std::exception&) {
            // a damaged pair is skipped; the ends are set again from the devices
        }
    }
    SetPoints(std::move(pts));
}

} // namespace graphics
