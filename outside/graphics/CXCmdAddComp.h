#pragma once
// Records a component that has been put on the map. It starts done (the
// component is on the map and the map owns it); Undo takes it off and the
// command holds it until Do puts it back or the command is destroyed.
#include "outside/graphics/CXCmd.h"

#include <memory>

namespace graphics {

class CNetMap;
class CCompBase;

class CXCmdAddComp : public CXCmd {
public:
    CXCmdAddComp(CNetMap* map, CCompBase* comp);
    ~CXCmdAddComp() override;

    bool Do() override;
    bool Undo() override;
    CCompBase* GetComp() const { return m_comp; }

private:
    CNetMap* m_map;
    CCompBase* m_comp;
    std::unique_ptr<CCompBase> m_held;
    long m_index = -1;
};

} // namespace graphics
