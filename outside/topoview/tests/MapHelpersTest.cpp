/*
 * Tests the map helpers on small maps built in memory: configuration paths, layer-3 types, the
 * search for free places and the extension of a layer-2 map. The extension tests run once without
 * a model and once with one, and both undo the group to show that the additions were recorded in
 * it.
 */
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/L2MapHelper.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/MapUtil.h"
#include "outside/topoview/NetMapHelper.h"

#include <gtest/gtest.h>

using namespace graphics;

TEST(MapUtil, ConfigPathsStayInsideTheMapFolder)
{
    EXPECT_EQ(MapUtil::GetMapConfigPath("/w/maps/net.xmap"), "/w/maps/net_config");
    EXPECT_EQ(MapUtil::GetMapConfigPath(""), "");
    struct Case { const char* name; const char* expect; };
    // The dot in "core-sw.lab" must survive, as ".config" is appended and replaces nothing. The
    // backslash case is refused on platforms where it is no separator too.
    const Case cases[] = {
        {"R1", "/w/maps/net_config/R1.config"},
        {"core-sw.lab", "/w/maps/net_config/core-sw.lab.config"},
        {"../../etc/passwd", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"..", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapUtil::GetMapConfigPathOfDevice("/w/maps/net.xmap", c.name), c.expect) << c.name;
}

TEST(MapUtil, LayerThreeDevices)
{
    CNetMap map;
    // 1004 and 1009 are device symbols as well, so they show that the type decides and not the
    // kind alone.
    const struct { int type; bool l3; } cases[] = {{1000, true}, {1002, true}, {1004, false}, {1009, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MapUtil::IsL3Device(map.AddDeviceComponent({0, 0, 80, 80}, c.type, c.type)), c.l3) << c.type;
    EXPECT_FALSE(MapUtil::IsL3Device(nullptr));
}

TEST(NetMapHelper, FindsTheNextFreePlaceAndUpdatesThePoint)
{
    CNetMap map;
    GPoint p{300, 300};
    EXPECT_EQ(NetMapHelper::GetAppropriatePos(p, &map, 50, 10), (GPoint{300, 300})); // empty map

    map.AddDeviceComponent(RectAround({300, 300}, 40, 40), 1000);
    // The point still holds (300, 300), which the new device now occupies, so the search has to
    // move it.
    NetMapHelper::GetAppropriatePos(p, &map, 50, 10);
    EXPECT_NE(p, (GPoint{300, 300}));
    EXPECT_TRUE(NetMapHelper::IsFree(&map, p));
    // Three devices placed one after another never overlap.
    GPoint q{300, 300};
    // Each round starts from the place just filled by the round before, and the first from the
    // device added above. The check comes before the add because the place is taken afterwards.
    for (int i = 0; i < 3; ++i) {
        NetMapHelper::GetAppropriatePos(q, &map, 50, 10);
        ASSERT_TRUE(NetMapHelper::IsFree(&map, q)) << i;
        map.AddDeviceComponent(RectAround(q, 40, 40), 1000);
    }
}

TEST(L2MapHelper, AddsMissingSwitchesAsOneUndoableGroup)
{
    CNetMap map;
    map.SetMapType(2);
    CCompDevice* existing = map.AddDeviceComponent(RectAround({100, 100}, 40, 40), 1009, 1009);
    existing->SetDevNmgrID("SW1");
    CXCmdMultiple group;
    // SW1 is on the map already, hence two additions. The start point is the centre of SW1, so SW2
    // has to be moved off it.
    EXPECT_EQ(L2MapHelper::ExtendL2TopologyofDeviceGroup({"SW1", "SW2", "SW3"}, {100, 100}, nullptr, &map, nullptr,
                                                         &group),
              2);
    const CMapCompFinder finder(&map);
    ASSERT_NE(finder.FindDevice("SW2"), nullptr);
    EXPECT_NE(finder.FindDevice("SW2")->GetRect().Center(), (GPoint{100, 100}));
    // The finder made before the undo is used again and must reflect the map as it is now. SW1
    // stays because it was never recorded in the group.
    group.Undo();
    EXPECT_EQ(finder.FindDevice("SW2"), nullptr);
    EXPECT_EQ(finder.FindDevice("SW1"), existing);
}

TEST(L2MapHelper, TheModelGivesSwitchesTheirPortsAndDevicesTheirLinks)
{
    GlobalNetworkInfo model;
    SwitchInfo* sw = model.addSwitch("SW1");
    for (const char* port : {"Gi0/1", "Gi0/2"})
        ASSERT_TRUE(sw->addSwitchPort(new SwitchPort(port), false, nullptr));
    RouterInfo* r1 = model.addRouter("R1");
    RouterInfo* r2 = model.addRouter("R2");
    AnInterfaceInfo* a = model.addInterface(*r1, "Serial0/0");
    AnInterfaceInfo* b = model.addInterface(*r2, "Serial0/1");
    // Both interfaces carry the same connection, with both numbers in its end list, so each one
    // also meets itself there and must skip that entry.
    const InterfaceConnection link{true, 5, "", {a->getNumber(), b->getNumber()}};
    a->connections().push_back(link);
    b->connections().push_back(link);

    CNetMap map;
    map.SetMapType(2);
    CXCmdMultiple group;
    EXPECT_EQ(L2MapHelper::ExtendL2TopologyofDeviceGroup({"SW1", "R1", "R2", "X9"}, {100, 100}, nullptr, &map,
                                                         &model, &group),
              4);
    const CMapCompFinder finder(&map);
    auto* s1 = dynamic_cast<CCompSwitch*>(finder.FindDevice("SW1"));
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->GetPortCount(), 2u);
    // R1 has no switch ports, so it keeps the router type instead of becoming a switch.
    EXPECT_EQ(finder.FindDevice("R1")->GetType(), 1000);
    EXPECT_EQ(finder.FindDevice("X9")->GetType(), 1009); // unknown to the model: a bare switch
    // One link for the connection, though both interfaces list it.
    const auto links = map.GetLinksOf(finder.FindDevice("R1")->GetId());
    ASSERT_EQ(links.size(), 1u);
    // R1 comes before R2 in the device list, so the link starts at R1 and its ports follow that
    // order.
    EXPECT_EQ(links[0]->GetToId(), finder.FindDevice("R2")->GetId());
    EXPECT_EQ(links[0]->GetFromPort(), "Serial0/0");
    EXPECT_EQ(links[0]->GetToPort(), "Serial0/1");
    // An empty map proves that labels and the link were recorded along with the four devices.
    group.Undo();
    EXPECT_EQ(map.GetCompCount(), 0u);
}
