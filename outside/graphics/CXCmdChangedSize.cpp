#include "outside/graphics/CXCmdChangedSize.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CNetMap.h"

namespace graphics {

CXCmdChangedSize::CXCmdChangedSize(CNetMap* map) : m_map(map) {}

void CXCmdChangedSize::Init(CCompBase* comp, int oldSize)
{
    m_comp = comp;
    m_old = oldSize;
    m_new = oldSize;
}

bool CXCmdChangedSize::Apply(int size)
{
    auto* dev = dynamic_cast<CCompDevice*>(m_comp);
    // A component that is off the map (deleted by a later step) is left alone.
    if (!m_map || !dev || m_map->IndexOf(dev) < 0)
        return false;
    dev->SetIconSize(size);
    m_map->ComponentChanged(dev);
    return true;
}

bool CXCmdChangedSize::Do()
{
    if (m_done)
        return true;
    m_done = Apply(m_new);
    return m_done;
}

bool CXCmdChangedSize::Undo()
{
    if (!m_done)
        return true;
    m_done = !Apply(m_old);
    return !m_done;
}

} // namespace graphics
