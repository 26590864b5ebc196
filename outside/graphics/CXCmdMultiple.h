#pragma once
// A group of commands that is done and undone as one step. The group owns
// its commands; the edit control's undo list owns the groups handed to it.
#include "outside/graphics/CXCmd.h"

#include <memory>
#include <vector>

namespace graphics {

class CXCmdMultiple : public CXCmd {
public:
    CXCmdMultiple();
    ~CXCmdMultiple() override;

    // Takes ownership; null is ignored.
    void AddCommand(std::unique_ptr<CXCmd> cmd);
    bool IsEmpty() const override { return m_cmds.empty(); }
    std::size_t GetCount() const { return m_cmds.size(); }

    // In order, and backwards for undo.
    bool Do() override;
    bool Undo() override;

private:
    std::vector<std::unique_ptr<CXCmd>> m_cmds;
};

} // namespace graphics
