/*
 * Moves one component between the map and m_held, and that pointer is the whole state: null means
 * done, set means undone.
 */
#include "outside/graphics/CXCmdAddComp.h"

#include "outside/graphics/CNetMap.h"

namespace graphics {

CXCmdAddComp::CXCmdAddComp(CNetMap* map, CCompBase* comp) : m_map(map), m_comp(comp) {}

CXCmdAddComp::~CXCmdAddComp() = default;

bool CXCmdAddComp::Do()
{
    if (!m_map || !m_comp)
        return false;
    if (!m_held)
        return true; // already on the map
    m_map->InsertComponent(std::move(m_held), m_index);
    return true;
}

bool CXCmdAddComp::Undo()
{
    if (!m_map || !m_comp)
        return false;
    if (m_held)
        return true;
    // The index filled in here is where Do inserts the component again.
    m_held = m_map->DetachComponent(m_comp, &m_index);
    return m_held != nullptr;
}

} // namespace graphics
