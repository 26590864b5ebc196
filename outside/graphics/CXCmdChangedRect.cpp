/*
 * Sets one of two stored rectangles on the component, with m_done telling which one is in force.
 */
#include "outside/graphics/CXCmdChangedRect.h"

#include "outside/graphics/CNetMap.h"

namespace graphics {

CXCmdChangedRect::CXCmdChangedRect(CNetMap* map, CompId id, const GRect& before, const GRect& after)
    : m_map(map), m_id(id), m_before(before), m_after(after)
{
}

bool CXCmdChangedRect::Apply(const GRect& rect)
{
    CCompBase* comp = m_map ? m_map->FindComp(m_id) : nullptr;
    if (!comp)
        return false;
    m_map->SetComponentRect(comp, rect);
    return true;
}

bool CXCmdChangedRect::Do()
{
    // Apply is skipped when already done; if it fails, m_done keeps its value and a later call
    // tries again.
    if (!m_done && !Apply(m_after))
        return false;
    m_done = true;
    return true;
}

bool CXCmdChangedRect::Undo()
{
    if (m_done && !Apply(m_before))
        return false;
    m_done = false;
    return true;
}

} // namespace graphics
