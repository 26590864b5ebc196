#include "platform/ui/CmdUI.h"

#include "platform/ui/CmdTarget.h"

namespace platform {

void CmdUI::DoUpdate(CmdTarget& start, bool disableIfNoHandler)
{
    m_continueRouting = false;
    if (start.RouteUpdateCmdUI(*this))
        return;
    // Nobody answered for the state, or the handler left enable alone: a command that no target
    // runs is shown disabled.
    if (disableIfNoHandler && !m_enabled)
        Enable(start.FindCommandHandler(m_id) != nullptr);
}

} // namespace platform
