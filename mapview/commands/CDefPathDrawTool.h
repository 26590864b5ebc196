#pragma once
// The path tool of a map view (tool type 101): a free-hand stroke from one
// device to another that defines a path. The view's tool list owns it.
#include "outside/graphics/CScribbleDrawTool.h"

namespace drawtool {

class CDefPathDrawTool : public CScribbleDrawTool {
public:
    static constexpr int kToolType = 101;
    CDefPathDrawTool() : CScribbleDrawTool(kToolType, 0, 2, graphics::MakeRGB(255, 0, 0)) {}
};

} // namespace drawtool
