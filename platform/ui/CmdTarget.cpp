/*
 * Walks a command or an update-UI request along a chain of targets, asking each one's command map
 * until one answers true. Running a command, filling a CmdUI and looking up a handler share the
 * loop in RouteCmdMsg; code and handlerInfo tell OnCmdMsg which of them is meant. A link made with
 * SetNextCmdTarget is recorded at both ends, so either end can undo it.
 */
#include "platform/ui/CmdTarget.h"

#include "platform/ui/CmdUI.h"

#include <algorithm>

namespace platform {

namespace {
// A chain longer than this is a loop of targets naming each other.
constexpr int kMaxChain = 64;
} // namespace

CmdTarget::CmdTarget() = default;

CmdTarget::~CmdTarget()
{
    // Takes this target out of its successor's m_linkedFrom, which would otherwise keep a dangling
    // pointer.
    SetNextCmdTarget(nullptr);
    for (CmdTarget* prev : m_linkedFrom)
        prev->m_next = nullptr;
}

bool CmdTarget::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CmdUI*>(extra);
        if (!ui || !m_commandMap.Update(*ui))
            return false;
        // After ContinueRouting the answer is false although ui was filled, so the next target is
        // asked too, with the flag already cleared for it.
        return !ui->TakeContinueRouting();
    }
    if (code != CN_COMMAND)
        return false;
    if (handlerInfo) {
        if (!m_commandMap.HasCommand(id))
            return false;
        static_cast<CmdHandlerInfo*>(handlerInfo)->target = this;
        return true;
    }
    return m_commandMap.Execute(id);
}

CmdTarget* CmdTarget::GetNextCmdTarget() const { return m_next; }

void CmdTarget::SetNextCmdTarget(CmdTarget* next)
{
    if (next == m_next)
        return;
    if (m_next) {
        auto& from = m_next->m_linkedFrom;
        from.erase(std::remove(from.begin(), from.end(), this), from.end());
    }
    m_next = next;
    if (m_next)
        m_next->m_linkedFrom.push_back(this);
}

bool CmdTarget::RouteCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    CmdTarget* t = this;
    for (int depth = 0; t && depth < kMaxChain; ++depth) {
        if (t->OnCmdMsg(id, code, extra, handlerInfo))
            return true;
        t = t->GetNextCmdTarget();
    }
    return false;
}

bool CmdTarget::RouteCommand(UINT id) { return RouteCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

bool CmdTarget::RouteUpdateCmdUI(CmdUI& ui)
{
    return RouteCmdMsg(ui.GetID(), CN_UPDATE_COMMAND_UI, &ui, nullptr);
}

CmdTarget* CmdTarget::FindCommandHandler(UINT id)
{
    CmdHandlerInfo info;
    return RouteCmdMsg(id, CN_COMMAND, nullptr, &info) ? info.target : nullptr;
}

} // namespace platform
