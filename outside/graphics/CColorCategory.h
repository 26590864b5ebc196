#pragma once
// A colour category of a map: a named list of devices painted in one colour,
// shown as a row of the map's legend.
#include "outside/graphics/GraphicsTypes.h"

#include <string>
#include <vector>

namespace graphics {

struct CColorCategory {
    std::string name;
    COLORREF color = 0;
    std::vector<std::string> devices; // workspace keys
    // The legend row, in legend coordinates (0,0 the legend's corner); set by
    // CNetMap::CalculateColorCategorysPosition.
    GRect legendRect;
};

} // namespace graphics
