// Clusters and their neighbours: each connection counted once, whichever
// end reports it, and the asked cluster's device named first.
#include "outside/areagraph/NetworkClusterGraph.h"

#include <gtest/gtest.h>

#include <map>

TEST(NetworkClusterGraph, NeighboursCountEachConnectionOnceFromEitherSide)
{
    // a1 and a2 are in the same cluster and x is in none, so neither of those links may produce an
    // edge. The other links are reported from both ends.
    const std::map<std::string, std::vector<std::string>> links = {
        {"a1", {"b1", "c1", "a2"}}, {"a2", {"b1", "a1"}}, {"b1", {"a1", "a2", "x"}}, {"c1", {"a1"}}};
    const NetworkClusterGraph graph({{"A", {"a1", "a2"}}, {"B", {"b1"}}, {"C", {"c1"}}, {"D", {"d1"}}},
                                    [&](const std::string& d) {
                                        auto it = links.find(d);
                                        return it == links.end() ? std::vector<std::string>{} : it->second;
                                    });
    // The lower-case name also checks that case is ignored.
    const auto a = graph.getClusterNeighbor("a");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].cluster->name, "B");
    // Two connections, a1-b1 and a2-b1, each seen twice. The devices named are a1 and b1 because
    // a1's list is read first.
    EXPECT_EQ(a[0].count, 2);
    EXPECT_EQ(a[0].fromDevice, "a1");
    EXPECT_EQ(a[0].toDevice, "b1");
    EXPECT_EQ(a[1].cluster->name, "C");
    EXPECT_EQ(a[1].count, 1);
    const auto b = graph.getClusterNeighbor("B");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].cluster->name, "A");
    // The same edge seen from B, with its devices swapped.
    EXPECT_EQ(b[0].fromDevice, "b1");
    EXPECT_EQ(b[0].count, 2);
    EXPECT_TRUE(graph.getClusterNeighbor("D").empty());
    EXPECT_TRUE(graph.getClusterNeighbor("nope").empty());
    EXPECT_EQ(graph.getClusterByName("c")->devices, std::vector<std::string>{"c1"});
}
