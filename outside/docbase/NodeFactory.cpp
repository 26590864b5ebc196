/*
 * Connects factories that serve several node types to the registry that looks up one maker per
 * type. Each registered lambda shares ownership of its factory, so a factory lives until both this
 * list and the node registry have let go of it.
 */
#include "outside/docbase/NodeFactory.h"

#include "outside/docbase/NodeRegistry.h"

namespace docbase {

NodeFactoryRegistry& NodeFactoryRegistry::Instance()
{
    static NodeFactoryRegistry registry;
    return registry;
}

bool NodeFactoryRegistry::Register(std::unique_ptr<NodeFactory> factory)
{
    if (!factory)
        return false;
    const std::vector<int> types = factory->GetNodeTypes();
    if (types.empty())
        return false;
    std::shared_ptr<NodeFactory> held(std::move(factory));
    for (int type : types)
        NodeRegistry::Instance().Register(type, [held, type]() { return held->Create(type); });
    std::lock_guard<std::mutex> g(m_lock);
    m_factories.push_back(std::move(held));
    return true;
}

std::size_t NodeFactoryRegistry::GetCount() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_factories.size();
}

void NodeFactoryRegistry::Cleanup()
{
    // The list is swapped out under the lock, so the factories' own code and the node registry run
    // without it held.
    std::vector<std::shared_ptr<NodeFactory>> gone;
    {
        std::lock_guard<std::mutex> g(m_lock);
        gone.swap(m_factories);
    }
    for (const auto& f : gone)
        for (int type : f->GetNodeTypes())
            NodeRegistry::Instance().Unregister(type);
}

} // namespace docbase
