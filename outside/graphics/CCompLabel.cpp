/*
 * Fits a label's rectangle to its text and carries its state to and from an XML node. Port, link
 * end, read-only flag, font and fill are written only when they differ from their defaults, and
 * LoadXml supplies the same defaults, so both methods must change together. Neither the setters
 * nor LoadXml refit the rectangle; a caller that changes text or font calls AdjustSize.
 */
#include "outside/graphics/CCompLabel.h"

#include <pugixml.hpp>

#include <algorithm>

namespace graphics {

CCompLabel::CCompLabel() : CCompBase(KIND_LABEL, TYPE_LABEL) {}

void CCompLabel::AdjustSize()
{
    const GRect r = GetRect();
    const int size = m_font.size > 0 ? m_font.size : 8;
    // Ten bytes of text give 10 * 7 * 8 / 8 + 4 = 74 units at size 8 and 109 at size 12.
    const int w = std::max<int>(14, int(m_text.size()) * 7 * size / 8 + 4);
    const int h = std::max(14, 14 * size / 8);
    const int cx = r.Center().x;
    // The top edge and the horizontal centre stay put, so a longer text grows to both sides.
    SetRect({cx - w / 2, r.top, cx - w / 2 + w, r.top + h});
}

void CCompLabel::SaveXml(pugi::xml_node& node) const
{
    CCompBase::SaveXml(node);
    node.append_attribute("owner") = static_cast<unsigned long long>(m_owner);
    node.append_attribute("labelKind") = m_labelKind;
    node.append_attribute("text") = m_text.c_str();
    node.append_attribute("color") = m_textColor;
    if (!m_portName.empty())
        node.append_attribute("port") = m_portName.c_str();
    if (m_linkEnd >= 0)
        node.append_attribute("linkEnd") = m_linkEnd;
    if (m_readOnly)
        node.append_attribute("readOnly") = 1;
    if (!(m_font == TextFont{std::string(), 8}))
        m_font.Save(node);
    if (!m_transparent) {
        node.append_attribute("opaque") = 1;
        node.append_attribute("back") = m_backColor;
    }
}

void CCompLabel::LoadXml(const pugi::xml_node& node)
{
    CCompBase::LoadXml(node);
    m_owner = node.attribute("owner").as_ullong();
    m_labelKind = node.attribute("labelKind").as_int(LABEL_DEVICE_NAME);
    m_text = node.attribute("text").as_string();
    m_textColor = node.attribute("color").as_uint();
    m_portName = node.attribute("port").as_string();
    m_linkEnd = node.attribute("linkEnd").as_int(-1);
    m_readOnly = node.attribute("readOnly").as_int() != 0;
    m_font.Load(node, 8);
    m_transparent = node.attribute("opaque").as_int() == 0;
    m_backColor = node.attribute("back").as_uint(0xffffff);
}

} // namespace graphics
