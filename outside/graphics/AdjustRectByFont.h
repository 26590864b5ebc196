#pragma once
// Fits a text component's rectangle (zoom 1) to its text at a font size, the
// way the painter draws it: the top-left corner stays, the size follows the
// longest line and the number of lines, with a small margin.
#include "outside/graphics/GraphicsTypes.h"

#include <string>

namespace graphics {

GRect AdjustRectByFont(const GRect& rect, const std::string& text, int fontPt);

} // namespace graphics
