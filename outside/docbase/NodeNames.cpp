/*
 * Builds a path-like name by walking the parent pointers upward and putting each ancestor's name
 * in front.
 */
#include "outside/docbase/NodeNames.h"

namespace docbase {

std::string GetNameRecursively(const Node& node, int stopType, const std::string& separator)
{
    std::string name = node.GetName();
    // With separator "/", node c under b under a gives "a/b/c"; if a is of stopType, the result is
    // "b/c".
    for (const Node* up = node.GetParent(); up && up->GetNodeType() != stopType; up = up->GetParent())
        name = up->GetName() + separator + name;
    return name;
}

} // namespace docbase
