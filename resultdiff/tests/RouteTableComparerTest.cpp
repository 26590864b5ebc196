#include "RouteFixture.h"

#include "outside/docbase/DocumentManager.h"
#include "outside/netmodel/SubnetCluster.h"
#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CAnalysisCompareRTClusterL1V1.h"
#include "resultdiff/CAnalysisCompareRTL2V2.h"
#include "resultdiff/DesignTask.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class RouteTableTest : public RouteFixture {
protected:
    // Runs the types in one initialisation; details stay in memory.
    void RunTypes(std::initializer_list<int> types, bool volatile* flag)
    {
        Init(flag);
        for (int type : types)
            CreateComparer(type, &process)->Run();
    }
};

} // namespace

TEST_F(RouteTableTest, RouteTablesLoadOncePerInitialize)
{
    // Simulated tables that differ from the live ones only on 10.2/16.
    WriteRoutes("base", "VirtualRouteTable", "R1", "10.2.0.0/16 1 10.1.1.2 Gi0/0\n");
    WriteRoutes("cur", "VirtualRouteTable", "R1", "10.2.0.0/16 1 10.1.1.3 Gi0/0\n");
    // Type 13 alone compares the simulations: one changed subnet.
    RunTypes({13}, &stop);
    EXPECT_THAT(Cells(13, 0), ElementsAre("R1", "1", "1", "1"));
    // After type 14 (live tables) in the same initialisation, type 13 reuses
    // the live tables: three changed subnets.
    RunTypes({14, 13}, &stop);
    EXPECT_THAT(Cells(13, 0), ElementsAre("R1", "4", "4", "3"));
    // Type 1 frees each device's tables after its pass; type 13 reads the
    // live files that type 1 chose again (type 13 left the element simulated).
    element.baseVirtual = element.currentVirtual = false;
    RunTypes({1, 13}, &stop);
    EXPECT_THAT(Cells(13, 0), ElementsAre("R1", "4", "4", "3"));
}

TEST_F(RouteTableTest, AutoGroupsNeedTablesReadBeforehand)
{
    element.compareAutoGroups = true;
    // Type 11 first: no route table read yet, so no group and no row.
    Init(&stop);
    Analyze(11);
    EXPECT_EQ(Table(11)->GetRowCount(), 0);
    EXPECT_TRUE(process.currentGroups.empty());
    // Type 1 reads the tables; its own second details are still empty, and
    // the next Analyze builds the groups.
    CreateComparer(1, &process)->Run();
    EXPECT_EQ(Table(1)->GetSecondDetail(0)->GetRowCount(), 0);
    Analyze(11);
    EXPECT_EQ(Table(11)->GetRowCount(), 2);
    EXPECT_EQ(process.currentGroups.front().name, "group_1");
}

TEST_F(RouteTableTest, SwappedDataSetsAreRestoredAndFlagsStay)
{
    struct Case {
        int type;
        bool baseVirtual, currentVirtual;
    };
    for (const Case& c : {Case{12, false, true}, Case{13, true, true}, Case{14, false, false},
                          Case{15, true, false}, Case{16, false, false}, Case{18, false, false}, Case{20, true, true}}) {
        element.baseVirtual = !c.baseVirtual;
        element.currentVirtual = !c.currentVirtual;
        Init(&stop);
        QXDataSet* base = process.baseDataSet.get();
        QXDataSet* current = process.currentDataSet.get();
        Analyze(c.type);
        EXPECT_EQ(process.baseDataSet.get(), base) << c.type;
        EXPECT_EQ(process.currentDataSet.get(), current) << c.type;
        EXPECT_EQ(process.currentDataSet->GetDataSet(), "cur") << c.type;
        EXPECT_EQ(element.baseVirtual, c.baseVirtual) << c.type;
        EXPECT_EQ(element.currentVirtual, c.currentVirtual) << c.type;
    }
}

namespace {

template <class Base> class Throwing : public Base {
public:
    using Base::Base;
    void Compare() override
    {
        Base::Compare();
        throw std::out_of_range("cell");
    }
};

} // namespace

TEST_F(RouteTableTest, ExceptionWhileDataSetSwappedFreesNothingTwice)
{
    Init(&stop);
    QXDataSet* base = process.baseDataSet.get();
    QXDataSet* current = process.currentDataSet.get();
    {
        Throwing<CAnalysisCompareRTClusterL1V1> l1v1(&process);
        EXPECT_THROW(l1v1.Run(), std::out_of_range);
        EXPECT_NE(process.currentDataSet.get(), current);   // still swapped
    }
    {
        Throwing<CAnalysisCompareRTL2V2> l2v2(&process);
        EXPECT_THROW(l2v2.Run(), std::out_of_range);
    }
    EXPECT_EQ(process.baseDataSet.get(), base);
    EXPECT_EQ(process.currentDataSet.get(), current);
    process.Clear();
    EXPECT_EQ(process.currentDataSet, nullptr);
}

class UnreadableRouteTableTest : public RouteTableTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableRouteTableTest, IsAnErrorNotAChange)
{
    // R2's current table holds a line that is no route.
    WriteRoutes("cur", "RouteTable", "R2", std::string("10.1.1.0/24 3 - Gi0/0\n") + GetParam());
    Init(&stop);
    Analyze(1);
    ASSERT_EQ(Table(1)->GetRowCount(), 1);
    EXPECT_EQ(Cells(1, 0)[0], "R1");
    ASSERT_EQ(process.GetInputErrors().size(), 1u);
    EXPECT_THAT(process.GetInputErrors()[0], HasSubstr("R2"));
    Analyze(2);
    for (int r = 0; r < Table(2)->GetRowCount(); ++r)
        EXPECT_THAT(Cells(2, r)[2], ::testing::Not(HasSubstr("R2")));
    // Read again after type 1's pass, the table is not reported twice.
    EXPECT_EQ(process.GetInputErrors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnreadableRouteTableTest,
                         ::testing::Values("not a route\n", "0.1.1.0 3999999999 1 .\n"));

TEST_F(RouteTableTest, OneSidedRoutesCountAsChangesByDeviceAndBySubnet)
{
    Init(&stop);
    Analyze(1);
    Analyze(2);
    // 10.4/16 only in the base, 10.5/16 only in the current table of R1.
    EXPECT_THAT(Cells(1, 0), ElementsAre("R1", "all selected", "4", "4", "2", "1", "1", "1"));
    EXPECT_EQ(Table(1)->GetChangedCount(), 1);
    std::vector<std::string> bySubnet;
    for (int r = 0; r < Table(2)->GetRowCount(); ++r)
        bySubnet.push_back(Cells(2, r)[0] + "=" + Cells(2, r)[1] + ":" + Cells(2, r)[2]);
    EXPECT_THAT(bySubnet, ElementsAre("10.1.1.0/24=0:", "10.2.0.0/16=0:", "10.3.0.0/16=1:R1", "10.4.0.0/16=1:R1",
                                      "10.5.0.0/16=1:R1"));
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"R1:R1", "R1:R2", "D1", "D2"}));
}

TEST_F(RouteTableTest, StopBetweenDevicesStillSortsAndNotifies)
{
    notifier.stopFlag = &stop;
    notifier.stopAfterRows = 1;
    Init(&stop);
    Analyze(1);
    EXPECT_EQ(Table(1)->GetRowCount(), 1);
    EXPECT_EQ(notifier.events.back(), "D1");
}

TEST_F(RouteTableTest, ChangedDevicesSortFirst)
{
    element.devices = {{"R2", 1}, {"R1", 1}};
    Init(&stop);
    Analyze(1);
    EXPECT_EQ(Cells(1, 0)[0], "R1");
    EXPECT_EQ(Cells(1, 1)[0], "R2");
}

TEST_F(RouteTableTest, NewClusterIsFilledSavedAndAddedThenRefilled)
{
    docbase::DocumentManager manager;
    DesignTask design;
    element.subnetCluster.useCluster = true;
    element.subnetCluster.name = "after change";
    element.subnetCluster.tag = "t1";
    element.subnetCluster.clusterParameter = 7;
    element.subnetCluster.clusterManager = &manager;
    element.subnetCluster.designTask = &design;
    element.subnetCluster.clusterId = QXGuid2(QXGuid2::kUnset);
    WriteRoutes("base", "VirtualRouteTable", "R1", Read(DataFile("base", "RouteTable", "R1.rt")));
    Init(&stop);
    Analyze(12);
    ASSERT_EQ(manager.GetChildCount(), 1u);
    auto* cluster = dynamic_cast<SubnetCluster*>(manager.GetChild(0));
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cluster->GetName(), "after change");
    EXPECT_EQ(cluster->GetClusterTag(), "t1");
    EXPECT_EQ(cluster->parameter, 7);
    EXPECT_EQ(design.GetSubnetClusterID(), cluster->GetGuid());
    // Type 12: R1's simulation equals its live table, so all is PN.
    ASSERT_NE(cluster->GetPNSubnetList("R1"), nullptr);
    EXPECT_EQ(cluster->GetPNSubnetList("R1")->GetSubnetList().size(), 4u);
    EXPECT_EQ(cluster->GetUPNSubnetList("R1"), nullptr);

    // Refill by id through type 1: R1's changed subnets go to UPN.
    element.subnetCluster.clusterId = cluster->GetGuid();
    element.subnetCluster.tag = "t2";
    element.currentVirtual = false;   // type 12 left it set
    Init(&stop);
    Analyze(1);
    EXPECT_EQ(manager.GetChildCount(), 1u);
    EXPECT_EQ(cluster->GetClusterTag(), "t2");
    ASSERT_NE(cluster->GetUPNSubnetList("R1"), nullptr);
    EXPECT_EQ(cluster->GetUPNSubnetList("R1")->GetSubnetList().size(), 3u);
    EXPECT_EQ(cluster->GetPNSubnetList("R1")->GetSubnetList().size(), 2u);
    EXPECT_EQ(cluster->GetPNSubnetList("R2")->GetSubnetList().size(), 2u);

    // That cluster as filter: type 14 compares only R1's PN subnets.
    element.subnetCluster.useCluster = false;
    element.subnetCluster.filterClusterId = cluster->GetGuid();
    Init(&stop);
    CreateComparer(14, &process)->Run();
    EXPECT_THAT(Cells(14, 0), ElementsAre("R1", "2", "2", "0"));
    // Type 16: the complement of both lists, nothing left on R1.
    CreateComparer(16, &process)->Run();
    EXPECT_THAT(Cells(16, 0), ElementsAre("R1", "0", "0", "0", "0"));
}

TEST_F(RouteTableTest, Type12WithoutLiveBaseCountsEverythingAsAdded)
{
    std::filesystem::remove(DataFile("base", "RouteTable", "R2.rt"));
    WriteRoutes("base", "VirtualRouteTable", "R2", "10.1.1.0/24 3 - Gi0/0\n10.7.0.0/16 1 10.1.1.9 Gi0/0\n");
    element.devices = {{"R2", 1}};
    RunTypes({12}, &stop);
    EXPECT_THAT(Cells(12, 0), ElementsAre("R2", "2", "0", "2"));
    IAnalysisResultBase* detail = Table(12)->GetDetail(0);
    ASSERT_EQ(detail->GetRowCount(), 2);
    EXPECT_THAT(*detail->GetRowCells(1), ElementsAre("", "10.7.0.0/16", "", "1"));
}

TEST_F(RouteTableTest, ImpactRowsByTypeAndColumnOrder)
{
    docbase::Node application(1);
    application.SetName("A");
    P2pDime p1(NetAddress("10.3.0.5", "255.255.0.0"), NetAddress("10.2.0.9", "255.255.0.0"));
    p1.SetName("P1");
    P2pDime p2(NetAddress("10.2.0.5", "255.255.0.0"), NetAddress("10.1.1.9", "255.255.255.0"));
    p2.SetName("P2");
    IpLocation dest;
    ASSERT_TRUE(IpLocation::fromText("10.5.0.0/16", dest));
    RoutePropagation rp(dest);
    rp.SetName("RP");
    CKelApplicationContainer app;
    app.application = &application;
    app.p2pPaths = {&p1};
    element.applications = {app};
    element.p2pPaths = {&p2};
    element.routePropagations = {&rp};
    Init(&stop);
    Analyze(3);
    std::vector<std::string> rows;
    for (int r = 0; r < Table(3)->GetRowCount(); ++r)
        rows.push_back(Cells(3, r)[0] + "," + Cells(3, r)[1] + "," + Cells(3, r)[2] + "," + Cells(3, r)[3]);
    std::sort(rows.begin(), rows.begin() + 2);   // p2p rows run in set (address) order
    EXPECT_THAT(rows, ElementsAre("P1,P2P,A,Yes", "P2,P2P,,No", "RP,RoutePropagation,,Yes"));
    EXPECT_TRUE(notifier.events.empty());

    // Type 20 after type 3 in the same initialisation: same answers, app first.
    Analyze(20);
    ASSERT_EQ(Table(20)->GetRowCount(), 3);
    EXPECT_EQ(Cells(20, 2)[0], "");
    EXPECT_EQ(Cells(20, 2)[1], "RP");
    EXPECT_EQ(Cells(20, 2)[4], rp.GetGuid().ToStringHex());
    EXPECT_TRUE(element.baseVirtual && element.currentVirtual);
}

TEST_F(RouteTableTest, StopFlagAcrossPartTwoTypes)
{
    P2pDime p1(NetAddress("10.3.0.5", "255.255.0.0"), NetAddress("10.2.0.9", "255.255.0.0"));
    p1.SetName("P1");
    element.p2pPaths = {&p1};
    WriteData("base", "Traceroute", "R1.ini", "[Traceroute]\nCount=1\nHop0.ipAddr=10.0.0.1\n");
    struct Case {
        int type;
        bool preset;
        std::vector<std::string> events;
        int rows;
    };
    const std::vector<Case> cases{
        // A stop before the start: path types still close the table, the
        // traceroute comparer sends nothing, the impact comparer runs anyway.
        {4, true, {"D4"}, 0},
        {9, true, {}, 0},
        {3, true, {}, 1},
        {1, true, {"D1"}, 0},
        {2, true, {"D2"}, 0},
        {4, false, {"R4:P1---Forward", "D4"}, 1},
        {9, false, {"R9:R1", "D9"}, 1},
    };
    for (const Case& c : cases) {
        stop = c.preset;
        Init(&stop);
        Analyze(c.type);
        EXPECT_EQ(notifier.events, c.events) << c.type;
        EXPECT_EQ(Table(c.type)->GetRowCount(), c.rows) << c.type;
    }
}

TEST_F(RouteTableTest, ByDeviceResultFileIsTheOneItsRowsPrint)
{
    // With groups and auto-groups, so that nested details and second
    // details are in the file too.
    SubnetListData group("G1");
    group.AddSubnetEntry(SubnetEntry(0x0A030000, 0xFFFF0000));
    element.subnetLists = {group};
    element.includeOtherGroup = true;
    element.compareAutoGroups = true;
    Init(&stop);
    Analyze(1);   // reads the tables, so that the groups can be built
    process.ResetResult(1);
    process.BuildHopLists();
    CreateComparer(1, &process)->Run();
    const std::string kept = root + "/kept.xml", printed = root + "/printed.xml";
    ASSERT_TRUE(SaveResultFile(1, kept, process));
    CAnalysisResult* table = process.Table(1);
    ASSERT_GT(table->GetRowCount(), 0);
    EXPECT_GT(table->GetRow(0)->detail.GetRowCount(), 0);
    EXPECT_EQ(table->GetRow(0)->detail.Peek(), nullptr) << "kept as text while the devices are compared";
    EXPECT_GT(table->GetRow(0)->GetSecondDetail()->GetRowCount(), 0);
    for (CResultRow* row : table->rows)
        row->detail.Get();
    ASSERT_TRUE(SaveResultFile(1, printed, process));
    EXPECT_EQ(Read(kept), Read(printed));
}
