#pragma once
// Deletes a component with what cannot live without it: the links and paths
// that end on it and its labels. It starts not done; once done it owns the
// removed components until Undo puts them back at their old places.
#include "outside/graphics/CXCmd.h"

#include <memory>
#include <vector>

namespace graphics {

class CNetMap;
class CCompBase;

class CXCmdDel : public CXCmd {
public:
    // The observer is told nothing here; it is kept for callers that pass one.
    explicit CXCmdDel(CNetMap* map, void* observer = nullptr);
    ~CXCmdDel() override;

    // Adds one component (and its dependants) to delete; before Do only.
    void Init(CCompBase* comp);
    bool Do() override;
    bool Undo() override;
    bool IsEmpty() const override { return m_entries.empty(); }
    bool IsDone() const { return m_done; }

private:
    struct Entry {
        CCompBase* comp;
        long index = -1;
        std::unique_ptr<CCompBase> held;
    };
    CNetMap* m_map;
    std::vector<Entry> m_entries;
    bool m_done = false;
};

} // namespace graphics
