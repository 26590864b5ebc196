/*
 * Checks the route pair verdicts, the cluster's lists and XML file, and the removal of subnets
 * from a path. The route tables are parsed from short texts, so the indices in the cases follow
 * the order of the text lines. The cluster test writes a real file in the system's temporary
 * folder and removes it at the end.
 */
#include "outside/netmodel/CRTEquallogic.h"
#include "outside/netmodel/GniHelper.h"
#include "outside/netmodel/SubnetCluster.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

RoutingTable table(const char* text)
{
    RoutingTable t;
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(t.ReadRTText(text));
    return t;
}

} // namespace

TEST(CRTEquallogic, PairsByMode)
{
    const RoutingTable base = table("10.1.0.0/16 1 1.1.1.1 e0\n10.1.0.0/16 1 1.1.1.2 e1\n10.2.0.0/16 1 1.1.1.1 e0\n");
    const RoutingTable cur = table("10.1.0.0/16 1 1.1.1.1 e0\n10.2.0.0/16 1 1.1.1.9 e0\n");
    // The first two cases are one-sided, so the mode plays no part. The last has flags 0 but names
    // current entry 7, which does not exist: the entry lookup comes before the flags test, hence
    // undecided.
    struct Case {
        RTCmpEntry pair;
        unsigned mode;
        int expected;
    } cases[] = {
        {{RTCmpEntry::kDeleted, 0, -1}, 0, CRTEquallogic::kDiffer},
        {{RTCmpEntry::kAdded, -1, 0}, 1, CRTEquallogic::kDiffer},
        {{RTCmpEntry::kDiffers, 0, 0}, CRTEquallogic::kStrict, CRTEquallogic::kDiffer},       // lost ECMP route
        {{RTCmpEntry::kDiffers, 0, 0}, CRTEquallogic::kLoadBalance, CRTEquallogic::kEqual},
        {{RTCmpEntry::kDiffers, 2, 1}, CRTEquallogic::kLoadBalance, CRTEquallogic::kDiffer},  // other next hop
        {{0, 2, 7}, 0, CRTEquallogic::kUndecided},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRTEquallogic::GetLoadBalanceEqual(c.pair, c.mode, base, cur), c.expected)
            << c.pair.baseIndex << "/" << c.pair.currentIndex << " mode " << c.mode;
}

TEST(SubnetCluster, ListsAndFileRoundTrip)
{
    auto cluster = SubnetCluster::Create();
    cluster->SetName("c1");
    cluster->SetClusterTag("tag");
    cluster->parameter = 4;
    cluster->SetClusterID();
    EXPECT_TRUE(cluster->GetGuid().IsValid());
    cluster->AddPNSubnetEntry("R1", SubnetEntry(0x0A010000, 0xFFFF0000));
    cluster->AddUPNSubnetEntry("R1", SubnetEntry(0x0A020000, 0xFFFF0000));
    EXPECT_EQ(cluster->GetPNSubnetList("R1")->GetSubnetList().size(), 1u);
    EXPECT_EQ(cluster->GetUPNSubnetList("R2"), nullptr);
    EXPECT_FALSE(cluster->Save());   // no file name

    const auto path = std::filesystem::temp_directory_path() / "netmodel-cluster-test.xml";
    cluster->SetFullName(path.string());
    ASSERT_TRUE(cluster->Save());
    // A fresh object, so that each value checked below must have come from the file.
    SubnetCluster read;
    read.SetFullName(path.string());
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.GetGuid(), cluster->GetGuid());
    EXPECT_EQ(read.GetClusterTag(), "tag");
    EXPECT_EQ(read.parameter, 4);
    EXPECT_EQ(read.GetUPNSubnetList("R1")->GetSubnetList().begin()->addr, 0x0A020000u);
    read.ClearData();
    // After ClearData the device has no list at all, rather than an empty one.
    EXPECT_EQ(read.GetPNSubnetList("R1"), nullptr);
    std::filesystem::remove(path);
}

TEST(GniHelper, EraseSubnetElements)
{
    RoutingPath path;
    // R1 leads to a subnet and the second hop is listed under that subnet. The first loses its
    // next device and the second is removed, leaving two of the three hops.
    path.addHop({"R1", "10.0.0.2", "10.0.0.0/24", "e0"});
    path.addHop({"10.0.0.0/24", "", "R2", ""});
    path.addHop({"R2", "10.0.1.2", "R3", "e1"});
    GniHelper::eraseSubnetFromRoutingPath(path);
    ASSERT_EQ(path.getHops().size(), 2u);
    EXPECT_EQ(path.getHops().find("R1")->second.nextDevice, "");
    EXPECT_EQ(path.getHops().find("R2")->second.nextDevice, "R3");
}
