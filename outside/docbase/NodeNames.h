#pragma once
// Names of nodes as the document tree shows them.
#include "outside/docbase/Node.h"

#include <string>

namespace docbase {

// The node's name preceded by its ancestors' names, outermost first, joined by
// the separator. The walk stops below the first ancestor of node type
// stopType (its name is not taken) or at the root.
std::string GetNameRecursively(const Node& node, int stopType, const std::string& separator);

} // namespace docbase
