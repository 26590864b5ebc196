/*
 * Path results between devices are compared here in three forms: point-to-point paths, connections
 * among subnets, and route propagations. The first tests check the building of rows, hop lists and
 * application names directly. The PathTest ones hand entities with "base" and "cur" results to the
 * shared element, run comparer 4, 5 or 6, and read the resulting table. A third result, the last
 * reference, takes part when the element's pathOption is set.
 */
#include "RouteFixture.h"

#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/CResultRow_RoutingPropagationResult.h"
#include "resultdiff/PathOperations.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A path R1 -> R2 -> next, leaving R2 by iface.
RoutingPath path(const char* next, bool completed = true, const char* iface = "Gi0/1")
{
    // The hops at R1 and R2 are fixed in number, so two such paths differ only in the last device,
    // the completed flag or the interface. The last device has no hop of its own.
    RoutingPath p;
    p.setSrcIp("10.1.0.1");
    p.setDestIp("10.9.0.1");
    p.setCompleted(completed);
    p.setStartDevice("R1");
    p.addHop({"R1", "10.0.0.2", "R2", "Gi0/0"});
    p.addHop({"R2", "10.0.1.2", next, iface});
    return p;
}

std::vector<std::string> column(IAnalysisResultBase* table, int c)
{
    std::vector<std::string> out;
    for (int r = 0; r < table->GetRowCount(); ++r)
        out.push_back(*table->GetCell(r, c));
    return out;
}

class PathTest : public RouteFixture {
protected:
    // Init precedes each run, so a test may change the element and call this again.
    void RunType(int type)
    {
        Init(&stop);
        CreateComparer(type, &process)->Run();
    }
};

} // namespace

TEST(PathRows, CellLayoutsByEntityAndReference)
{
    // The current and baseline paths differ only in completion, which shows as "Completed" and
    // "Failed" but still counts as "No" change, since their hops agree. The reference leads to R4
    // instead of R3, and that makes a change.
    const RoutingPath cur = path("R3"), base = path("R3", false), ref = path("R4");
    P2pDime entity;
    struct Case {
        const DimeEntity* entity;
        const RoutingPath* reference;
        // All rows have nine cells. With an entity the second cell holds the addresses; without
        // one the later cells move left and a blank fills the end.
        std::vector<std::string> cells;
    } cases[] = {
        {&entity, nullptr, {"n", "10.1.0.1-->10.9.0.1", "Completed", "Failed", "", "No", "", "", "apps"}},
        {&entity, &ref, {"n", "10.1.0.1-->10.9.0.1", "Completed", "Failed", "Completed", "No", "Yes", "", "apps"}},
        {nullptr, nullptr, {"n", "Completed", "Failed", "", "No", "", "", "apps", ""}},
        {nullptr, &ref, {"n", "Completed", "Failed", "Completed", "No", "Yes", "", "apps", ""}},
    };
    for (const Case& c : cases) {
        bool changed = false;
        auto row = BuildPathRow(cur, base, c.reference, c.reference != nullptr, "n", "apps", &changed, c.entity);
        EXPECT_EQ(row->cells, c.cells);
        EXPECT_EQ(changed, c.reference != nullptr);
        EXPECT_EQ(row->GetRowKind(), 2);
        EXPECT_EQ(*static_cast<RoutingPath*>(row->GetObject(1)), base);
        EXPECT_EQ(row->GetObject(3), nullptr);
    }
}

TEST(PathRows, HopListOrderAndDifferences)
{
    RoutingPath start = path("R3");
    start.addHop({"R3", "10.0.2.2", "R0", "Gi0/2"});
    RoutingPath base = start;
    // R2's hop has to be erased first so that the baseline leads from R2 to R5 only, not to both
    // R3 and R5.
    base.getHops().erase("R2");
    base.addHop({"R2", "10.0.1.9", "R5", "Gi0/1"});
    base.addHop({"Ra", "10.0.3.2", "R1", "e0"});
    CAnalysisResult detail;
    const auto [baseChanges, refChanges] = CompareHopLists(start.getHops(), base.getHops(), nullptr, false, &detail,
                                                           &start);
    EXPECT_EQ(detail.columns, (std::vector<std::string>{"Name", "Current", "Baseline"}));
    // From the start device along the current hops, then the rest by name.
    EXPECT_THAT(column(&detail, 0), ElementsAre("R1", "R2", "R3", "R0", "Ra"));
    // A cell gives the interface and the next device, followed by a blank. The next address is not
    // shown, although it differs here too.
    EXPECT_THAT(*detail.GetRowCells(1), ElementsAre("R2", "Gi0/1--->R3 ", "Gi0/1--->R5 "));
    EXPECT_EQ(baseChanges, 2);   // R2 and Ra
    EXPECT_EQ(refChanges, 0);

    CAnalysisResult byName;
    // Without a starting path the rows are simply in name order. R0 is missing now because it is
    // only the end of a hop and has none of its own; the walk above listed it on arriving there.
    // The reference adds the fourth column.
    CompareHopLists(start.getHops(), start.getHops(), &base.getHops(), true, &byName, nullptr);
    EXPECT_THAT(column(&byName, 0), ElementsAre("R1", "R2", "R3", "Ra"));
    EXPECT_EQ(byName.GetColumnCount(), 4);
}

TEST_F(PathTest, PointToPointRowsByDirection)
{
    docbase::Node app(1);
    app.SetName("A");
    P2pDime forward, backward, unchanged;
    // The first path is the forward one and the second its reverse, so F gives two rows.
    forward.SetName("F");
    backward.SetName("B");
    backward.setPathDirection(2);
    unchanged.SetName("U");
    forward.SetResult("base", {path("R3"), path("R3")});
    forward.SetResult("cur", {path("R3"), path("R4")});   // only the reverse path changed
    backward.SetResult("base", {path("R3"), path("R3")});
    backward.SetResult("cur", {path("R4")});              // one path: one row
    // U has an empty baseline and no current result, so it must give no row.
    unchanged.SetResult("base", {});
    CKelApplicationContainer a;
    a.application = &app;
    a.p2pPaths = {&backward};
    element.applications = {a};
    element.p2pPaths = {&forward, &unchanged};
    RunType(4);
    std::vector<std::string> names = column(Table(4), 0);
    // Sorting keeps the test independent of the order in which the comparer visits applications
    // and loose paths.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("B---Backward", "F---Backward", "F---Forward"));
    EXPECT_EQ(Table(4)->GetChangedCount(), 1);   // B's first row; F's change is in its second
    for (int r = 0; r < Table(4)->GetRowCount(); ++r) {
        if (Cells(4, r)[0] == "B---Backward") {
            EXPECT_EQ(Cells(4, r)[8], "A");
        }
    }
    // Three rows and the closing notification make four.
    EXPECT_EQ(notifier.events.size(), 4u);
    EXPECT_EQ(notifier.events.back(), "D4");
}

TEST_F(PathTest, MultipointPairsBothDirectionsAndCounters)
{
    Mp2mpConnection c;
    c.SetName("C");
    IpLocation s, d1, d2;
    ASSERT_TRUE(IpLocation::fromText("10.1.0.0/16", s));
    ASSERT_TRUE(IpLocation::fromText("10.2.0.0/16", d1));
    ASSERT_TRUE(IpLocation::fromText("10.3.0.0/16", d2));
    // The destinations are given in reverse on purpose: the detail rows below must still list 10.2
    // before 10.3.
    c.setSubnets({s}, {d2, d1});
    c.setBothDirections(true);
    // The result holds all nine pairs, including a subnet with itself and the two destinations
    // with each other. Only source to destination pairs and their reverses count: 1 x 2 x 2 = 4.
    // One of these fails in the current result, hence "3 completed 1 failed".
    Mp2mpResult found;
    for (const char* a : {"10.1.0.0/16", "10.2.0.0/16", "10.3.0.0/16"})
        for (const char* b : {"10.1.0.0/16", "10.2.0.0/16", "10.3.0.0/16"})
            found[{a, b}] = path("R3");
    Mp2mpResult changedResult = found;
    changedResult[{"10.2.0.0/16", "10.1.0.0/16"}] = path("R9", false);   // a reverse pair only
    c.SetResult("base", found);
    c.SetResult("cur", changedResult);
    c.SetLastReference({{{"10.1.0.0/16", "10.2.0.0/16"}, path("R3")}, {{"10.2.0.0/16", "10.1.0.0/16"}, path("R3")}});
    element.mp2mpConnections = {&c};
    element.pathOption = true;
    RunType(6);
    ASSERT_EQ(Table(6)->GetRowCount(), 1);
    EXPECT_THAT(Cells(6, 0), ElementsAre("C", "3 completed 1 failed", "4 completed 0 failed", "1 completed 0 failed",
                                         "", "", ""));
    // Each pair is followed directly by its reverse.
    EXPECT_THAT(column(Table(6)->GetDetail(0), 0),
                ElementsAre("10.1.0.0/16-->10.2.0.0/16", "10.2.0.0/16-->10.1.0.0/16", "10.1.0.0/16-->10.3.0.0/16",
                            "10.3.0.0/16-->10.1.0.0/16"));
    EXPECT_EQ(Table(6)->GetChangedCount(), 0);   // the change is in a reverse pair
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"R6:C", "D6"}));
}

TEST_F(PathTest, PropagationCountsDifferencesAgainstBaselineAndReference)
{
    RoutePropagationResult same, other;
    same.addHop({"R1", "10.0.0.2", "R2", "Gi0/0"});
    other.addHop({"R1", "10.0.0.3", "R3", "Gi0/1"});
    other.setMessage("ref msg");
    RoutePropagation rp(IpLocation(0x0A050000, 0xFFFF0000));
    rp.SetName("RP");
    rp.SetResult("base", same);
    rp.SetResult("cur", same);
    rp.SetLastReference(other);
    element.routePropagations = {&rp};
    // Baseline and current are equal, so their difference is 0 in both cases. With the option on,
    // the differing reference adds its hop count, one difference and its message, and that alone
    // makes the row count as changed.
    struct Case {
        bool pathOption;
        std::vector<std::string> cells;
        int changed;
    } cases[] = {
        {false, {"RP", "10.5.0.0/16", "1", "1", "", "0", "", "", ""}, 0},
        {true, {"RP", "10.5.0.0/16", "1", "1", "1", "0", "1", "ref msg", ""}, 1},
    };
    for (const Case& c : cases) {
        element.pathOption = c.pathOption;
        RunType(5);
        EXPECT_EQ(Cells(5, 0), c.cells);
        EXPECT_EQ(Table(5)->GetChangedCount(), c.changed);
        auto* row = static_cast<CResultRow_RoutingPropagationResult*>(process.tables[5]->GetRow(0));
        EXPECT_EQ(row->GetRowKind(), 3);
        // The third result equals the reference only if the option let it in.
        EXPECT_EQ(row->results[2] == other, c.pathOption);
    }
}

TEST(PathRows, ApplicationNamesFollowTheTree)
{
    docbase::Node root(267), folder(1);
    root.SetName("Applications");
    folder.SetName("Web");
    auto* app = static_cast<docbase::Node*>(folder.AddChild(std::make_unique<docbase::Node>(1)));
    app->SetName("Shop");
    docbase::Node other(1);
    other.SetName("Mail");
    P2pDime p;
    CKelApplicationContainer a, b, c;
    a.application = app;
    a.p2pPaths = {&p};
    b.application = &other;
    c.application = &other;
    c.p2pPaths = {&p};
    CTaskElement element;
    element.applications = {a, b, c};
    // A name is the path through the tree joined by dots, and names are separated by a blank. Mail
    // appears once: container b refers to the same application but lists no paths, so only c
    // contributes it.
    EXPECT_EQ(GetApplicationNames(&element, &p), "Web.Shop Mail");
    EXPECT_EQ(GetApplicationNames(nullptr, &p), "");
    RoutePropagation rp;
    // A route propagation is in no application's path list, so it yields an empty string, as does
    // a null element.
    EXPECT_EQ(GetApplicationNames(&element, &rp), "");
}
