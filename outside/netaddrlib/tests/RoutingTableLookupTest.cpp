/*
 * Loads five routes, indexed 0 to 4 in text order, and checks which indexes the exact look-up and
 * the subnet filters return, before and after Clear.
 */
#include "outside/netaddrlib/RoutingTable.h"

#include <gtest/gtest.h>

TEST(RoutingTableLookup, EqualCostRoutesAndSubnetFilters)
{
    RoutingTable t;
    ASSERT_TRUE(t.ReadRTText("0.0.0.0/0 1 1.1.1.1 e0\n10.1.0.0/16 1 1.1.1.2 e1\n10.1.0.0/16 1 1.1.1.3 e2\n"
                             "10.1.5.0/24 3 - e3\n10.2.0.0/16 1 1.1.1.2 e1\n"));
    IpLocation net;
    ASSERT_TRUE(IpLocation::fromText("10.1.0.0/16", net));
    ASSERT_EQ(t.GetRouteEntries(net).size(), 2u);
    EXPECT_EQ(t.GetRouteEntry(net)->index, 1);
    const std::set<int> some{4, 0, 9};
    EXPECT_EQ(t.GetRTEntryList(&some).size(), 2u);   // 9 is no entry

    // A subnet concerns the routes inside it and the routes that carry it.
    EXPECT_EQ(t.FilterSubnet(SubnetEntry(0x0A010000, 0xFFFF0000)), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(t.FilterSubnet(SubnetEntry(0x0A090000, 0xFFFF0000)), (std::set<int>{0}));
    SubnetListData list;
    list.AddSubnetEntry(SubnetEntry(0x0A010505, 0xFFFFFFFF));
    list.AddSubnetEntry(SubnetEntry(0x0A020000, 0xFFFF0000));
    EXPECT_EQ(t.FilterSubnetList(list), (std::set<int>{3, 4}));
    t.Clear();
    EXPECT_TRUE(t.GetRouteEntries(net).empty());
}
