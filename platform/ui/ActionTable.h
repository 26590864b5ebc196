#pragma once
// Actions for menus and toolbars built from a resource table of (id, text, shortcut, icon, tip).
// Each action carries its command id (SetActionCommandId) and, when triggered, runs the command
// through the routing chain from the route start (usually the active view, else the main frame).
// The actions are children of the owner given to the table; the table only keeps weak pointers.
#include "platform/core/WinTypes.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QAction;

namespace platform {

class CmdTarget;

// One row of a command table. A tip "status text\ntool tip" gives the status-bar text and the
// tool tip apart; a tip without "\n" is both. A text "&Save\tCtrl+S" gives the shortcut when the
// shortcut field is empty. Empty or null fields are left unset.
struct ActionSpec {
    UINT id;
    const char* text;
    const char* shortcut; // portable form: "Ctrl+S"
    const char* iconPath; // a file or ":/resource" path
    const char* tip;
};

// The command id an action stands for; 0 when it has none (separators, submenus).
void SetActionCommandId(QAction* action, UINT id);
UINT ActionCommandId(const QAction* action);

class ActionTable {
public:
    using RouteStart = std::function<CmdTarget*()>;

    explicit ActionTable(QObject* owner);

    // Triggered actions route from the target this gives; nothing runs while it gives null.
    void SetRouteStart(RouteStart start);

    QAction* Add(const ActionSpec& spec);
    void AddAll(std::span<const ActionSpec> specs);

    // The first action made for id, or null.
    QAction* Find(UINT id) const;
    std::vector<QAction*> Actions() const;

private:
    QObject* m_owner;
    std::shared_ptr<RouteStart> m_start;
    std::vector<QPointer<QAction>> m_actions;
};

} // namespace platform
