#pragma once
// A node of the document tree: an id, a node type number, a name, a parent and
// the children it owns. Removing a child hands ownership back to the caller.
#include "outside/docbase/NodeId.h"

#include <memory>
#include <string>
#include <vector>

namespace docbase {

class Node {
public:
    explicit Node(int nodeType = 0);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeId GetGuid() const { return m_guid; }
    void SetGuid(NodeId id) { m_guid = id; }
    int GetNodeType() const { return m_nodeType; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    Node* GetParent() const { return m_parent; }
    std::size_t GetChildCount() const { return m_children.size(); }
    Node* GetChild(std::size_t index) const;
    Node* FindChild(NodeId id) const;
    Node* FindChildByName(const std::string& name) const;

    // Takes ownership; returns the child.
    Node* AddChild(std::unique_ptr<Node> child);
    // Gives the child back to the caller, or null when it is not ours.
    std::unique_ptr<Node> RemoveChild(Node* child);

private:
    NodeId m_guid;
    int m_nodeType;
    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
};

} // namespace docbase
