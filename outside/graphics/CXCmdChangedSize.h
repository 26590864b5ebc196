#pragma once
// Changes a device's icon size index (0 small, 1 normal, 2 large) around its
// centre. It starts not done: Init gives the old size, SetNewSize the new.
#include "outside/graphics/CXCmd.h"

namespace graphics {

class CNetMap;
class CCompBase;

class CXCmdChangedSize : public CXCmd {
public:
    explicit CXCmdChangedSize(CNetMap* map);

    void Init(CCompBase* comp, int oldSize);
    void SetNewSize(int newSize) { m_new = newSize; }
    bool Do() override;
    bool Undo() override;

private:
    bool Apply(int size);
    CNetMap* m_map;
    CCompBase* m_comp = nullptr;
    int m_old = 1;
    int m_new = 1;
    bool m_done = false;
};

} // namespace graphics
