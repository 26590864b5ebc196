#pragma once
// Command routing. A command (a menu item, a toolbar button, an accelerator) has a UINT id. It is
// offered to a start target (usually the active view) and walks the chain that each target names
// (view -> document -> child frame -> main frame -> application) until one target handles it.
// The same walk answers update-UI requests: the handler of the id fills a CmdUI.
//
// Links in the chain are not owned. SetNextCmdTarget links are cleared automatically when either
// end is destroyed; an override of GetNextCmdTarget answers for its own pointers.
// GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CommandMap.h"

#include <vector>

namespace platform {

class CmdUI;
class CmdTarget;

// The notification codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;            // run the command (extra unused)
constexpr int CN_UPDATE_COMMAND_UI = -1; // extra is the CmdUI* to fill

// Given as handlerInfo with CN_COMMAND, it asks who would handle the id without running anything:
// the handling target writes itself here and answers true.
struct CmdHandlerInfo {
    CmdTarget* target = nullptr;
};

class CmdTarget {
public:
    CmdTarget();
    virtual ~CmdTarget();
    CmdTarget(const CmdTarget&) = delete;
    CmdTarget& operator=(const CmdTarget&) = delete;

    // This target's own handling: its command map. Overrides add gates or forward elsewhere and call
    // the base for the map. Answers true when handled (routing stops).
    virtual bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

    // The next target of the chain, nullptr at its end. Default: the one set with SetNextCmdTarget.
    virtual CmdTarget* GetNextCmdTarget() const;
    void SetNextCmdTarget(CmdTarget* next);

    // Offers the message to this target, then to each next one, until one handles it.
    bool RouteCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

    // Runs command id through the chain; false when nobody handles it.
    bool RouteCommand(UINT id);
    // Asks the chain for the update-UI of ui's id; false when no update handler answered.
    bool RouteUpdateCmdUI(CmdUI& ui);
    // The target whose map would run id, or nullptr.
    CmdTarget* FindCommandHandler(UINT id);

protected:
    CommandMap& GetCommandMap() { return m_commandMap; }
    const CommandMap& GetCommandMap() const { return m_commandMap; }

private:
    CommandMap m_commandMap;
    CmdTarget* m_next = nullptr;
    std::vector<CmdTarget*> m_linkedFrom; // targets whose m_next is this
};

} // namespace platform
