/*
 * Stores a font as attributes of the caller's XML node, leaving out an empty face and effects that
 * are off, which Load reads back as empty and false.
 */
#include "outside/graphics/TextFont.h"

#include <pugixml.hpp>

namespace graphics {

void TextFont::Save(pugi::xml_node& node) const
{
    node.append_attribute("font") = size;
    if (!face.empty())
        node.append_attribute("face") = face.c_str();
    if (bold)
        node.append_attribute("bold") = 1;
    if (italic)
        node.append_attribute("italic") = 1;
    if (underline)
        node.append_attribute("underline") = 1;
}

void TextFont::Load(const pugi::xml_node& node, int defaultSize)
{
    // Text that is not a number reads as 0, so it ends at defaultSize too.
    size = node.attribute("font").as_int(defaultSize);
    if (size <= 0)
        size = defaultSize;
    face = node.attribute("face").as_string();
    bold = node.attribute("bold").as_int() != 0;
    italic = node.attribute("italic").as_int() != 0;
    underline = node.attribute("underline").as_int() != 0;
}

} // namespace graphics
