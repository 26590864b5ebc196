/*
 * Stores command and update handlers as std::function objects and finds the one for an id.
 * Handlers that return nothing are wrapped to answer true, so a single stored signature serves
 * them and the ones that may decline.
 */
#include "platform/ui/CommandMap.h"

#include "platform/ui/CmdUI.h"

#include <utility>

namespace platform {

void CommandMap::On(UINT id, Handler handler)
{
    m_commands[id] = [h = std::move(handler)](UINT) {
        h();
        return true;
    };
}

void CommandMap::OnEx(UINT id, HandlerEx handler) { m_commands[id] = std::move(handler); }

void CommandMap::OnRange(UINT first, UINT last, RangeHandler handler)
{
    m_commandRanges.push_back({first, last, [h = std::move(handler)](UINT id) {
                                   h(id);
                                   return true;
                               }});
}

void CommandMap::OnRangeEx(UINT first, UINT last, HandlerEx handler)
{
    m_commandRanges.push_back({first, last, std::move(handler)});
}

void CommandMap::OnUpdate(UINT id, UpdateHandler handler) { m_updates[id] = std::move(handler); }

void CommandMap::OnUpdateRange(UINT first, UINT last, UpdateHandler handler)
{
    m_updateRanges.push_back({first, last, std::move(handler)});
}

// A pointer into m_commandRanges is valid only until another range is added, because the vector
// may then move its elements.
const CommandMap::HandlerEx* CommandMap::findCommand(UINT id) const
{
    if (const auto it = m_commands.find(id); it != m_commands.end())
        return &it->second;
    // Both bounds are inclusive. With 10 to 20 added before 15 to 30, id 17 goes to the first
    // range.
    for (const auto& r : m_commandRanges)
        if (id >= r.first && id <= r.last)
            return &r.handler;
    return nullptr;
}

const CommandMap::UpdateHandler* CommandMap::findUpdate(UINT id) const
{
    if (const auto it = m_updates.find(id); it != m_updates.end())
        return &it->second;
    for (const auto& r : m_updateRanges)
        if (id >= r.first && id <= r.last)
            return &r.handler;
    return nullptr;
}

bool CommandMap::Execute(UINT id) const
{
    const HandlerEx* h = findCommand(id);
    // Copy first: a handler may change this map (and so the function it runs in).
    if (!h)
        return false;
    const HandlerEx run = *h;
    // When an exact entry declines, false goes straight back; a range that also covers the id is
    // not tried.
    return run(id);
}

bool CommandMap::Update(CmdUI& ui) const
{
    const UpdateHandler* h = findUpdate(ui.GetID());
    if (!h)
        return false;
    // Copied as in Execute: an update handler may replace its own entry while it runs.
    const UpdateHandler run = *h;
    run(ui);
    return true;
}

} // namespace platform
