/*
 * Covers ownership in the node tree, a plain Document that cannot load or save, and the cycle of
 * registering, creating and unregistering in NodeRegistry.
 */
#include "outside/docbase/Document.h"
#include "outside/docbase/NodeRegistry.h"

#include <gtest/gtest.h>

using namespace docbase;

TEST(NodeTree, ChildrenAreOwnedAndHandedBack)
{
    Node root(1);
    Node* a = root.AddChild(std::make_unique<Node>(2));
    a->SetName("a");
    root.AddChild(std::make_unique<Node>(3));
    ASSERT_EQ(root.GetChildCount(), 2u);
    EXPECT_EQ(a->GetParent(), &root);
    EXPECT_EQ(root.FindChild(a->GetGuid()), a);
    EXPECT_EQ(root.FindChildByName("a"), a);
    EXPECT_NE(root.GetChild(0)->GetGuid(), root.GetChild(1)->GetGuid());

    // The returned pointer keeps the node alive, so a is still valid for the second RemoveChild.
    std::unique_ptr<Node> back = root.RemoveChild(a);
    ASSERT_EQ(back.get(), a);
    EXPECT_EQ(back->GetParent(), nullptr);
    EXPECT_EQ(root.GetChildCount(), 1u);
    EXPECT_EQ(root.RemoveChild(a), nullptr); // no longer ours
    EXPECT_EQ(root.GetChild(5), nullptr);
}

TEST(NodeTree, DocumentWithoutFormatReportsFailure)
{
    Document doc(7);
    EXPECT_FALSE(doc.Load());
    EXPECT_FALSE(doc.Save());
    EXPECT_FALSE(doc.GetLastErrorText().empty());
    doc.SetModified();
    EXPECT_TRUE(doc.IsModified());
}

TEST(NodeRegistry, RegisterCreateUnregisterClean)
{
    NodeRegistry& r = NodeRegistry::Instance();
    // The registry is shared by the process, so it is emptied first to give the test a known
    // start.
    r.Clean();
    EXPECT_EQ(r.Create(1286), nullptr);
    r.Register(1286, [] { return std::make_unique<Document>(1286); });
    r.Register(1288, [] { return std::make_unique<Node>(1288); });
    auto n = r.Create(1286);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetNodeType(), 1286);
    // The cast shows that the registered maker ran, since a plain Node could carry the same type
    // number.
    EXPECT_NE(dynamic_cast<Document*>(n.get()), nullptr);
    r.Unregister(1286);
    EXPECT_FALSE(r.IsRegistered(1286));
    EXPECT_TRUE(r.IsRegistered(1288));
    r.Clean();
    EXPECT_EQ(r.Create(1288), nullptr);
}
