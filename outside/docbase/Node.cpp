/*
 * Keeps a tree in which each node owns its children through unique pointers and knows its parent
 * through a plain back pointer. AddChild and RemoveChild change both sides together, so a node has
 * a parent exactly while that parent's list holds it. The lookups scan direct children only and
 * return borrowed pointers.
 */
#include "outside/docbase/Node.h"

#include <algorithm>

namespace docbase {

NodeId NewNodeId()
{
    return QXGuid2::GenerateGuid();
}

Node::Node(int nodeType) : m_guid(NewNodeId()), m_nodeType(nodeType) {}

Node::~Node() = default;

Node* Node::GetChild(std::size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

Node* Node::FindChild(NodeId id) const
{
    for (const auto& c : m_children)
        if (c->GetGuid() == id)
            return c.get();
    return nullptr;
}

Node* Node::FindChildByName(const std::string& name) const
{
    for (const auto& c : m_children)
        if (c->GetName() == name)
            return c.get();
    return nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child)
{
    if (!child)
        return nullptr;
    if (child->m_parent) // never owned twice
        return nullptr;
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::unique_ptr<Node> Node::RemoveChild(Node* child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return nullptr;
    // The pointer is moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<Node> out = std::move(*it);
    m_children.erase(it);
    out->m_parent = nullptr;
    return out;
}

} // namespace docbase
