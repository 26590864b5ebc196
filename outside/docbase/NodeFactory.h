#pragma once
// Factories that make nodes of a few node types, held by one registry per
// process. Registering a factory registers each of its types with the node
// registry (NodeRegistry), so whoever makes nodes by type reaches it; the
// registry owns the factories until Cleanup, which the program runs at exit.
#include "outside/docbase/Node.h"

#include <memory>
#include <mutex>
#include <vector>

namespace docbase {

class NodeFactory {
public:
    virtual ~NodeFactory() = default;
    // A new node of that type, or null for a type the factory does not make.
    virtual std::unique_ptr<Node> Create(int nodeType) = 0;
    // The node types the factory makes.
    virtual std::vector<int> GetNodeTypes() const = 0;
};

class NodeFactoryRegistry {
public:
    static NodeFactoryRegistry& Instance();

    // Takes the factory. False (the factory disposed of) for null or for a
    // factory without types.
    bool Register(std::unique_ptr<NodeFactory> factory);
    std::size_t GetCount() const;
    // Unregisters the types of the factories held and disposes of them.
    void Cleanup();

private:
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<NodeFactory>> m_factories;
};

} // namespace docbase
