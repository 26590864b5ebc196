/*
 * Gives documents a default Load and Save that fail with a reason, for subclasses that override
 * neither.
 */
#include "outside/docbase/Document.h"

namespace docbase {

Document::Document(int nodeType) : Node(nodeType) {}

Document::~Document() = default;

bool Document::Load()
{
    SetLastErrorText("This document has no file format.");
    return false;
}

bool Document::Save()
{
    SetLastErrorText("This document has no file format.");
    return false;
}

} // namespace docbase
