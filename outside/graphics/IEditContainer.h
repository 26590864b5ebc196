#pragma once
// What the edit control needs of the window that shows the map: repainting
// parts of it. The view implements it; tests use a recorder.
#include "outside/graphics/GraphicsTypes.h"

namespace graphics {

class IEditContainer {
public:
    virtual ~IEditContainer() = default;
    // A rectangle in view coordinates at the map's zoom.
    virtual void InvalidRect(const GRect& rect) = 0;
    virtual void InvalidateAll() = 0;
};

} // namespace graphics
