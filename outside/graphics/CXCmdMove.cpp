/*
 * Shifts the components by the offset or its negative. The m_done flag guards this because a shift
 * is relative and repeating it would add up.
 */
#include "outside/graphics/CXCmdMove.h"

#include "outside/graphics/CNetMap.h"

namespace graphics {

CXCmdMove::CXCmdMove(CNetMap* map, std::vector<CompId> ids, int dx, int dy, bool done)
    : m_map(map), m_ids(std::move(ids)), m_dx(dx), m_dy(dy), m_done(done)
{
}

void CXCmdMove::Shift(int dx, int dy)
{
    // Ids no longer on the map are skipped and the rest still move. Callers have checked m_map.
    std::vector<CCompBase*> comps;
    for (CompId id : m_ids)
        if (CCompBase* c = m_map->FindComp(id))
            comps.push_back(c);
    m_map->MoveComponents(comps, dx, dy);
}

bool CXCmdMove::Do()
{
    if (!m_map)
        return false;
    if (!m_done)
        Shift(m_dx, m_dy);
    m_done = true;
    return true;
}

bool CXCmdMove::Undo()
{
    if (!m_map)
        return false;
    if (m_done)
        Shift(-m_dx, -m_dy);
    m_done = false;
    return true;
}

} // namespace graphics
