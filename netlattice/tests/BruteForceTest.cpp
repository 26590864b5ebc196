#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "SearchFixture.h"

namespace {

// Every simple path from s to d that avoids the excluded nodes, as
// "cost:nodes".
std::vector<std::pair<long long, std::string>> allSimplePaths(int nodes, int s, int d,
                                                              const std::vector<TestLink>& links,
                                                              const std::vector<int>& excluded)
{
    std::vector<std::pair<long long, std::string>> out;
    std::vector<char> seen(nodes, 0);
    for (int x : excluded)
        seen[x] = 1;
    if (seen[d] || s == d)
        return out;
    std::function<void(int, long long, std::string)> walk = [&](int v, long long cost, std::string text) {
        seen[v] = 1;
        for (const TestLink& l : links) {
            if (l.from != v || seen[l.to])
                continue;
            const long long c = cost + static_cast<long long>(l.weight);
            const std::string t = text + "-" + std::to_string(l.to);
            if (l.to == d)
                out.push_back({c, t});
            else
                walk(l.to, c, t);
        }
        seen[v] = 0;
    };
    walk(s, 0, std::to_string(s));
    return out;
}

// Every path of a search as "cost:nodes", in the order found.
std::vector<std::pair<long long, std::string>> searchAll(int nodes, int s, int d,
                                                         const std::vector<TestLink>& links,
                                                         const std::vector<int>& excluded,
                                                         const std::vector<int>& waypoints,
                                                         std::size_t pruneAfter,
                                                         PathSearchStats* stats = nullptr)
{
    SearchFixture f(nodes, s, d, links, excluded, waypoints);
    f.search().SetPruneAfterSteps(pruneAfter);
    f.search().FirstTrack();
    std::vector<std::pair<long long, std::string>> got;
    double cost = 0;
    for (std::string p; !(p = f.next(&cost)).empty();)
        got.push_back({static_cast<long long>(cost), p});
    EXPECT_NE(f.search().LastOutcome(), PathSearchOutcome::BudgetExhausted);
    if (stats)
        *stats = f.search().Stats();
    return got;
}

// The search against every simple path: the same costs in order, and the
// same paths within each cost.
void expectAllPaths(int nodes, int s, int d, const std::vector<TestLink>& links,
                    const std::vector<int>& excluded, std::size_t pruneAfter, const std::string& where)
{
    auto expected = allSimplePaths(nodes, s, d, links, excluded);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto got = searchAll(nodes, s, d, links, excluded, {}, pruneAfter);
    ASSERT_EQ(got.size(), expected.size()) << where;
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i].first, expected[i].first) << where << " path " << i;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(got, expected) << where;
}

} // namespace

TEST(BruteForceTest, SameCostsAndPathsOnRandomGraphs)
{
    std::mt19937 rng(20240611);
    for (int round = 0; round < 400; ++round) {
        const int nodes = 2 + static_cast<int>(rng() % 7);
        const int linkCount = static_cast<int>(rng() % (nodes * 3 + 1));
        std::vector<TestLink> links;
        for (int i = 0; i < linkCount; ++i) {
            const int a = static_cast<int>(rng() % nodes);
            const int b = static_cast<int>(rng() % nodes);
            if (a != b)
                links.push_back({a, b, static_cast<double>(rng() % 6)});
        }
        const int s = static_cast<int>(rng() % nodes);
        const int d = static_cast<int>(rng() % nodes);
        std::vector<int> excluded;
        if (rng() % 3 == 0) {
            const int x = static_cast<int>(rng() % nodes);
            if (x != s)
                excluded.push_back(x);
        }
        for (std::size_t pruneAfter : {PathSearch::kNever, std::size_t(0)})
            expectAllPaths(nodes, s, d, links, excluded, pruneAfter,
                           "round " + std::to_string(round) + " prune " + std::to_string(pruneAfter));
    }
}

// Waypoints narrow the paths by the depth-first intervals; dropping dead
// ends must keep exactly the same sequence, ties included.
TEST(BruteForceTest, PruningKeepsTheSequenceWithWaypointsAndExclusions)
{
    std::mt19937 rng(77031);
    for (int round = 0; round < 400; ++round) {
        const int nodes = 3 + static_cast<int>(rng() % 8);
        const int linkCount = static_cast<int>(rng() % (nodes * 3 + 1));
        std::vector<TestLink> links;
        for (int i = 0; i < linkCount; ++i) {
            const int a = static_cast<int>(rng() % nodes);
            const int b = static_cast<int>(rng() % nodes);
            if (a == b)
                continue;
            const double w = static_cast<double>(rng() % 4);
            links.push_back({a, b, w});
            if (rng() % 2)
                links.push_back({b, a, w});
        }
        const int s = static_cast<int>(rng() % nodes);
        const int d = static_cast<int>(rng() % nodes);
        std::vector<int> excluded;
        std::vector<int> waypoints;
        if (rng() % 3 == 0)
            excluded.push_back(static_cast<int>(rng() % nodes));
        for (int k = static_cast<int>(rng() % 3); k > 0; --k)
            waypoints.push_back(static_cast<int>(rng() % nodes));
        const auto plain = searchAll(nodes, s, d, links, excluded, waypoints, PathSearch::kNever);
        const auto pruned = searchAll(nodes, s, d, links, excluded, waypoints, 0);
        ASSERT_EQ(pruned, plain) << "round " << round;
    }
}

namespace {

// A random tree with links both ways, or one way now and then; the
// endpoints anywhere in it.
std::vector<TestLink> randomTree(std::mt19937& rng, int nodes)
{
    std::vector<TestLink> links;
    for (int i = 1; i < nodes; ++i) {
        const int parent = static_cast<int>(rng() % i);
        const double w = static_cast<double>(1 + rng() % 5);
        if (rng() % 8 != 0)
            links.push_back({parent, i, w});
        if (rng() % 8 != 0)
            links.push_back({i, parent, w});
    }
    return links;
}

// Small blocks (cycles of 3 to 5 nodes, some with a chord) strung on cut
// points, with side trees hanging off: few paths, many dead ends.
std::vector<TestLink> blocksOnCutPoints(std::mt19937& rng, int blocks, int& nodes)
{
    std::vector<TestLink> links;
    auto both = [&](int a, int b) {
        const double w = static_cast<double>(1 + rng() % 3);
        links.push_back({a, b, w});
        links.push_back({b, a, w});
    };
    int cut = 0;
    nodes = 1;
    for (int k = 0; k < blocks; ++k) {
        const int size = 3 + static_cast<int>(rng() % 3);
        std::vector<int> ring = {cut};
        for (int i = 1; i < size; ++i)
            ring.push_back(nodes++);
        for (int i = 0; i < size; ++i)
            both(ring[i], ring[(i + 1) % size]);
        if (size > 3 && rng() % 2)
            both(ring[0], ring[2]);
        for (int t = static_cast<int>(rng() % 4); t > 0; --t)   // a side tree
            both(ring[rng() % size], nodes++);
        cut = ring[1 + rng() % (size - 1)];
    }
    return links;
}

} // namespace

TEST(BruteForceTest, TreesAndCutPointsGiveEveryPathAndPruneTheDeadEnds)
{
    std::mt19937 rng(90125);
    for (int round = 0; round < 120; ++round) {
        int nodes = 0;
        std::vector<TestLink> links;
        if (round % 2 == 0) {
            nodes = 20 + static_cast<int>(rng() % 200);
            links = randomTree(rng, nodes);
        } else {
            links = blocksOnCutPoints(rng, 2 + static_cast<int>(rng() % 5), nodes);
        }
        const int s = static_cast<int>(rng() % nodes);
        const int d = static_cast<int>(rng() % nodes);
        std::vector<int> excluded;
        if (rng() % 4 == 0) {
            const int x = static_cast<int>(rng() % nodes);
            if (x != s)
                excluded.push_back(x);
        }
        for (std::size_t pruneAfter : {PathSearch::kNever, std::size_t(0), std::size_t(64)})
            expectAllPaths(nodes, s, d, links, excluded, pruneAfter,
                           "round " + std::to_string(round) + " prune " + std::to_string(pruneAfter));
    }
}

// On a tree the one path is found at once; the side branches are then
// dropped, not walked.
TEST(BruteForceTest, TreeSideBranchesAreNotWalked)
{
    std::vector<TestLink> links;
    const int nodes = 4000;
    for (int i = 1; i < nodes; ++i) {
        links.push_back({(i - 1) / 3, i, 1});
        links.push_back({i, (i - 1) / 3, 1});
    }
    PathSearchStats stats;
    const auto paths = searchAll(nodes, 1, 2, links, {}, {}, 0, &stats);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].second, "1-0-2");
    EXPECT_EQ(stats.steps, 2);
    EXPECT_GT(stats.pruned, 0);
}

// A part of the graph that leads to the destination only back through a
// node the track passed earlier (not the node just left) is a dead end:
// dropping it keeps the equal-cost walk of a grid from using up the budget
// before the second path.
TEST(BruteForceTest, PartsReachableOnlyThroughAnEarlierNodeAreDropped)
{
    // s 0, a 1, b 2, d 3; a 20 x 20 grid from 4 entered from b, left to a.
    std::vector<TestLink> links = {{0, 1, 1}, {1, 3, 1}, {1, 2, 1}, {2, 3, 100}};
    const int side = 20;
    auto cell = [](int x, int y) { return 4 + y * side + x; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) {
                links.push_back({cell(x, y), cell(x + 1, y), 1});
                links.push_back({cell(x + 1, y), cell(x, y), 1});
            }
            if (y + 1 < side) {
                links.push_back({cell(x, y), cell(x, y + 1), 1});
                links.push_back({cell(x, y + 1), cell(x, y), 1});
            }
        }
    links.push_back({2, cell(0, 0), 1});
    links.push_back({cell(side - 1, side - 1), 1, 1});
    PathSearchStats stats;
    const auto paths = searchAll(4 + side * side, 0, 3, links, {}, {}, 0, &stats);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].second, "0-1-3");
    EXPECT_EQ(paths[1].second, "0-1-2-3");
    EXPECT_LT(stats.steps, 10);
}
