#pragma once
// Paints a map with QPainter, straight from the model: only the components
// whose bounds meet the visible rectangle (found through the map's spatial
// index), in paint order, then the selection and what the edit control is
// drawing. The painter's coordinates are view coordinates at the map zoom.
#include "outside/graphics/GraphicsTypes.h"

class QPainter;

namespace graphics {

class CNetMap;
class CCompBase;
class CBaseEditControl;

class CMapPainter {
public:
    // Returns how many components were painted.
    static std::size_t Paint(QPainter& painter, const CNetMap& map, const GRect& visible,
                             const CBaseEditControl* edit = nullptr);
    static void PaintComponent(QPainter& painter, const CCompBase& comp, double zoom);
    // The map's colour legend with its corner at the point (painter coordinates).
    static void PaintLegend(QPainter& painter, const CNetMap& map, GPoint topLeft);
};

} // namespace graphics
