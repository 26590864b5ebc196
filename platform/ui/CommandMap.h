#pragma once
// A target's command map: id -> command handler, id -> update handler, and both for id ranges.
// A single id is looked up before the ranges; ranges are tried in the order they were added.
// Adding a handler for an id that has one replaces it.
#include "platform/core/WinTypes.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace platform {

class CmdUI;

class CommandMap {
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(UINT id)>;
    // Answers false to decline, so that routing goes on to the next target.
    using HandlerEx = std::function<bool(UINT id)>;
    using UpdateHandler = std::function<void(CmdUI&)>;

    void On(UINT id, Handler handler);
    void OnEx(UINT id, HandlerEx handler);
    void OnRange(UINT first, UINT last, RangeHandler handler);
    void OnRangeEx(UINT first, UINT last, HandlerEx handler);
    void OnUpdate(UINT id, UpdateHandler handler);
    void OnUpdateRange(UINT first, UINT last, UpdateHandler handler);

    bool HasCommand(UINT id) const { return findCommand(id) != nullptr; }
    bool HasUpdate(UINT id) const { return findUpdate(id) != nullptr; }

    // Runs the handler of id; false when there is none or it declined.
    bool Execute(UINT id) const;
    // Runs the update handler of ui's id; false when there is none.
    bool Update(CmdUI& ui) const;

private:
    template <class F> struct Range {
        UINT first;
        UINT last;
        F handler;
    };
    const HandlerEx* findCommand(UINT id) const;
    const UpdateHandler* findUpdate(UINT id) const;

    std::unordered_map<UINT, HandlerEx> m_commands;
    std::vector<Range<HandlerEx>> m_commandRanges;
    std::unordered_map<UINT, UpdateHandler> m_updates;
    std::vector<Range<UpdateHandler>> m_updateRanges;
};

} // namespace platform
