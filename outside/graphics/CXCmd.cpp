#include "outside/graphics/CXCmd.h"

namespace graphics {

CXCmd::~CXCmd() = default;

} // namespace graphics
