/*
 * Gives map components their shared geometry, hit test and file attributes. CCompDevice calls
 * SaveXml and LoadXml here first, then handles its own attributes on the same node. Neither parent
 * nor paint order is written, so a load leaves both untouched.
 */
#include "outside/graphics/CCompBase.h"

#include <pugixml.hpp>

namespace graphics {

int IconEdgeForSize(int sizeIndex)
{
    switch (sizeIndex) {
    case ICON_SMALL: return 56;
    case ICON_LARGE: return 112;
    default: return 80;
    }
}

CCompBase::CCompBase(int kind, int type) : m_kind(kind), m_type(type) {}

CCompBase::~CCompBase() = default;

bool CCompBase::HitTest(GPoint p, int tolerance) const
{
    return m_rect.Inflated(tolerance).Contains(p);
}

void CCompBase::Offset(int dx, int dy)
{
    m_rect = m_rect.Offset(dx, dy);
}

void CCompBase::SaveXml(pugi::xml_node& node) const
{
    node.append_attribute("id") = static_cast<unsigned long long>(m_id);
    node.append_attribute("type") = m_type;
    if (!m_name.empty())
        node.append_attribute("name") = m_name.c_str();
    if (!m_visible)
        node.append_attribute("visible") = 0;
    node.append_attribute("l") = m_rect.left;
    node.append_attribute("t") = m_rect.top;
    node.append_attribute("r") = m_rect.right;
    node.append_attribute("b") = m_rect.bottom;
}

// A missing type keeps the constructed one, and a missing visible means shown, since SaveXml
// writes it only for hidden components. Normalizing puts swapped edges in order: l=50, r=10 loads
// as left 10, right 50.
void CCompBase::LoadXml(const pugi::xml_node& node)
{
    m_id = node.attribute("id").as_ullong();
    m_type = node.attribute("type").as_int(m_type);
    m_name = node.attribute("name").as_string();
    m_visible = node.attribute("visible").as_int(1) != 0;
    m_rect = GRect{node.attribute("l").as_int(), node.attribute("t").as_int(), node.attribute("r").as_int(),
                   node.attribute("b").as_int()}
                 .Normalized();
}

} // namespace graphics
