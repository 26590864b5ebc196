/*
 * Tests the path search from building the graph to the finished path elements, on a small
 * hand-made model that the cases extend or damage. Most tests follow one order: fill a PathModel,
 * construct a GraphPath on it, call initialize2 to build the graph, then call FindNext until it
 * returns false. Results are turned into text, either the dumped graph or paths as cost and node
 * names, and compared whole. The model is passed as a plain pointer, so the test keeps it alive
 * for as long as the search uses it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "LogCapture.h"
#include "netlattice/GraphPath.h"
#include "netlattice/PathModel.h"
#include "netlattice/bench/NetworkGenerators.h"

namespace {

// R1 and R2 point-to-point (100) and over the WAN cloud W (100 each way),
// LAN1 on R1 and LAN2 on R2 (5 each way), end hosts S on LAN1, D on LAN2.
// Nodes: R1 0, R2 1, LAN1 2, LAN2 3, W 4, S 5, D 6.
std::unique_ptr<PathModel> mixedModel()
{
    auto m = std::make_unique<PathModel>();
    m->addRouter("R1", 1);
    m->addRouter("R2", 2);
    m->addLan("LAN1", 7, 0xc0a80100u);
    m->addLan("LAN2", 7, 0xc0a80200u);
    m->addLan("W", 108, 0x0a090000u);
    // The weights expected in these tests fit 100000000 / bandwidth for a point-to-point link and
    // half of that on a LAN: 1000000 gives 100 here, 10000000 gives 5 on LAN1, and 500000 gives
    // 100 on W.
    m->addInterface(1, "s0", 1, 1000000, 0x0a000101u);
    m->addInterface(2, "s0", 2, 1000000, 0x0a000102u);
    m->connectPointToPoint(1, 2);
    m->addInterface(3, "e0", 1, 10000000, 0xc0a80101u);
    m->connectToLan(3, "LAN1");
    m->addInterface(4, "e0", 2, 10000000, 0xc0a80201u);
    m->connectToLan(4, "LAN2");
    m->addInterface(5, "w0", 1, 500000, 0x0a090001u);
    m->connectToLan(5, "W", 108);
    m->addInterface(6, "w0", 2, 500000, 0x0a090002u);
    m->connectToLan(6, "W", 108);
    m->addEndHost("S", {"LAN1"});
    m->addEndHost("D", {"LAN2"});
    return m;
}

// Returns the graph as the search writes it, or "no search" when initialize2 made none, so a test
// can compare it as one string.
std::string dump(const GraphPath& g)
{
    if (!g.Search())
        return "no search";
    // open_memstream allocates and grows this buffer; the caller has to free it.
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    g.Search()->Dump(f);
    // Buffer and size are dependable only after a flush or close, so the stream is closed before
    // the text is copied out.
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

// Joins the node names with ">". Each link adds its end node, and the first one its start node as
// well; an empty path gives an empty string.
std::string nodes(const GraphPath::Path& path)
{
    std::string out;
    for (const GraphPath::Link_Info* l : path) {
        if (out.empty())
            out = l->fromNode.name();
        out += ">" + l->toNode.name();
    }
    return out;
}

// Takes paths until the search ends or the limit is met, and writes the cost as a whole number:
// 112.0 becomes "112:S>LAN1>R1>R2>LAN2>D". Fractions would be cut off, so it suits models with
// whole weights.
std::vector<std::string> allPaths(GraphPath& g, int limit = 1000)
{
    std::vector<std::string> out;
    GraphPath::Path path;
    double cost = 0;
    while (limit-- > 0 && g.FindNext(path, cost))
        out.push_back(std::to_string(static_cast<long long>(cost)) + ":" + nodes(path));
    return out;
}

// Deletes the paths when the scope ends, also when a failed ASSERT leaves the test early. It
// refers to the vector rather than copying it, so it must be declared after the vector and is then
// destroyed before it.
struct Deleter {
    std::vector<SimPath*>& paths;
    ~Deleter()
    {
        for (SimPath* p : paths)
            delete p;
    }
};

} // namespace

TEST(GraphPathTest, BuildsNodesLinksAndWeights)
{
    auto m = mixedModel();
    GraphPath g("S", "D", {}, {}, nullptr, nullptr, m.get());
    g.initialize2();
    // The first line gives the destination, the source and the number of nodes, here D 6, S 5 and
    // seven nodes. The other lines are links as from, to and weight, grouped by the node they
    // leave.
    EXPECT_EQ(dump(g),
              "6,5,7\n"
              "0,4,1.000000e+02\n0,2,5.000000e+00\n0,1,1.000000e+02\n"
              "1,4,1.000000e+02\n1,3,5.000000e+00\n1,0,1.000000e+02\n"
              "2,0,5.000000e+00\n2,5,1.000000e+00\n"
              "3,1,5.000000e+00\n3,6,1.000000e+00\n"
              "4,1,1.000000e+02\n4,0,1.000000e+02\n"
              "5,2,1.000000e+00\n"
              "6,3,1.000000e+00\n");
    GraphPath::Path path;
    double cost = 0;
    ASSERT_TRUE(g.FindNext(path, cost));
    // The sum of the hops: 1 + 5 + 100 + 5 + 1.
    EXPECT_EQ(cost, 112.0);
    EXPECT_EQ(nodes(path), "S>LAN1>R1>R2>LAN2>D");
    // The third link, R1 to R2, is point-to-point, so it has a different interface at each end.
    const GraphPath::Link_Info* hop = *std::next(path.begin(), 2);
    EXPECT_EQ(hop->fromInterface, m->getInterface(1));
    EXPECT_EQ(hop->toInterface, m->getInterface(2));
    // The second link, LAN1 to R1. A LAN has no interface of its own, so both ends name the
    // interface of the router.
    const GraphPath::Link_Info* onLan = *std::next(path.begin(), 1);
    EXPECT_EQ(onLan->fromInterface, m->getInterface(3));
    EXPECT_EQ(onLan->toInterface, m->getInterface(3));
    // The link from an end host to its LAN involves no router, so there is no interface to name.
    EXPECT_EQ(path.front()->fromInterface, nullptr);
    EXPECT_EQ(path.front()->fromNode.kind, 3);
    ASSERT_TRUE(g.FindNext(path, cost));
    // The way over W costs 100 into the cloud and 100 out of it, in place of the single 100
    // between the routers.
    EXPECT_EQ(cost, 212.0);
    EXPECT_EQ(nodes(path), "S>LAN1>R1>W>R2>LAN2>D");
    // No third path exists without passing a node twice. The failed call also empties the path
    // left by the previous one.
    EXPECT_FALSE(g.FindNext(path, cost));
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(g.Finished());
}

TEST(GraphPathTest, Endpoints)
{
    // The search flag tells whether initialize2 makes a search at all. An unknown name, a device
    // added as a switch and a host without a LAN give none. The host "lost" names one real LAN and
    // one unknown; a search is made, but it finds no path.
    const struct {
        const char* source;
        const char* destination;
        bool search;
        std::vector<std::string> paths;
    } cases[] = {
        {"R1", "LAN2", true, {"105:R1>R2>LAN2", "205:R1>W>R2>LAN2"}},
        {"S", "R2", true, {"106:S>LAN1>R1>R2", "206:S>LAN1>R1>W>R2"}},
        {"nobody", "D", false, {}},
        {"S", "switch", false, {}},
        {"S", "lonely", false, {}},
        {"S", "lost", true, {}},
    };
    for (const auto& c : cases) {
        // A new model for each case, with the three odd endpoints added, so the cases cannot
        // affect one another.
        auto m = mixedModel();
        m->addDevice("switch", 2);
        m->addEndHost("lonely", {});
        m->addEndHost("lost", {"LAN1", "nowhere"});
        GraphPath g(c.source, c.destination, {}, {}, nullptr, nullptr, m.get());
        g.initialize2();
        EXPECT_EQ(g.Search() != nullptr, c.search) << c.source << " " << c.destination;
        EXPECT_EQ(allPaths(g), c.paths) << c.source << " " << c.destination;
        // Holds for the cases without a search too, so a caller looping until Finished does not
        // hang on a bad endpoint.
        EXPECT_TRUE(g.Finished());
    }
}

TEST(GraphPathTest, ExcludedDevicesAndWaypoints)
{
    // The names in listA are taken out of the graph: without W one path is left, and without R2 or
    // the destination none. A name in listB does not force paths through that node, as the direct
    // path is still found with W listed. Names that match nothing have no effect in either list.
    const struct {
        std::list<std::string> listA;
        std::list<std::string> listB;
        std::vector<std::string> paths;
    } cases[] = {
        {{"W"}, {}, {"112:S>LAN1>R1>R2>LAN2>D"}},
        {{"R2"}, {}, {}},
        {{"D"}, {}, {}},
        {{"nosuch"}, {"nosuch"}, {"112:S>LAN1>R1>R2>LAN2>D", "212:S>LAN1>R1>W>R2>LAN2>D"}},
        {{}, {"W"}, {"112:S>LAN1>R1>R2>LAN2>D", "212:S>LAN1>R1>W>R2>LAN2>D"}},
    };
    for (const auto& c : cases) {
        auto m = mixedModel();
        GraphPath g("S", "D", c.listA, c.listB, nullptr, nullptr, m.get());
        g.initialize2();
        EXPECT_EQ(allPaths(g), c.paths);
    }
}

TEST(GraphPathTest, SkipRules)
{
    auto m = mixedModel();
    m->addRouter("R3", 3);
    // Not in use, so neither this router nor the LAN below becomes a node, and the numbering
    // further down skips them.
    m->addRouter("idle", 4).inUse = false;
    m->addLan("idleLan", 7).inUse = false;
    // One-way: R1 -> R3, nothing back from R3's side.
    m->addInterface(7, "s1", 1, 1000000);
    m->addInterface(8, "s1", 3, 1000000);
    // Written on one interface only, instead of through connectPointToPoint, so the graph gets 0,2
    // but no 2,0.
    m->findInterface(7)->connections.push_back({true, 5, "", {7, 8}});
    // Both ends are the interface itself; a cleared connection; an unknown kind.
    m->addInterface(9, "s2", 3, 1000000);
    m->findInterface(9)->connections.push_back({true, 5, "", {9, 9}});
    m->findInterface(9)->connections.push_back({false, 5, "", {9, 7}});
    m->findInterface(9)->connections.push_back({true, 6, "LAN1", {9, -1}});
    // Bandwidth 0: links of infinite weight; negative: no links.
    m->addInterface(10, "e1", 3, 0);
    // Shows up in both directions as 2,4,inf and 4,2,inf: the link is kept, but its weight is
    // infinite.
    m->connectToLan(10, "LAN2");
    m->addInterface(11, "e2", 3, -5);
    m->connectToLan(11, "LAN1");
    // Interfaces of routers that are no node.
    m->addInterface(12, "e0", 4, 1000000);
    // Interface 12 sits on the idle router and interface 13 on the idle LAN, so each lacks one end
    // and adds no link.
    m->connectToLan(12, "LAN1");
    m->addInterface(13, "e3", 3, 1000000);
    m->connectToLan(13, "idleLan");
    GraphPath g("S", "D", {}, {}, nullptr, nullptr, m.get());
    g.initialize2();
    // Nodes: R1 0, R2 1, R3 2, LAN1 3, LAN2 4, W 5, S 6, D 7.
    EXPECT_EQ(dump(g),
              "7,6,8\n"
              "0,2,1.000000e+02\n0,5,1.000000e+02\n0,3,5.000000e+00\n0,1,1.000000e+02\n"
              "1,5,1.000000e+02\n1,4,5.000000e+00\n1,0,1.000000e+02\n"
              "2,4,inf\n"
              "3,0,5.000000e+00\n3,6,1.000000e+00\n"
              "4,2,inf\n4,1,5.000000e+00\n4,7,1.000000e+00\n"
              "5,1,1.000000e+02\n5,0,1.000000e+02\n"
              "6,3,1.000000e+00\n"
              "7,4,1.000000e+00\n");
    // The graph also holds a way from R1 over R3 to LAN2, but its last link weighs infinity, and
    // the search does not return it as a path.
    EXPECT_EQ(allPaths(g), (std::vector<std::string>{"112:S>LAN1>R1>R2>LAN2>D", "212:S>LAN1>R1>W>R2>LAN2>D"}));
}

TEST(GraphPathTest, LaterNodeTakesTheNameOver)
{
    auto m = mixedModel();
    m->addLan("R2", 7);   // a LAN named like the router
    GraphPath g("S", "R2", {"R2"}, {}, nullptr, nullptr, m.get());
    g.initialize2();
    // Nodes: R1 0, R2 1, LAN1 2, LAN2 3, W 4, LAN "R2" 5, S 6. R2's interfaces
    // find the LAN "R2", and the destination is the LAN, excluded.
    const std::string d = dump(g);
    // The destination is node 5, the LAN, although the router of the same name is still counted
    // among the seven nodes.
    EXPECT_EQ(d.substr(0, d.find('\n')), "5,6,7");
    // The link that belongs to the router's interface now leaves from the LAN to R1.
    EXPECT_NE(d.find("5,0,1.000000e+02\n"), std::string::npos);
    EXPECT_EQ(d.find("\n1,"), std::string::npos);   // the router keeps no links
    // The exclusion goes by name as well and hits the same LAN, so the destination itself is out
    // of reach.
    EXPECT_EQ(allPaths(g), std::vector<std::string>{});
    GraphPath h("S", "R2", {}, {}, nullptr, nullptr, m.get());
    h.initialize2();
    EXPECT_EQ(allPaths(h), (std::vector<std::string>{"106:S>LAN1>R1>R2", "206:S>LAN1>R1>W>R2"}));
}

namespace {

// A model with null entries and dangling references in its lists.
class GappyModel : public PathModel {
public:
    // The null comes first here, so the build has to get past it before it meets a real router.
    std::vector<const PathModelRouter*> getRouters() const override
    {
        auto v = PathModel::getRouters();
        v.insert(v.begin(), nullptr);
        return v;
    }
    std::vector<const PathModelLan*> getLans() const override
    {
        auto v = PathModel::getLans();
        v.push_back(nullptr);
        return v;
    }
    std::vector<const PathModelInterface*> getInterfaceList() const override
    {
        auto v = PathModel::getInterfaceList();
        v.push_back(nullptr);
        return v;
    }
    // Adds a null to the connections of each interface asked about, after the real ones.
    void getConnections(const PathModelInterface& itf,
                        std::vector<const PathModelConnection*>& out) const override
    {
        PathModel::getConnections(itf, out);
        out.push_back(nullptr);
    }
};

} // namespace

// Fixes the exact log text and its order, from building the graph to the first path found. The
// strings are compared letter by letter, odd spelling included, so a change in the logged text has
// to be made here too.
TEST(GraphPathTest, TraceLines)
{
    GappyModel m;
    m.addRouter("R1", 1);
    m.addRouter("R2", 2);
    m.addLan("LAN1", 7);
    m.addInterface(1, "s0", 1, 1000000);
    m.addInterface(2, "s0", 2, 1000000);
    m.connectPointToPoint(1, 2);
    m.addInterface(3, "e0", 1, 10000000);
    m.connectToLan(3, "LAN1");
    // Router 99 does not exist, so this interface yields a single "tempRouter" line and its
    // connections are not looked at.
    m.addInterface(4, "x0", 99, 1000000);             // no such router
    m.addInterface(5, "s9", 2, 1000000);
    // This interface has a real router, but the other end belongs to none. The search logs the
    // weight line for s9 and then "tempToRouter"; interface 6 itself later gives "tempRouter".
    m.addInterface(6, "s9", 98, 1000000);            // far side of no router
    m.connectPointToPoint(5, 6);
    {
        // Lives in a block of its own, so this capture ends before the quiet one starts.
        LogCapture log;
        GraphPath g("R1", "R2", {}, {}, nullptr, nullptr, &m);
        g.initialize2();
        GraphPath::Path path;
        double cost = 0;
        ASSERT_TRUE(g.FindNext(path, cost));
        // The nulls of the model can be followed here: one line for the router list, one for the
        // LANs, one "Decive" line after each of the four interfaces that have a router, and one
        // for the interface list.
        const std::vector<std::string> expected = {
            "Error! Router Pointer lost.",
            "Error! Lan Pointer lost.",
            "Compute Link Weight of interface s0 on R1",
            "    Weight 100 Link to s0 on R2",
            "Error! Decive Pointer lost.",
            "Compute Link Weight of interface s0 on R2",
            "    Weight 100 Link to s0 on R1",
            "Error! Decive Pointer lost.",
            "Compute Link Weight of interface e0 on R1",
            "    Weight 5 bandwidth 10000000 Link on LAN1",
            "Error! Decive Pointer lost.",
            "Error! tempRouter Pointer lost.",
            "Compute Link Weight of interface s9 on R2",
            "Error! tempToRouter Pointer lost.",
            "Error! Decive Pointer lost.",
            "Error! tempRouter Pointer lost.",
            "Error! Interface Pointer lost.",
            "cnt:3 Cut Point Number:0",
            "FeasiblePath : 2 Current Track: 0",
            "FindPath:: fpath.first->Move(fpath.second) return a path",
            "FindPath:: path.push_front(node->edge->info)",
            "FindNext:Find a new path in temp path.",
            "FindNext:Push a link in temp path to path.",
        };
        EXPECT_EQ(log.lines(), expected);
    }
    // Without debug enabled nothing is written.
    LogCapture quiet(log4cpp::Priority::WARN);
    GraphPath g("R1", "R2", {}, {}, nullptr, nullptr, &m);
    g.initialize2();
    GraphPath::Path path;
    double cost = 0;
    EXPECT_TRUE(g.FindNext(path, cost));
    // The model still has its gaps, so the "Error!" lines are evidently logged below WARN as well.
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(GraphPathTest, FindNextCallbackCancelAndState)
{
    auto m = mixedModel();
    // Filled by the callback through the user pointer, which GraphPath hands back unchanged.
    struct Seen {
        int calls = 0;
        double cost = 0;
        std::string path;
    } seen;
    auto callback = [](std::list<GraphPath::Link_Info*>& path, double cost, void* user) {
        auto* s = static_cast<Seen*>(user);
        ++s->calls;
        s->cost = cost;
        s->path = nodes(path);
    };
    GraphPath g("S", "D", {}, {}, callback, &seen, m.get());
    GraphPath::Path path;
    double cost = 0;
    // Without initialize2 there is nothing to search: the call fails at once, the object counts as
    // finished, and the outcome stays NotRun.
    EXPECT_FALSE(g.FindNext(path, cost));
    EXPECT_TRUE(g.Finished());
    EXPECT_EQ(g.LastOutcome(), PathSearchOutcome::NotRun);
    g.Initialize();
    g.Start();
    g.initialize2();
    EXPECT_FALSE(g.Finished());
    g.Cancel();   // before the call: no effect
    ASSERT_TRUE(g.FindNext(path, cost));
    // The callback runs once for the path found, with the same cost and nodes that FindNext
    // returns.
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.cost, 112.0);
    EXPECT_EQ(seen.path, "S>LAN1>R1>R2>LAN2>D");
    EXPECT_EQ(g.LastOutcome(), PathSearchOutcome::Found);

    // A copy builds a graph of its own.
    GraphPath copy(g);
    // The copy takes over the endpoints but not the graph, so it needs its own initialize2 and
    // then starts again from the cheapest path.
    EXPECT_EQ(copy.Search(), nullptr);
    copy.initialize2();
    ASSERT_TRUE(copy.FindNext(path, cost));
    EXPECT_EQ(cost, 112.0);
    // Callback and user pointer were copied too, so the copy reports to the same record.
    EXPECT_EQ(seen.calls, 2);
}

TEST(GraphPathTest, CancelDuringFindNext)
{
    auto m = mixedModel();
    GraphPath g("S", "D", {}, {}, nullptr, nullptr, m.get());
    g.initialize2();
    LogCapture log;
    // The hook runs for each captured line. "FeasiblePath" is logged while FindNext is at work, so
    // the cancel arrives in the middle of the call without a second thread; rfind at position 0
    // tests for the start of the line.
    log.hook = [&](const std::string& line) {
        if (line.rfind("FeasiblePath", 0) == 0)
            g.Cancel();
    };
    GraphPath::Path path;
    double cost = 0;
    EXPECT_FALSE(g.FindNext(path, cost));
    EXPECT_EQ(g.LastOutcome(), PathSearchOutcome::Cancelled);
    // Cancelled is not finished: the search may go on.
    EXPECT_FALSE(g.Finished());
    // Without this the next call would be cancelled in the same way.
    log.hook = nullptr;
    // The interrupted search lost nothing, as it still returns the cheapest path first.
    EXPECT_TRUE(g.FindNext(path, cost));
    EXPECT_EQ(cost, 112.0);
}

TEST(GraphPathTest, ModelInstanceIsUsedWhenNoneIsGiven)
{
    // Neither a model argument nor a global instance is given at this point, so no search can be
    // made.
    GraphPath none("S", "D", {}, {}, nullptr, nullptr);
    none.initialize2();
    EXPECT_EQ(none.Search(), nullptr);
    auto m = mixedModel();
    IPathModel::setInstance(m.get());
    GraphPath g("S", "D", {}, {}, nullptr, nullptr);
    g.initialize2();
    std::vector<SimPath*> out;
    Deleter cleanup{out};
    GraphPath::CalcGraphPaths2("S", "D", out, -1, {}, {});
    // Cleared before the checks and before m goes away, so later tests do not find a pointer to a
    // deleted model.
    IPathModel::setInstance(nullptr);
    EXPECT_NE(g.Search(), nullptr);
    EXPECT_EQ(out.size(), 2u);
}

TEST(GraphPathTest, CalcGraphPaths2Elements)
{
    auto m = mixedModel();
    std::vector<SimPath*> out;
    Deleter cleanup{out};
    PathSearchOutcome outcome = PathSearchOutcome::NotRun;
    GraphPath::CalcGraphPaths2("S", "D", out, -1, {}, {}, &outcome, m.get());
    // With no limit the search runs until nothing is left, so the outcome is NoPath although two
    // paths were collected.
    EXPECT_EQ(outcome, PathSearchOutcome::NoPath);
    ASSERT_EQ(out.size(), 2u);
    // Writes each element as name/type/interface/address and leaves a part empty when it is not
    // set.
    auto text = [](const SimPath& p) {
        std::string s;
        for (const PathElement& e : p.elements())
            s += e.name + "/" + std::to_string(e.type) + "/" + e.interfaceName + "/" + e.address + " ";
        return s;
    };
    // A router appears twice when the path enters and leaves it by different interfaces, once for
    // each; LANs and hosts appear once.
    EXPECT_EQ(text(*out[0]),
              "S/3// LAN1/7//192.168.1.0 R1/2/e0/192.168.1.1 R1/2/s0/10.0.1.1 R2/2/s0/10.0.1.2 "
              "R2/2/e0/192.168.2.1 LAN2/7//192.168.2.0 D/3// ");
    EXPECT_EQ(text(*out[1]),
              "S/3// LAN1/7//192.168.1.0 R1/2/e0/192.168.1.1 R1/2/w0/10.9.0.1 W/108//10.9.0.0 "
              "R2/2/w0/10.9.0.2 R2/2/e0/192.168.2.1 LAN2/7//192.168.2.0 D/3// ");
    EXPECT_TRUE(out[0]->isPathComplete());
    EXPECT_EQ(out[0]->getType(), 3);
    EXPECT_TRUE(out[0]->isForward());
    // S has no address of its own, so the address of its LAN stands for it; the same goes for D.
    // The description is the two put together without a separator.
    EXPECT_EQ(out[0]->getSrcIp(), "192.168.1.0");
    EXPECT_EQ(out[0]->getDestIp(), "192.168.2.0");
    EXPECT_EQ(out[0]->getDescription(), "192.168.1.0192.168.2.0");

    // The near interface's suppress value leaves the far router bare.
    m->findInterface(1)->suppress = 1;
    std::vector<SimPath*> two;
    Deleter cleanupTwo{two};
    GraphPath::CalcGraphPaths2("R1", "R2", two, 1, {}, {}, nullptr, m.get());
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(text(*two[0]), "R1/2/s0/10.0.1.1 R2/2// ");
}

TEST(GraphPathTest, CalcGraphPaths2Limits)
{
    auto m = mixedModel();
    m->addInterface(20, "s5", 1, 500000);
    m->addInterface(21, "s5", 2, 500000);
    m->connectPointToPoint(20, 21);   // a third path, 200 between the routers
    // A limit of 0 gives no paths and -1 gives all of them. The ways over s5 and w0 both cost 212,
    // so the cases also pin down which of the two comes first.
    const struct {
        int maxPaths;
        std::vector<std::string> descriptions;
    } cases[] = {
        {0, {}},
        {2, {"s0", "s5"}},
        {-1, {"s0", "s5", "w0"}},
    };
    for (const auto& c : cases) {
        std::vector<SimPath*> out;
        // A leftover entry shows that the call clears the vector even when it adds nothing, as
        // with the limit 0.
        out.push_back(nullptr);   // emptied first
        Deleter cleanup{out};
        GraphPath::CalcGraphPaths2("S", "D", out, c.maxPaths, {}, {}, nullptr, m.get());
        // Element 3 follows S, LAN1 and R1's way in, so its interface name tells the three paths
        // apart.
        std::vector<std::string> got;
        for (const SimPath* p : out)
            got.push_back(p->elements().at(3).interfaceName);   // R1's way out
        EXPECT_EQ(got, c.descriptions) << c.maxPaths;
    }
    std::vector<SimPath*> nothing;
    GraphPath::CalcGraphPaths("S", "D", nothing, 5, {}, {});
    EXPECT_TRUE(nothing.empty());
}

TEST(GraphPathTest, OrdinaryMeshesGiveTheirPaths)
{
    // The expected number of paths is counted up to ten. A first cost of 0 or less means that it
    // is not checked, as for the campus.
    struct Case {
        GeneratedNetwork net;
        int paths;
        long long firstCost;
    };
    // The grid needs 9 steps across and 9 down, hence 18. A ring has just two ways round, and the
    // cost of 5000 shows its endpoints lying opposite each other.
    Case cases[] = {
        {netgen::grid(10, 10), 10, 18},
        {netgen::ladder(200), 10, 200},
        {netgen::ring(10000), 2, 5000},
        {netgen::campus(8, 6), 10, -1},
    };
    for (Case& c : cases) {
        GraphPath g(c.net.source, c.net.destination, {}, {}, nullptr, nullptr, c.net.model.get());
        g.initialize2();
        GraphPath::Path path;
        double cost = 0;
        double previous = 0;
        int found = 0;
        while (found < 10 && g.FindNext(path, cost)) {
            if (found == 0 && c.firstCost > 0) {
                EXPECT_EQ(cost, c.firstCost * 1.0) << c.net.name;
            }
            // Paths have to come in order of cost; equal costs are allowed.
            EXPECT_GE(cost, previous) << c.net.name;
            previous = cost;
            ++found;
        }
        EXPECT_EQ(found, c.paths) << c.net.name;
        EXPECT_NE(g.LastOutcome(), PathSearchOutcome::BudgetExhausted) << c.net.name;
    }
}

// The graph of a search is kept for the next search between the same
// endpoints while the model is unchanged; a change builds it anew.
TEST(GraphPathTest, KeptGraphIsReusedUntilTheModelChanges)
{
    auto m = mixedModel();
    // Makes a new GraphPath on each call, so whatever is reused must be kept outside the object.
    // The relaxations count shows whether distances were computed again, with -1 for no search.
    auto search = [&m](long long* relaxations) {
        GraphPath g("S", "D", {}, {}, nullptr, nullptr, m.get());
        g.initialize2();
        const std::vector<std::string> paths = allPaths(g);
        *relaxations = g.Search() ? g.Search()->Stats().relaxations : -1;
        return paths;
    };
    long long first = 0, second = 0, third = 0;
    const auto built = search(&first);
    const auto kept = search(&second);
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(kept, built);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, 0);   // no distance pass: the kept graph had it

    // The point-to-point link gets faster than the WAN: the first path changes.
    m->findInterface(1)->bandwidth = 100000000;
    // Both ends are changed, so the link is faster in either direction.
    m->findInterface(2)->bandwidth = 100000000;
    const auto rebuilt = search(&third);
    EXPECT_GT(third, 0);
    ASSERT_FALSE(rebuilt.empty());
    // The text begins with the cost, so a cheaper first path differs even if it visits the same
    // nodes.
    EXPECT_NE(rebuilt.front(), built.front());

    // Another pair of endpoints gets its own graph.
    GraphPath other("D", "S", {}, {}, nullptr, nullptr, m.get());
    // Swapping the endpoints is enough to count as another pair.
    other.initialize2();
    EXPECT_FALSE(allPaths(other).empty());
}
