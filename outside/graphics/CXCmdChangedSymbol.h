#pragma once
// Gives a device another symbol (and the device type that goes with it). It
// starts not done: the old symbol and type are read at construction.
#include "outside/graphics/CXCmd.h"

namespace graphics {

class CNetMap;
class CCompDevice;

class CXCmdChangedSymbol : public CXCmd {
public:
    CXCmdChangedSymbol(CNetMap* map, CCompDevice* device, int newSymbol, int newDeviceType);

    bool Do() override;
    bool Undo() override;
    bool IsEmpty() const override { return m_oldSymbol == m_newSymbol && m_oldType == m_newType; }

private:
    bool Apply(int symbol, int type);
    CNetMap* m_map;
    CCompDevice* m_dev;
    int m_oldSymbol, m_oldType, m_newSymbol, m_newType;
    bool m_done = false;
};

} // namespace graphics
