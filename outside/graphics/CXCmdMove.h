#pragma once
// Moves components by an offset (a drag of the selection). Components are
// kept by id, so the command survives their deletion and re-creation by
// other undo steps. It starts done (the drag has moved them).
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CXCmd.h"

#include <vector>

namespace graphics {

class CNetMap;

class CXCmdMove : public CXCmd {
public:
    CXCmdMove(CNetMap* map, std::vector<CompId> ids, int dx, int dy, bool done = true);

    bool Do() override;
    bool Undo() override;
    bool IsEmpty() const override { return m_ids.empty() || (m_dx == 0 && m_dy == 0); }

private:
    void Shift(int dx, int dy);
    CNetMap* m_map;
    std::vector<CompId> m_ids;
    int m_dx, m_dy;
    bool m_done;
};

} // namespace graphics
