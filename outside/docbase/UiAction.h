#pragma once
// What the program does when the user acts on an object of a node type: an
// action registered with the UI-action manager for that type. The defaults
// do nothing; an action overrides what it takes part in.
#include "platform/core/WinTypes.h"

namespace docbase {

class Node;

class UiAction {
public:
    virtual ~UiAction() = default;
    // Runs a command on the object.
    virtual void Execute(int command, Node* object, LPARAM value)
    {
        (void)command;
        (void)object;
        (void)value;
    }
    // Whether the action takes the command for the object.
    virtual bool Query(int command, const Node* object, LPARAM value) const
    {
        (void)command;
        (void)object;
        (void)value;
        return false;
    }
    // The user selected the object (or a part of it that value names).
    virtual void Select(Node* object, LPARAM value)
    {
        (void)object;
        (void)value;
    }
};

} // namespace docbase
