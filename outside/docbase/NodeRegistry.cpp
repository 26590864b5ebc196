/*
 * Maps each node type to one maker function under a mutex; Create copies the maker out before
 * running it.
 */
#include "outside/docbase/NodeRegistry.h"

namespace docbase {

NodeRegistry& NodeRegistry::Instance()
{
    static NodeRegistry registry;
    return registry;
}

void NodeRegistry::Register(int nodeType, Factory factory)
{
    std::lock_guard<std::mutex> g(m_lock);
    // An empty function is ignored, and an earlier factory for the type stays in place.
    if (factory)
        m_factories[nodeType] = std::move(factory);
}

void NodeRegistry::Unregister(int nodeType)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_factories.erase(nodeType);
}

void NodeRegistry::Clean()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_factories.clear();
}

bool NodeRegistry::IsRegistered(int nodeType) const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_factories.count(nodeType) != 0;
}

std::unique_ptr<Node> NodeRegistry::Create(int nodeType) const
{
    Factory f;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_factories.find(nodeType);
        if (it == m_factories.end())
            return nullptr;
        // The copy keeps the maker usable even if another thread unregisters the type before the
        // call.
        f = it->second;
    }
    // The factory runs outside the lock: it may itself create nodes.
    return f();
}

} // namespace docbase
