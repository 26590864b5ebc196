/*
 * Keeps a free text's font size above zero and stores its format as attributes and its words as
 * the element body. Alignment and frame colour are written only when they differ from the defaults
 * LoadXml falls back to, so the two sides must agree.
 */
#include "outside/graphics/CCompText.h"

#include <pugixml.hpp>

namespace graphics {

CCompText::CCompText(int type) : CCompBase(KIND_TEXT, type) {}

void CCompText::SetFont(const TextFont& font)
{
    m_font = font;
    // SetFontSize and LoadXml use the same fallback of 9.
    if (m_font.size <= 0)
        m_font.size = 9;
}

void CCompText::SaveXml(pugi::xml_node& node) const
{
    CCompBase::SaveXml(node);
    node.append_attribute("color") = m_textColor;
    node.append_attribute("back") = m_backColor;
    node.append_attribute("transparent") = m_transparent ? 1 : 0;
    m_font.Save(node);
    if (m_align != ALIGN_LEFT)
        node.append_attribute("align") = m_align;
    if (m_lineColor != 0)
        node.append_attribute("line") = m_lineColor;
    // Text goes in the element body so line ends survive.
    node.text().set(m_text.c_str());
}

void CCompText::LoadXml(const pugi::xml_node& node)
{
    CCompBase::LoadXml(node);
    m_textColor = node.attribute("color").as_uint();
    m_backColor = node.attribute("back").as_uint(0xffffff);
    m_transparent = node.attribute("transparent").as_int(1) != 0;
    m_font.Load(node, 9);
    // The setter turns a value outside the known alignments into left.
    SetAlignment(node.attribute("align").as_int(ALIGN_LEFT));
    m_lineColor = node.attribute("line").as_uint();
    m_text = node.text().as_string();
}

} // namespace graphics
