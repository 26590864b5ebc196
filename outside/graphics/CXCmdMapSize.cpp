/*
 * Sets the new or the old size outright and keeps no done flag, since repeating a call just sets
 * the same size again.
 */
#include "outside/graphics/CXCmdMapSize.h"

#include "outside/graphics/CNetMap.h"

namespace graphics {

CXCmdMapSize::CXCmdMapSize(CNetMap* map, GSize oldSize, GSize newSize) : m_map(map), m_old(oldSize), m_new(newSize) {}

bool CXCmdMapSize::Do()
{
    if (!m_map)
        return false;
    m_map->SetMapSize(m_new);
    return true;
}

bool CXCmdMapSize::Undo()
{
    if (!m_map)
        return false;
    m_map->SetMapSize(m_old);
    return true;
}

} // namespace graphics
