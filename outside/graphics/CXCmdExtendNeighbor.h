#pragma once
// The components added when a device is extended by its neighbours: it owns a
// group that the extending operation fills, done as it goes. The command is
// empty when the extension added nothing.
#include "outside/graphics/CXCmd.h"
#include "outside/graphics/CXCmdMultiple.h"

namespace graphics {

class CNetMap;

class CXCmdExtendNeighbor : public CXCmd {
public:
    CXCmdExtendNeighbor(CNetMap* map, void* view);

    CXCmdMultiple* GetGroup() { return &m_group; }
    CNetMap* GetMap() const { return m_map; }
    void* GetView() const { return m_view; }
    bool IsEmpty() const override { return m_group.IsEmpty(); }
    bool Do() override { return m_group.Do(); }
    bool Undo() override { return m_group.Undo(); }

private:
    CNetMap* m_map;
    void* m_view;
    CXCmdMultiple m_group;
};

} // namespace graphics
