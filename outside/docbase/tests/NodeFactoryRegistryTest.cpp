/*
 * Follows one factory through the process-wide registry: registration, making a node by type
 * through NodeRegistry, and destruction in Cleanup.
 */
#include "outside/docbase/NodeFactory.h"
#include "outside/docbase/NodeRegistry.h"

#include <gtest/gtest.h>

using namespace docbase;

namespace {

// Counts its destructions in an int that belongs to the test and must outlive the factory.
class CountingFactory : public NodeFactory {
public:
    explicit CountingFactory(int* destroyed) : m_destroyed(destroyed) {}
    ~CountingFactory() override { ++*m_destroyed; }
    std::unique_ptr<Node> Create(int nodeType) override
    {
        return nodeType == 9001 ? std::make_unique<Node>(9001) : nullptr;
    }
    std::vector<int> GetNodeTypes() const override { return {9001}; }

private:
    int* m_destroyed;
};

class NoTypes : public NodeFactory {
public:
    std::unique_ptr<Node> Create(int) override { return nullptr; }
    std::vector<int> GetNodeTypes() const override { return {}; }
};

} // namespace

TEST(NodeFactoryRegistry, RegisteredFactoriesServeTheirTypesUntilCleanup)
{
    NodeFactoryRegistry& registry = NodeFactoryRegistry::Instance();
    // The registry is shared by the whole process, so the count is compared with its earlier value
    // rather than with zero.
    const std::size_t before = registry.GetCount();
    int destroyed = 0;
    EXPECT_TRUE(registry.Register(std::make_unique<CountingFactory>(&destroyed)));
    EXPECT_FALSE(registry.Register(nullptr));
    EXPECT_FALSE(registry.Register(std::make_unique<NoTypes>()));
    EXPECT_EQ(registry.GetCount(), before + 1);

    auto node = NodeRegistry::Instance().Create(9001);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetNodeType(), 9001);

    registry.Cleanup();
    // One destruction shows that Cleanup dropped both holders, the list and the lambda in
    // NodeRegistry.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(registry.GetCount(), 0u);
    EXPECT_FALSE(NodeRegistry::Instance().IsRegistered(9001));
}
