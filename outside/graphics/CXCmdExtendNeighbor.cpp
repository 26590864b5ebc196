/*
 * The constructor only stores its pointers; the group starts empty.
 */
#include "outside/graphics/CXCmdExtendNeighbor.h"

namespace graphics {

CXCmdExtendNeighbor::CXCmdExtendNeighbor(CNetMap* map, void* view) : m_map(map), m_view(view) {}

} // namespace graphics
