/*
 * Adds an ordered list of component ids to a link and derives the link's two ends from the first
 * and last of them. SetLinkedComps sets list and ends together, and loading goes through it too.
 */
#include "outside/graphics/CCompPathLink.h"

#include <pugixml.hpp>

#include <algorithm>

namespace graphics {

CCompPathLink::CCompPathLink() : CCompLink(KIND_PATH, TYPE_PATH_LINK) {}

void CCompPathLink::SetLinkedComps(std::vector<CompId> ids)
{
    m_linked = std::move(ids);
    SetEnds(m_linked.empty() ? 0 : m_linked.front(), m_linked.empty() ? 0 : m_linked.back());
}

bool CCompPathLink::Links(CompId id) const
{
    return std::find(m_linked.begin(), m_linked.end(), id) != m_linked.end();
}

void CCompPathLink::SaveXml(pugi::xml_node& node) const
{
    CCompLink::SaveXml(node);
    node.append_attribute("src") = m_srcText.c_str();
    node.append_attribute("dest") = m_destText.c_str();
    for (CompId id : m_linked)
        node.append_child("hop").append_attribute("id") = static_cast<unsigned long long>(id);
}

void CCompPathLink::LoadXml(const pugi::xml_node& node)
{
    CCompLink::LoadXml(node);
    m_srcText = node.attribute("src").as_string();
    m_destText = node.attribute("dest").as_string();
    std::vector<CompId> ids;
    for (pugi::xml_node h : node.children("hop"))
        ids.push_back(h.attribute("id").as_ullong());
    // Runs after the base load because it replaces the ends read there: hops 5, 8, 3 give ends 5
    // and 3, and a node without hops gives 0 and 0.
    SetLinkedComps(std::move(ids));
}

} // namespace graphics
