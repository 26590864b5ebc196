#include "outside/graphics/CCompText.h"

#include <pugixml.hpp>

namespace graphics {

CCompText::CCompText(int type) : CCompBase(KIND_TEXT, type) {}

void CCompText::SaveXml(pugi::xml_node& node) const
{
    CCompBase::SaveXml(node);
    node.append_attribute("color") = m_textColor;
    node.append_attribute("back") = m_backColor;
    node.append_attribute("transparent") = m_transparent ? 1 : 0;
    node.append_attribute("font") = m_fontSize;
    // Text goes in the element body so line ends survive.
    node.text().set(m_text.c_str());
}

void CCompText::LoadXml(const pugi::xml_node& node)
{
    CCompBase::LoadXml(node);
    m_textColor = node.attribute("color").as_uint();
    m_backColor = node.attribute("back").as_uint(0xffffff);
    m_transparent = node.attribute("transparent").as_int(1) != 0;
    SetFontSize(node.attribute("font").as_int(9));
    m_text = node.text().as_string();
}

} // namespace graphics
