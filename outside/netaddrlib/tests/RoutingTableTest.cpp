/*
 * Exercises reading routing tables from text and from files, and comparing two of them. A read
 * replaces what the table held, and a failed read leaves it empty, so the tests reuse one table
 * and check its count after each attempt. The comparison test builds a base and a current table
 * and checks the flags and indexes of the resulting pairs.
 */
#include "outside/netaddrlib/RoutingTableCmp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

TEST(RoutingTable, ReadsTextAndFindsRoutes)
{
    RoutingTable t;
    // The comment line and the blank line take no index, so the two routes are 0 and 1 despite the
    // CRLF line ends. A prefix and a dotted mask are both accepted, and "-" reads as an empty next
    // hop.
    ASSERT_TRUE(t.ReadRTText("# routes\r\n10.0.0.0/8 1 192.168.1.1 eth0\r\n10.1.0.0/255.255.0.0 3 - eth1\r\n\r\n"));
    ASSERT_EQ(t.GetEntryCount(), 2);
    EXPECT_EQ(t.GetRTEntryByIndex(1)->routeType, RoutingTableEntry::kConnected);
    EXPECT_EQ(t.GetRTEntryByIndex(1)->nextHop, "");
    EXPECT_EQ(t.GetRTEntryByIndex(2), nullptr);
    IpLocation host;
    ASSERT_TRUE(IpLocation::fromText("10.1.2.3/32", host));
    EXPECT_EQ(t.GetPossibleEntry(host)->index, 1);
    IpLocation net;
    ASSERT_TRUE(IpLocation::fromText("10.0.0.0/8", net));
    EXPECT_EQ(t.GetRouteEntry(net)->index, 0);
    EXPECT_EQ(t.FilterSubnet(net), (std::set<int>{0, 1}));
    const std::set<int> only{1};
    EXPECT_EQ(t.GetRTEntryList(&only).size(), 1u);

    // Each bad text follows a good load, so a count of 0 proves that the failure cleared the
    // earlier route. Two of the texts carry route types too large for an int.
    for (const char* bad : {"10.0.0.0/8 x 1.1.1.1 eth0\n", "0.1.1.0 3999999999 1 .\n",
                            "10.0.0.0/8 99999999999999999999 1.1.1.1 e0\n"}) {
        ASSERT_TRUE(t.ReadRTText("10.0.0.0/8 1 1.1.1.1 e0\n"));
        EXPECT_FALSE(t.ReadRTText(bad)) << bad;
        EXPECT_EQ(t.GetEntryCount(), 0) << bad;
    }
    // The largest 32-bit int is still accepted as a route type, which fixes the upper edge of the
    // range.
    ASSERT_TRUE(t.ReadRTText("10.0.0.0/8 2147483647 1.1.1.1 e0\n"));
    EXPECT_EQ(t.GetRTEntryByIndex(0)->routeType, 2147483647);
    EXPECT_FALSE(t.ReadRTData("/nonexistent/rt"));
}

TEST(RoutingTableCmp, FlagContract)
{
    RoutingTable base, current;
    ASSERT_TRUE(base.ReadRTText("10.0.0.0/8 1 1.1.1.1 e0\n"          // same
                                "20.0.0.0/8 1 1.1.1.1 e0\n"          // next hop changes
                                "30.0.0.0/8 1 1.1.1.1 e0\n"          // deleted
                                "40.0.0.0/8 1 1.1.1.1 e0\n40.0.0.0/8 1 2.2.2.2 e1\n"));   // equal cost
    ASSERT_TRUE(current.ReadRTText("10.0.0.0/8 1 1.1.1.1 e0\n"
                                   "20.0.0.0/8 1 3.3.3.3 e0\n"
                                   "40.0.0.0/8 1 2.2.2.2 e1\n40.0.0.0/8 1 1.1.1.1 e0\n"
                                   "50.0.0.0/8 1 1.1.1.1 e0\n"));   // added
    const auto pairs = RoutingTableCmp({&base, nullptr}, {&current, nullptr}).CompareRT(true, nullptr);
    ASSERT_EQ(pairs.size(), 5u);
    const unsigned expected[] = {0, RTCmpEntry::kDiffers, RTCmpEntry::kDeleted, 0, RTCmpEntry::kAdded};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ(pairs[i].flags, expected[i]) << i;
    EXPECT_EQ(pairs[2].currentIndex, -1);
    EXPECT_EQ(pairs[4].baseIndex, -1);
    // A pair of equal-cost routes holds the first index on each side: 3 in base, 2 in current.
    EXPECT_EQ(pairs[3].baseIndex, 3);
    EXPECT_EQ(pairs[3].currentIndex, 2);

    // The filter leaves only base route 0, and a null current table is accepted, so one pair comes
    // out.
    const std::set<int> filter{0};
    EXPECT_EQ(RoutingTableCmp({&base, &filter}, {nullptr, nullptr}).CompareRT().size(), 1u);
}

TEST(RoutingTable, ReadsFilesWholeAndRefusesFolders)
{
    const std::string dir = ::testing::TempDir() + "rt-read";
    std::filesystem::create_directories(dir);
    RoutingTable t;
    std::string longTable;
    for (int i = 0; i < 3000; ++i)
        longTable += "10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".0/24 1 1.1.1.1 e0\n";
    // Empty, without a last line end, mostly comment, long.
    const std::vector<std::pair<std::string, int>> files{
        {"", 0}, {"10.0.0.0/8 1 1.1.1.1 e0", 1}, {std::string(5000, '#') + "\n10.0.0.0/8 1 1.1.1.1 e0\n", 1},
        {longTable, 3000}};
    for (const auto& [text, routes] : files) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // ReadRTData opens the file.
        std::ofstream(dir + "/rt", std::ios::binary | std::ios::trunc) << text;
        ASSERT_TRUE(t.ReadRTData(dir + "/rt")) << text.size();
        EXPECT_EQ(t.GetEntryCount(), routes) << text.size();
    }
    EXPECT_EQ(t.GetRTEntryByIndex(2999)->dest.value(), 0x0A0BB700u);   // 10.11.183.0
    // The table still holds 3000 routes here, so the count of 0 below shows that a refused folder
    // empties it too.
    EXPECT_FALSE(t.ReadRTData(dir));
    EXPECT_EQ(t.GetEntryCount(), 0);
    std::filesystem::remove_all(dir);
}
