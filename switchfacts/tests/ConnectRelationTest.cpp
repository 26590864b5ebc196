/*
 * Checks how lists of connection records are split, scanned for device names and grouped by port.
 * Small builders make records whose firstInt carries a tag, and the tests read those tags back, so
 * one comparison shows which records a list holds and in what order. An end of type 1004 is an end
 * system and one of type 1009 a switch, and the splitting and grouping turn on that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "switchfacts/ConnectRelationHelper.h"

namespace {

ConnectRelation rel(const char* a, const char* pa, int ta, const char* b, const char* pb, int tb, int tag = 0)
{
    ConnectRelation r;
    r.deviceA = a;
    r.portA = pa;
    r.typeA = ta;
    r.deviceB = b;
    r.portB = pb;
    r.typeB = tb;
    r.firstInt = tag;
    return r;
}

std::vector<int> tags(const ConnectRelationHelper::RelationList& list)
{
    std::vector<int> out;
    for (const ConnectRelation& r : list)
        out.push_back(r.firstInt);
    return out;
}

TEST(ConnectRelationTest, NewRecordsConnectTwoSwitches)
{
    const ConnectRelation r;
    EXPECT_EQ(r.typeA, 1009);
    EXPECT_EQ(r.typeB, 1009);
    EXPECT_EQ(r.secondInt, 256);
    EXPECT_EQ(r.fourthInt, 0);
}

TEST(ConnectRelationTest, HostRecordsMoveToTheirOwnListInOrder)
{
    ConnectRelationHelper::RelationList source{rel("s1", "p1", 1009, "h1", "e0", 1004, 1),
                                               rel("s1", "p2", 1009, "s2", "p1", 1009, 2),
                                               rel("h2", "e0", 1004, "s2", "p3", 1009, 3),
                                               rel("s2", "p4", 1009, "s3", "p1", 1009, 4)};
    // The record tagged 99 must be gone afterwards: the target list is replaced, not appended to.
    // Record 1 has its 1004 end at B and record 3 at A, and both count.
    ConnectRelationHelper::RelationList hosts{rel("old", "x", 1009, "old", "y", 1009, 99)};
    ConnectRelationHelper::TransferHostRecord(source, hosts);
    EXPECT_EQ(tags(hosts), (std::vector<int>{1, 3}));
    EXPECT_EQ(tags(source), (std::vector<int>{2, 4}));

    // No end here is 1004, so the source stays whole and the hosts left from the first call are
    // cleared.
    ConnectRelationHelper::RelationList switches{rel("a", "1", 1009, "b", "1", 1009, 5)};
    ConnectRelationHelper::TransferHostRecord(switches, hosts);
    EXPECT_TRUE(hosts.empty());
    EXPECT_EQ(tags(switches), (std::vector<int>{5}));
}

TEST(ConnectRelationTest, DeviceNamesInOrderOfFirstAppearance)
{
    ConnectRelationHelper::RelationList list{rel("s1", "p", 1009, "s2", "p", 1009),
                                             rel("s2", "p", 1009, "s3", "p", 1009),
                                             rel("S1", "p", 1009, "s1", "p", 1009)};
    // A name already listed keeps its place and is not added twice. Case matters, so S1 is new
    // although s1 is known.
    std::list<std::string> names{"s3"};
    ConnectRelationHelper::TransferDevices(list, names);
    EXPECT_EQ(names, (std::list<std::string>{"s3", "s1", "s2", "S1"}));
}

TEST(ConnectRelationTest, RecordsGroupUnderTheSwitchEndWithTheEndSystemAtB)
{
    ConnectRelationHelper::RelationList list{rel("h1", "e0", 1004, "s1", "p1", 1009, 1),
                                             rel("s1", "p1", 1009, "h2", "e0", 1004, 2),
                                             rel("s1", "p2", 1009, "s2", "p1", 1009, 3),
                                             rel("h3", "e0", 1004, "h4", "e1", 1004, 4)};
    ConnectRelationHelper::RelationsByPort byPort;
    byPort[{"s1", "p1"}].push_back(rel("s1", "p1", 1009, "x", "y", 1009, 0));
    ConnectRelationHelper::TransferRecordByPort(list, byPort);

    // Record 1 came in with h1 at A. Its ends are swapped inside the list itself, and the tag
    // stays with it.
    EXPECT_EQ(list.front().deviceA, "s1");
    EXPECT_EQ(list.front().portB, "e0");
    EXPECT_EQ(list.front().typeB, 1004);
    EXPECT_EQ(list.front().firstInt, 1);
    // Groups are appended to, so record 0, put there beforehand, stays first.
    EXPECT_EQ(tags(byPort.at({"s1", "p1"})), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tags(byPort.at({"s1", "p2"})), (std::vector<int>{3}));
    // Both ends systems: swapped once.
    EXPECT_EQ(tags(byPort.at({"h4", "e1"})), (std::vector<int>{4}));
    // Record 3 joins two switches and is filed under its A end alone, so s2 gets no group.
    EXPECT_EQ(byPort.size(), 3u);
}

} // namespace
