#pragma once
// A step on data beside the map (the workspace's own records, say) that is
// undone and redone together with the map's steps of its group. It starts
// done: the caller has made the change before recording it. A step that
// fails leaves the command in its state, so that a later call retries it.
#include "outside/graphics/CXCmd.h"

#include <functional>

namespace graphics {

class CXCmdExternal : public CXCmd {
public:
    using Step = std::function<bool()>;
    CXCmdExternal(Step redo, Step undo) : m_redo(std::move(redo)), m_undo(std::move(undo)) {}

    bool Do() override;
    bool Undo() override;
    bool IsDone() const { return m_done; }

private:
    Step m_redo;
    Step m_undo;
    bool m_done = true;
};

} // namespace graphics
