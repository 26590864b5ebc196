#include "outside/graphics/CXCmdMultiple.h"

namespace graphics {

CXCmdMultiple::CXCmdMultiple() = default;

CXCmdMultiple::~CXCmdMultiple()
{
    // Later commands may hold components that earlier ones refer to: free
    // them in reverse.
    while (!m_cmds.empty())
        m_cmds.pop_back();
}

void CXCmdMultiple::AddCommand(std::unique_ptr<CXCmd> cmd)
{
    if (cmd)
        m_cmds.push_back(std::move(cmd));
}

bool CXCmdMultiple::Do()
{
    bool ok = true;
    for (auto& c : m_cmds)
        ok = c->Do() && ok;
    return ok;
}

bool CXCmdMultiple::Undo()
{
    bool ok = true;
    for (auto it = m_cmds.rbegin(); it != m_cmds.rend(); ++it)
        ok = (*it)->Undo() && ok;
    return ok;
}

} // namespace graphics
