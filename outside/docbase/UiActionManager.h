#pragma once
// The UI actions by node type: each type's selections go to the action of
// the highest priority registered for it (the first registered of equal
// priority). The manager keeps the actions without owning them; an action
// unregisters before it goes. One manager for the run (Instance).
#include "outside/docbase/UiAction.h"

#include <vector>

namespace docbase {

class UiActionManager {
public:
    static UiActionManager* Instance();

    void Register(int nodeType, UiAction* action, int priority);
    // Takes the action off every type it was registered for.
    void UnRegister(const UiAction* action);

    // The action that a node type's selections go to; null when none.
    UiAction* Find(int nodeType) const;
    // Hands the selection of an object of that type to its action; false
    // when no action is registered for the type.
    bool Select(int nodeType, Node* object, LPARAM value);

private:
    struct Entry {
        int nodeType;
        UiAction* action;
        int priority;
    };
    std::vector<Entry> m_entries;
};

} // namespace docbase
