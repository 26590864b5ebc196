/*
 * Checks that subnets which leave the devices by the same hops end up in one group, and checks the
 * helpers around that: subnet texts, row order, subnet lists and summed change rows. GroupTest
 * writes route files for two devices; its grouping tests then initialise the process, run a
 * comparer that reads the tables and build the hop lists, in that order. The plain tests call the
 * helpers on hand-made values and need no files.
 */
#include "RouteFixture.h"

#include "resultdiff/RouteSubnetOperations.h"
#include "resultdiff/SubnetGroup.h"

#include "outside/pathengine/PathDefinitions.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

RoutingHop hop(const char* device, const char* next, const char* iface = "e0")
{
    return RoutingHop{device, "10.0.0.1", next, iface};
}

std::vector<std::string> names(const std::vector<SubnetGroup>& groups)
{
    std::vector<std::string> out;
    for (const SubnetGroup& g : groups) {
        std::string text = g.name + ":";
        for (const SubnetEntry& s : g.subnets)
            text += " " + SubnetText(s);
        out.push_back(text);
    }
    return out;
}

// A network model that asks to stop after a number of look-ups.
class StoppingNetwork : public GniAddressTable {
public:
    bool getInterface(const std::string& address, GniInterface& out) const override
    {
        // The flag goes up at exactly the stopAfter-th look-up, which is still answered: the
        // caller notices the stop only where it next tests the flag.
        if (++lookups == stopAfter && stop)
            *stop = true;
        return GniAddressTable::getInterface(address, out);
    }
    mutable int lookups = 0;
    int stopAfter = 0;
    volatile bool* stop = nullptr;
};

class GroupTest : public RouteFixture {
protected:
    void SetUp() override
    {
        RouteFixture::SetUp();
        // 10.1/16 and 10.2/16 leave R1 and R2 by the same hops, 10.3/16 elsewhere.
        const char* r1 = "10.1.0.0/16 1 10.1.1.2 Gi0/0\n10.2.0.0/16 1 10.1.1.2 Gi0/0\n10.3.0.0/16 1 10.1.1.3 Gi0/0\n";
        const char* r2 = "10.0.0.0/8 1 10.1.1.3 -\n";
        for (const char* ds : {"base", "cur"}) {
            WriteRoutes(ds, "RouteTable", "R1", r1);
            WriteRoutes(ds, "RouteTable", "R2", r2);
        }
        element.devices = {{"R1", 1}, {"R2", 1}};
    }
    void LoadTables()
    {
        Init(&stop);
        CreateComparer(18, &process)->Run();   // reads the live tables
    }
};

} // namespace

TEST_F(GroupTest, GroupsBySameHopsNumberedCurrentSideFirst)
{
    LoadTables();
    process.BuildHopLists();
    EXPECT_THAT(names(process.currentGroups),
                ElementsAre("group_1: 10.0.0.0/8", "group_2: 10.1.0.0/16 10.2.0.0/16", "group_3: 10.3.0.0/16"));
    // Both sides hold the same routes and so the same groups, but the numbering runs on from 3 to
    // 4: a name is unique over the two sides.
    EXPECT_THAT(names(process.baseGroups),
                ElementsAre("group_4: 10.0.0.0/8", "group_5: 10.1.0.0/16 10.2.0.0/16", "group_6: 10.3.0.0/16"));
    // R2's route names no interface: the next hop's interface stands in.
    const auto r2 = process.currentGroups[1].hops.find("R2");
    ASSERT_NE(r2, process.currentGroups[1].hops.end());
    EXPECT_EQ(r2->second.outInterface, "Gi0/0");
    EXPECT_EQ(r2->second.nextDevice, "R3");
}

TEST_F(GroupTest, NoNetworkModelOrStopLeavesGroupsOut)
{
    LoadTables();
    SetCurrentGNI(nullptr);
    process.BuildHopLists();
    EXPECT_TRUE(process.currentGroups.empty());

    StoppingNetwork stopping;
    stopping.AddInterface("10.1.1.2", "R2", "Gi0/0");
    stopping.AddInterface("10.1.1.3", "R3", "Gi0/0");
    stopping.stop = &stop;
    stopping.stopAfter = 3;   // during the second subnet of the current side
    SetCurrentGNI(&stopping);
    process.BuildHopLists();
    EXPECT_THAT(names(process.currentGroups), ElementsAre("group_1: 10.0.0.0/8", "group_2: 10.1.0.0/16"));
    EXPECT_TRUE(process.baseGroups.empty());
}

TEST(SubnetGroups, SameHopsIgnoresOrderAndCountsElements)
{
    const HopList ab{{"R1", hop("R1", "R2")}, {"R2", hop("R2", "R3")}};
    const HopList ba{{"R2", hop("R2", "R3")}, {"R1", hop("R1", "R2")}};
    // A device may have several hops, here two for R2: comparing device names alone would not tell
    // this list from ab.
    const HopList more{{"R1", hop("R1", "R2")}, {"R2", hop("R2", "R3")}, {"R2", hop("R2", "R4")}};
    const HopList otherIface{{"R1", hop("R1", "R2", "e1")}, {"R2", hop("R2", "R3")}};
    struct Case {
        const HopList* a;
        const HopList* b;
        bool same;
    } cases[] = {{&ab, &ba, true}, {&ab, &more, false}, {&more, &ab, false}, {&ab, &otherIface, false},
                 {&more, &more, true}};
    for (const Case& c : cases)
        EXPECT_EQ(HasSameHops(*c.a, *c.b), c.same);

    std::vector<SubnetGroup> groups(2);
    groups[0].hops = more;
    groups[1].hops = ba;
    groups[1].subnets = {SubnetEntry(1, 0xFF000000), SubnetEntry(2, 0xFF000000)};
    // Index 0 holds the hops of ab plus one more and is passed over; index 1 holds the same ones.
    EXPECT_EQ(FindGroupByHops(groups, ab), 1);
    EXPECT_EQ(FindGroupByHops(groups, otherIface), -1);
    std::list<SubnetGroup> cut;
    FilterGroups(groups, {SubnetEntry(2, 0xFF000000)}, cut);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut.front().subnets.size(), 1u);
    // No group holds this subnet. The size stays 1 because the call adds to the list without
    // emptying it first.
    FilterGroups(groups, {SubnetEntry(9, 0xFF000000)}, cut);
    EXPECT_EQ(cut.size(), 1u);
}

TEST(RouteSubnets, CollectingTextsAndOrder)
{
    RoutingTable t;
    ASSERT_TRUE(t.ReadRTText("10.1.1.0/24 3 - e0\n10.1.1.0/24 1 10.0.0.1 e1\n10.0.0.0/8 1 10.0.0.1 e1\n"));
    const std::vector<RoutingTable> tables{t, t};
    std::set<SubnetEntry> all, own;
    CollectRouteSubnets(tables, all);
    CollectDeviceSubnets(tables, own, 1);
    EXPECT_EQ(all.size(), 2u);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(SubnetText(*own.begin()), "10.0.0.0/8");
    // The text of the address as given and its mask's leading ones, as the
    // location prints it.
    const std::pair<std::uint32_t, std::uint32_t> subnets[] = {
        {0, 0}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x0A010203, 0xFFFFFF00}, {0xC0A80001, 0xFF00FF00}, {0x01000000, 0x80000000}};
    for (const auto& [address, mask] : subnets)
        EXPECT_EQ(SubnetText(address, mask), IpLocation(address, mask).textFormByMaskLen()) << address;
    EXPECT_EQ(SubnetTextFromLength(0x0A010100, 24), "10.1.1.0/24");
    EXPECT_EQ(JoinNames({"R2", "R1"}, ","), "R1,R2");
    EXPECT_EQ(JoinNames({}, ","), "");

    auto row = [](const char* n, const char* d, const char* m) {
        auto r = std::make_unique<CResultRow>(8);
        r->cells[5] = n;
        r->cells[6] = d;
        r->cells[7] = m;
        return r;
    };
    std::vector<std::unique_ptr<CResultRow>> rows;
    rows.push_back(row("5", "0", "0"));
    rows.push_back(row("", "x", "0"));
    rows.push_back(row("2", "4", "6"));
    std::vector<CResultRow*> order{rows[0].get(), rows[1].get(), rows[2].get()};
    // The row with 2, 4, 6 goes ahead of 5, 0, 0, so the first of the three cells does not decide
    // alone. Empty or non-numeric cells do not throw. Only pointers move; the vector of owners
    // keeps its order.
    std::sort(order.begin(), order.end(), CompareRowsByChanges);
    EXPECT_EQ(order[0], rows[2].get());
    EXPECT_EQ(order[2], rows[1].get());
    CResultRow shortRow(3);
    // The row ends before cell 5, and the checked access throws rather than reading past it.
    EXPECT_THROW(CompareRowsByChanges(&shortRow, rows[0].get()), std::out_of_range);
}

TEST_F(GroupTest, SubnetListsNamedByApplicationsAndRowsSummed)
{
    docbase::Node appA(1), appB(1);
    appA.SetName("A");
    appB.SetName("B");
    P2pDime p1(NetAddress("10.1.0.7", "255.255.0.0"), NetAddress("10.2.0.0", "255.255.0.0"));
    p1.SetName("P1");
    RoutePropagation rp(IpLocation(0x0A030000, 0xFFFF0000));
    rp.SetName("RP");
    CKelApplicationContainer a, b;
    a.application = &appA;
    a.p2pPaths = {&p1};
    b.application = &appB;
    b.p2pPaths = {&p1};
    element.applications = {a, b};
    element.routePropagations = {&rp};
    SubnetListData own("own");
    own.AddSubnetEntry(SubnetEntry(0x0A010000, 0xFFFF0000, 4, IpAddress(9), "text"));
    element.subnetLists = {own};
    Init(&stop);

    std::vector<SubnetListData> lists;
    BuildSubnetLists(&process, lists, true);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].GetSubnetList().begin()->text, "");
    // The own list, one list for the path both applications share, and the route propagation make
    // 3. The list from the first call is replaced, or there would be 4.
    BuildSubnetLists(&process, lists, false);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1].GetName(), "P1(A B)");
    EXPECT_EQ(SubnetText(*lists[1].GetSubnetList().begin()), "10.1.0.7/16");
    EXPECT_EQ(lists[2].GetName(), "RP");

    SubnetChangeMap changes;
    changes[SubnetEntry(0x0A010007, 0xFFFF0000)] = {3, {"R2"}};
    changes[SubnetEntry(0x0A020000, 0xFFFF0000)] = {2, {"R1"}};
    changes[SubnetEntry(0x0A090000, 0xFFFF0000)] = {1, {"R9"}};
    SubnetChangeMap working = changes;
    SubnetListData list("L");
    for (std::uint32_t a3 : {0x0A010007u, 0x0A020000u, 0x0A050000u})
        list.AddSubnetEntry(SubnetEntry(a3, 0xFFFF0000));
    auto row = BuildSubnetListRow(list, changes, working);
    EXPECT_THAT(row->cells, ElementsAre("L", "5", "R1,R2"));
    ASSERT_EQ(row->detail.GetRowCount(), 3);
    EXPECT_THAT(row->detail->GetRow(2)->cells, ElementsAre("10.5.0.0/16", "0", ""));
    EXPECT_EQ(working.size(), 1u);
}
