#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "SearchFixture.h"
#include "netlattice/GraphPath.h"
#include "netlattice/bench/NetworkGenerators.h"

// Weights such as 0.1 are not exact in binary: costs that are equal on paper
// must still tie, or the search fans out over every near-equal track.
namespace {

struct EdgeList {
    int source = 0;
    int destination = 0;
    int nodes = 0;
    std::vector<TestLink> links;   // in the search's own order
};

EdgeList edgeList(const GeneratedNetwork& net)
{
    GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
    g.initialize2();
    EdgeList out;
    if (!g.Search())
        return out;
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    g.Search()->WriteEdgeList(f);
    std::fclose(f);
    std::istringstream in(std::string(buffer, size));
    std::free(buffer);
    in >> out.source >> out.destination >> out.nodes;
    TestLink l;
    while (in >> l.from >> l.to >> l.weight)
        out.links.push_back(l);
    // WriteEdgeList lists each node's links newest first: add them back in
    // reverse so that the chains come out the same.
    std::reverse(out.links.begin(), out.links.end());
    return out;
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

} // namespace

TEST(MixedBandwidthTest, LongMixedLadderGivesTenPathsWithinTheBudget)
{
    const GeneratedNetwork net = netgen::ladder(1000, true);
    GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
    g.initialize2();
    ASSERT_NE(g.Search(), nullptr);
    EXPECT_TRUE(g.Search()->ExactKeys());
    GraphPath::Path path;
    double cost = 0;
    double previous = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(g.FindNext(path, cost)) << "path " << i;
        if (i == 0) {
            // The distances are exact: the first path costs about one step
            // per hop, not a fan over every near-equal track.
            EXPECT_LE(g.Search()->Stats().steps, 2 * static_cast<long long>(path.size()));
        }
        EXPECT_GE(cost, previous - 1e-9 * cost);
        previous = cost;
    }
    EXPECT_EQ(g.LastOutcome(), PathSearchOutcome::Found);
}

TEST(MixedBandwidthTest, SmallMixedLadderGivesEverySimplePathCheapestFirst)
{
    const EdgeList e = edgeList(netgen::ladder(7, true));
    ASSERT_EQ(e.nodes, 14);

    // Every simple path, cost summed along it.
    std::vector<std::pair<double, std::string>> expected;
    std::vector<char> seen(e.nodes, 0);
    std::function<void(int, double, const std::string&)> walk = [&](int v, double c, const std::string& text) {
        seen[v] = 1;
        for (const TestLink& l : e.links) {
            if (l.from != v || seen[l.to])
                continue;
            const std::string t = text + "-" + std::to_string(l.to);
            if (l.to == e.destination)
                expected.push_back({c + l.weight, t});
            else
                walk(l.to, c + l.weight, t);
        }
        seen[v] = 0;
    };
    walk(e.source, 0.0, std::to_string(e.source));
    std::sort(expected.begin(), expected.end());

    SearchFixture f(e.nodes, e.source, e.destination, e.links);
    f.search().FirstTrack();
    std::vector<std::pair<double, std::string>> got;
    double cost = 0;
    for (std::string p; !(p = f.next(&cost)).empty();)
        got.push_back({cost, p});
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::NoPath);

    ASSERT_EQ(got.size(), expected.size());
    std::set<std::string> all;
    for (const auto& p : expected)
        all.insert(p.second);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(near(got[i].first, expected[i].first)) << "path " << i << ": " << got[i].first
                                                          << " expected " << expected[i].first;
        EXPECT_EQ(all.erase(got[i].second), 1u) << "path " << i << " " << got[i].second;
    }
}

TEST(MixedBandwidthTest, WeightsTooFarApartAreSummedAsDoubles)
{
    // Some 400 binary orders between the weights: no exact quantum fits.
    SearchFixture f(4, 0, 3, {{0, 1, 1e-30}, {1, 3, 1e90}, {0, 2, 1e89}, {2, 3, 1e89}});
    f.search().FirstTrack();
    EXPECT_FALSE(f.search().ExactKeys());
    double cost = 0;
    EXPECT_EQ(f.next(&cost), "0-2-3");
    EXPECT_EQ(cost, 2e89);
    EXPECT_EQ(f.next(&cost), "0-1-3");
    EXPECT_EQ(f.next(), "");
}
