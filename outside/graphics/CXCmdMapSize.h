#pragma once
// Changes the map's size (zoom 1). It starts not done.
#include "outside/graphics/CXCmd.h"
#include "outside/graphics/GraphicsTypes.h"

namespace graphics {

class CNetMap;

class CXCmdMapSize : public CXCmd {
public:
    CXCmdMapSize(CNetMap* map, GSize oldSize, GSize newSize);

    bool Do() override;
    bool Undo() override;
    bool IsEmpty() const override { return m_old == m_new; }

private:
    CNetMap* m_map;
    GSize m_old, m_new;
};

} // namespace graphics
