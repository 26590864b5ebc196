/*
 * Do and Undo both go through Apply, which writes a symbol and type to the device and then tells
 * the map. The m_done flag changes only when Apply succeeds.
 */
#include "outside/graphics/CXCmdChangedSymbol.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CNetMap.h"

namespace graphics {

// A null device gives zeros as old values, and Apply then refuses it.
CXCmdChangedSymbol::CXCmdChangedSymbol(CNetMap* map, CCompDevice* device, int newSymbol, int newDeviceType)
    : m_map(map), m_dev(device), m_oldSymbol(device ? device->GetSymbolId() : 0),
      m_oldType(device ? device->GetType() : 0), m_newSymbol(newSymbol), m_newType(newDeviceType)
{
}

bool CXCmdChangedSymbol::Apply(int symbol, int type)
{
    // A device that a later step took off the map is left alone.
    if (!m_map || !m_dev || m_map->IndexOf(m_dev) < 0)
        return false;
    m_dev->SetSymbolId(symbol);
    m_dev->SetType(type);
    m_map->ComponentChanged(m_dev);
    return true;
}

bool CXCmdChangedSymbol::Do()
{
    if (m_done)
        return true;
    m_done = Apply(m_newSymbol, m_newType);
    return m_done;
}

bool CXCmdChangedSymbol::Undo()
{
    if (!m_done)
        return true;
    // A failed Apply leaves m_done true, so Undo returns false and can be repeated.
    m_done = !Apply(m_oldSymbol, m_oldType);
    return !m_done;
}

} // namespace graphics
