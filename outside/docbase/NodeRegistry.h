#pragma once
// Factories of nodes by node type. One registry per process (Instance); a
// type registered twice keeps the later factory. Safe to use from any thread.
#include "outside/docbase/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace docbase {

class NodeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    static NodeRegistry& Instance();

    void Register(int nodeType, Factory factory);
    void Unregister(int nodeType);
    void Clean();
    bool IsRegistered(int nodeType) const;
    // A new node of that type, or null when no factory is registered.
    std::unique_ptr<Node> Create(int nodeType) const;

private:
    mutable std::mutex m_lock;
    std::map<int, Factory> m_factories;
};

} // namespace docbase
