/*
 * Runs the path search over small hand-built graphs and checks path order, costs, the way a search
 * ends and what it logs. A typical test builds a fixture, calls FirstTrack once, then pulls paths
 * until an empty string comes back and reads LastOutcome to learn why. Log captures are created
 * before the search starts so that its first lines are caught too. The later tests force long
 * searches to check the step budget and the cancel flag, which both act within a single FindPath
 * call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "LogCapture.h"
#include "SearchFixture.h"

namespace {

// s=0, a=1, b=2, d=3; added s->a, a->d, s->b, b->d.
SearchFixture diamond()
{
    // Two separate routes with different costs, 1 + 1 = 2 through a and 1 + 2 = 3 through b, so
    // cost alone settles their order.
    return SearchFixture(4, 0, 3, {{0, 1, 1}, {1, 3, 1}, {0, 2, 1}, {2, 3, 2}});
}

std::string dump(const PathSearch& search)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    search.Dump(f);
    // open_memstream settles buffer and size only on a flush or close, so the stream is closed
    // before they are read. The buffer then belongs to the caller and must be freed.
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

} // namespace

TEST(PathSearchTest, DiamondCheapestFirstThenNone)
{
    // INFO keeps the debug traces out, which lets the whole captured vector be compared with a
    // single line.
    LogCapture log(log4cpp::Priority::INFO);
    SearchFixture f = diamond();
    f.search().FirstTrack();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"cnt:4 Cut Point Number:2"});
    double cost = 0;
    EXPECT_EQ(f.next(&cost), "0-1-3");
    EXPECT_EQ(cost, 2.0);
    EXPECT_EQ(f.next(&cost), "0-2-3");
    EXPECT_EQ(cost, 3.0);
    EXPECT_EQ(f.next(), "");
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::NoPath);
    EXPECT_TRUE(f.search().Empty());
    // Asking again after the end must still give nothing rather than restart the search.
    EXPECT_EQ(f.next(), "");
}

TEST(PathSearchTest, DumpListsLinksNewestFirst)
{
    SearchFixture f = diamond();
    f.search().AddLink(1, 2, -1.0, nullptr);   // dropped
    // The header is destination 3, source 0, then 4 nodes. Link 0 to 2 was added after 0 to 1 and
    // so prints first, while the negative link 1 to 2 leaves no line.
    EXPECT_EQ(dump(f.search()),
              "3,0,4\n"
              "0,2,1.000000e+00\n"
              "0,1,1.000000e+00\n"
              "1,3,1.000000e+00\n"
              "2,3,2.000000e+00\n");
}

TEST(PathSearchTest, EqualCostsComeLastAddedFirst)
{
    // Both routes cost 1 + 1 = 2, so only the order of adding can separate them: the one through 2
    // was added last and comes out first.
    SearchFixture f(4, 0, 3, {{0, 1, 1}, {1, 3, 1}, {0, 2, 1}, {2, 3, 1}});
    f.search().FirstTrack();
    EXPECT_EQ(f.all(), (std::vector<std::string>{"2:0-2-3", "2:0-1-3"}));
}

TEST(PathSearchTest, Constraints)
{
    const std::vector<TestLink> diamondLinks = {{0, 1, 1}, {1, 3, 1}, {0, 2, 1}, {2, 3, 2}};
    // s=0, W=1, d=2: s->W, W->d, then s->d; d has no way back.
    const std::vector<TestLink> closed = {{0, 1, 1}, {1, 2, 1}, {0, 2, 1}};
    std::vector<TestLink> open = closed;
    // The link back makes all three nodes reach one another. Waypoint 1 then no longer removes the
    // direct path 0-2, so a waypoint does not guarantee that each returned path passes through it.
    open.push_back({2, 0, 1});
    const struct {
        const char* name;
        int nodes, source, destination;
        std::vector<TestLink> links;
        // listA holds nodes to leave out and listB waypoints. Entries that match no node are
        // ignored, so -1, 9 and 7 on four nodes give the same two paths as the plain diamond.
        std::vector<int> listA, listB;
        std::vector<std::string> paths;
    } cases[] = {
        {"excluded a", 4, 0, 3, diamondLinks, {1}, {}, {"3:0-2-3"}},
        {"excluded destination", 4, 0, 3, diamondLinks, {3}, {}, {}},
        {"source is destination", 4, 0, 0, diamondLinks, {}, {}, {}},
        {"unreachable", 5, 0, 4, diamondLinks, {}, {}, {}},
        {"source without links", 4, 3, 0, diamondLinks, {}, {}, {}},
        {"no waypoint", 3, 0, 2, closed, {}, {}, {"1:0-2", "2:0-1-2"}},
        {"waypoint narrows a closed part", 3, 0, 2, closed, {}, {1}, {"2:0-1-2"}},
        {"waypoint and a way back", 3, 0, 2, open, {}, {1}, {"1:0-2", "2:0-1-2"}},
        {"unknown names dropped", 4, 0, 3, diamondLinks, {-1, 9}, {7}, {"2:0-1-3", "3:0-2-3"}},
    };
    for (const auto& c : cases) {
        SearchFixture f(c.nodes, c.source, c.destination, c.links, c.listA, c.listB);
        f.search().FirstTrack();
        EXPECT_EQ(f.all(), c.paths) << c.name;
        EXPECT_TRUE(f.search().Empty()) << c.name;
    }
}

TEST(PathSearchTest, SourceWithoutLinksWritesNoCutPointLine)
{
    LogCapture log(log4cpp::Priority::INFO);
    // Node 3 has an incoming link but none going out, so the search has nothing to start from.
    SearchFixture f(4, 3, 0, {{0, 1, 1}, {1, 3, 1}});
    f.search().FirstTrack();
    EXPECT_TRUE(log.lines().empty());
}

TEST(PathSearchTest, CreateRefusesEndpointsOutsideTheGraph)
{
    // Valid endpoints run from 0 to nodes - 1: with 3 nodes, 3 and -1 are refused and 2 is
    // accepted. A graph with no nodes has no valid endpoint.
    EXPECT_EQ(PathSearch::Create(0, 0, 0, {}, {}), nullptr);
    EXPECT_EQ(PathSearch::Create(3, 0, 3, {}, {}), nullptr);
    EXPECT_EQ(PathSearch::Create(3, -1, 1, {}, {}), nullptr);
    EXPECT_NE(PathSearch::Create(3, 0, 2, {}, {}), nullptr);
}

TEST(PathSearchTest, InfiniteWeightIsNeverUsed)
{
    // Floating-point division by zero gives infinity here. The direct link has fewer hops, yet
    // only the detour of 5 + 5 = 10 may be returned.
    const double inf = 1e8 / 0.0;
    SearchFixture f(3, 0, 2, {{0, 2, inf}, {0, 1, 5}, {1, 2, 5}});
    f.search().FirstTrack();
    EXPECT_EQ(f.all(), std::vector<std::string>{"10:0-1-2"});
}

namespace {

// A search whose distances cannot see the excluded node m: every node of
// the w x w mesh looks 2 away from d, but only the costly direct link
// reaches it. s=0, m=1, d=2, the mesh from 3.
SearchFixture trap(int w)
{
    std::vector<TestLink> links = {{0, 1, 1}, {1, 2, 1}, {0, 2, 1000}};
    // Numbers the mesh row by row after the three fixed nodes: with w = 6, cell (5, 5) is 3 + 30 +
    // 5 = 38.
    auto id = [w](int x, int y) { return 3 + y * w + x; };
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            // One step to m and one on to d make the misleading distance of 2; m is excluded in
            // the returned fixture, so this way is never open.
            links.push_back({id(x, y), 1, 1});
            if (x + 1 < w) {
                // Links in both directions allow a huge number of loop-free tracks. With w = 6
                // such a track costs at most 1 + 35 = 36, far below 1000, so the mesh is tried
                // before the direct link.
                links.push_back({id(x, y), id(x + 1, y), 1});
                links.push_back({id(x + 1, y), id(x, y), 1});
            }
            if (y + 1 < w) {
                links.push_back({id(x, y), id(x, y + 1), 1});
                links.push_back({id(x, y + 1), id(x, y), 1});
            }
        }
    links.push_back({0, 3, 1});
    links.push_back({3, 0, 1});
    return SearchFixture(3 + w * w, 0, 2, links, {1});
}

} // namespace

TEST(PathSearchTest, BudgetEndIsReportedApartFromNoPath)
{
    LogCapture log(log4cpp::Priority::WARN);
    SearchFixture f = trap(6);
    f.search().FirstTrack();
    // These 39 nodes get the constant budget, whereas the chain of 12,001 nodes further down gets
    // its node count.
    EXPECT_EQ(f.search().StepBudget(), PathSearch::kStepBudget);
    EXPECT_EQ(f.next(), "");
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::BudgetExhausted);
    EXPECT_GT(f.search().Stats().steps, PathSearch::kStepBudget);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("step budget"), std::string::npos);
    // The set is released: later calls find nothing and say so plainly.
    EXPECT_TRUE(f.search().Empty());
    EXPECT_EQ(f.next(), "");
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::NoPath);
}

TEST(PathSearchTest, BudgetEndWritesTheCircleTrace)
{
    // The default DEBUG priority is needed, as the test looks for trace lines that a higher
    // threshold would drop.
    LogCapture log;
    SearchFixture f = trap(6);
    f.search().FirstTrack();
    EXPECT_EQ(f.next(), "");
    EXPECT_TRUE(log.contains("FindPath:: Cancel because of circle error."));
    EXPECT_TRUE(log.contains("FeasiblePath : 2 Current Track: 0"));
}

TEST(PathSearchTest, BudgetBelongsToOneCall)
{
    // Two paths of 4,000 steps each: 8,000 steps on one object.
    const int n = 8000;
    // Builds a ring with links both ways. Nodes 0 and 4000 lie opposite each other, so either way
    // round costs 4000.
    std::vector<TestLink> links;
    for (int i = 0; i < n; ++i)
        links.push_back({i, (i + 1) % n, 1});
    for (int i = 0; i < n; ++i)
        links.push_back({(i + 1) % n, i, 1});
    SearchFixture f(n, 0, n / 2, links);
    f.search().FirstTrack();
    double cost = 0;
    EXPECT_FALSE(f.next(&cost).empty());
    EXPECT_EQ(cost, n / 2);
    EXPECT_FALSE(f.next(&cost).empty());
    EXPECT_EQ(cost, n / 2);
    EXPECT_EQ(f.next(), "");
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::NoPath);
    // The statistics add up over calls, 4000 + 4000 = 8000, unlike the budget; the last call,
    // which finds nothing, adds no step.
    EXPECT_EQ(f.search().Stats().steps, n);
}

TEST(PathSearchTest, PathLongerThanTheLeastBudget)
{
    // A chain of 12,000 hops: the budget grows with the graph.
    const int n = 12001;
    std::vector<TestLink> links;
    for (int i = 0; i + 1 < n; ++i)
        links.push_back({i, i + 1, 1});
    SearchFixture f(n, 0, n - 1, links);
    f.search().FirstTrack();
    EXPECT_EQ(f.search().StepBudget(), n);
    double cost = 0;
    EXPECT_FALSE(f.next(&cost).empty());
    EXPECT_EQ(cost, n - 1);
}

TEST(PathSearchTest, CancelWhileRunningStopsAfterOneMove)
{
    LogCapture log;
    SearchFixture f = diamond();
    f.search().FirstTrack();
    std::atomic<char> cancel{1};   // set before the call: cleared on entry
    int feasible = 0;
    // Raises the flag from inside FindPath, because a value set earlier is cleared on entry. The
    // hook runs on the searching thread at the first feasible track, so the search stops after
    // exactly one step on each run.
    log.hook = [&](const std::string& line) {
        if (line.rfind("FeasiblePath : ", 0) == 0) {
            ++feasible;
            cancel.store(1);
        }
    };
    std::list<GraphLinkInfo*> path;
    double cost = 0;
    EXPECT_FALSE(f.search().FindPath(path, cost, &cancel));
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::Cancelled);
    EXPECT_EQ(feasible, 1);
    EXPECT_EQ(f.search().Stats().steps, 1);
    // A cancel keeps the open tracks, whereas running out of budget releases them; this is what
    // makes resuming possible.
    EXPECT_FALSE(f.search().Empty());
    // The search goes on from where it stopped.
    log.hook = nullptr;
    // Raised once more to show that entry clears it: with the hook gone nothing sets it again, and
    // the search finishes.
    cancel.store(1);
    ASSERT_TRUE(f.search().FindPath(path, cost, &cancel));
    EXPECT_EQ(f.text(path), "0-1-3");
    EXPECT_EQ(cost, 2.0);
}

TEST(PathSearchTest, CancelFromAnotherThread)
{
    SearchFixture f = trap(7);
    f.search().SetStepBudget(2000000000);   // only the cancel ends it
    f.search().FirstTrack();
    std::atomic<char> cancel{0};
    std::atomic<bool> done{false};
    std::thread other([&] {
        // Keeps raising the flag every 5 ms, since a single store made before FindPath starts
        // would be wiped on entry and the search would run on.
        while (!done.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel.store(1, std::memory_order_relaxed);
        }
    });
    std::list<GraphLinkInfo*> path;
    double cost = 0;
    const bool found = f.search().FindPath(path, cost, &cancel);
    // Must come before the join, or the other thread would loop forever and the join would never
    // return.
    done.store(true);
    other.join();
    EXPECT_FALSE(found);
    EXPECT_EQ(f.search().LastOutcome(), PathSearchOutcome::Cancelled);
}
