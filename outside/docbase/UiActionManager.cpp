/*
 * Keeps a flat list of type, action and priority entries in registration order; a selection scans
 * it and goes to the winning action.
 */
#include "outside/docbase/UiActionManager.h"

#include <algorithm>

namespace docbase {

UiActionManager* UiActionManager::Instance()
{
    static UiActionManager manager;
    return &manager;
}

void UiActionManager::Register(int nodeType, UiAction* action, int priority)
{
    if (action)
        m_entries.push_back({nodeType, action, priority});
}

void UiActionManager::UnRegister(const UiAction* action)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [action](const Entry& e) { return e.action == action; }),
                    m_entries.end());
}

UiAction* UiActionManager::Find(int nodeType) const
{
    const Entry* best = nullptr;
    // The strict comparison keeps the first of equals: priorities 10, 100, 100 give the second
    // entry.
    for (const Entry& e : m_entries)
        if (e.nodeType == nodeType && (!best || e.priority > best->priority))
            best = &e;
    return best ? best->action : nullptr;
}

bool UiActionManager::Select(int nodeType, Node* object, LPARAM value)
{
    UiAction* action = Find(nodeType);
    if (action)
        action->Select(object, value);
    // True says that an action was registered, not what it did with the selection.
    return action != nullptr;
}

} // namespace docbase
