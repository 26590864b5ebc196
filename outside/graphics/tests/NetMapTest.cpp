/*
 * Tests the map model without painting or undo: how links and labels follow moved devices, how
 * points and names lead to components, and how the zoom is kept in range. Components are made by
 * the map or handed over to it, and the tests go on using the plain pointers it returns. Hit-test
 * points are view pixels, which correspond to map points multiplied by the zoom.
 */
#include "MapFixtures.h"

#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CCompShape.h"

#include <gtest/gtest.h>

using namespace graphics;
using namespace graphics::test;

TEST(NetMap, LinksFollowTheirDevicesAndLabelsMoveWithThem)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    CCompDevice* r2 = AddDevice(map, "R2", 400, 100);
    CCompLink* l = AddLink(map, r1, r2);
    ASSERT_EQ(l->GetPoints().size(), 2u);
    EXPECT_EQ(l->GetPoints().front(), (GPoint{100, 100}));
    EXPECT_EQ(l->GetDevName(1), "R2");

    map.MoveComponents({r2}, 0, 200);
    EXPECT_EQ(l->GetPoints().back(), (GPoint{400, 300}));
    CCompLabel* label = CMapCompFinder(&map).FindLabel(r2->GetId(), LABEL_DEVICE_NAME);
    ASSERT_NE(label, nullptr);
    // R2's bottom edge is now at 340, so its label starts at 342, keeping the gap of 2.
    EXPECT_EQ(label->GetRect().top, r2->GetRect().bottom + 2);
    // The moved link is found by the index at its new place, not the old.
    EXPECT_EQ(map.HitTest({250, 200}, 1.0), l);
    EXPECT_EQ(map.HitTest({250, 100}, 1.0), nullptr);
    EXPECT_EQ(map.GetDirectNeighbors(r1), std::vector<CCompDevice*>{r2});
}

TEST(NetMap, HitTestsTakeTheZoomAndPreferTheTopmost)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    auto frame = std::make_unique<CCompShape>(TYPE_FILLED_RECT);
    frame->SetRect({0, 0, 300, 300});
    // Added after R1, the frame lies on top: HitTest returns it, while HitTestDevice looks past it
    // to the device.
    CCompBase* f = map.AddNewComponent(std::move(frame));

    struct Case { GPoint pt; double zoom; CCompBase* any; CCompBase* device; };
    const Case cases[] = {
        {{100, 100}, 1.0, f, r1},     // the frame lies over the device
        {{50, 50}, 0.5, f, r1},       // same map point at 50 %
        {{200, 200}, 2.0, f, r1},     // and at 200 %
        {{250, 250}, 1.0, f, nullptr},
        {{900, 900}, 1.0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.HitTest(c.pt, c.zoom), c.any) << c.pt.x << " at " << c.zoom;
        EXPECT_EQ(map.HitTestDevice(c.pt, c.zoom), c.device) << c.pt.x << " at " << c.zoom;
    }
    // A hidden component takes no hits, so the device beneath it is found again.
    f->SetVisible(false);
    EXPECT_EQ(map.HitTest({100, 100}, 1.0), r1);
}

TEST(NetMap, FinderBySwitchPortAndOrderOfDevices)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    CCompDevice* sw = map.AddDeviceComponent(RectAround({300, 100}, 40, 40), 1022, TYPE_SWITCH);
    sw->SetDevNmgrID("SW1");
    auto* s = dynamic_cast<CCompSwitch*>(sw);
    ASSERT_NE(s, nullptr);
    CCompSwitchPort* p1 = s->AddPort("Fa0/1");
    s->AddPort("Fa0/2");
    EXPECT_EQ(p1->GetSwitchName(), "SW1");
    EXPECT_EQ(p1->GetParentComp(), sw);
    const GPoint pc = p1->GetRect().Center();
    // Doubling the port's centre turns map units into view pixels at 200 %.
    EXPECT_EQ(s->HitTestPort({pc.x * 2, pc.y * 2}, 2.0), p1);
    EXPECT_EQ(s->HitTestPort({300, 100}, 1.0), nullptr);

    CMapCompFinder finder(&map);
    EXPECT_EQ(finder.FindDevice("SW1"), sw);
    // Names are matched with their case, and an empty name finds nothing.
    EXPECT_EQ(finder.FindDevice("sw1"), nullptr);
    EXPECT_EQ(finder.FindDevice(""), nullptr);
    EXPECT_EQ(map.GetLastDevice(), sw);
    EXPECT_EQ(map.GetNextDevice(r1), sw);
    // Devices come in the order they were added, and the last has no successor; the search does
    // not wrap round to R1.
    EXPECT_EQ(map.GetNextDevice(sw), nullptr);

    auto group = std::make_unique<CCompShape>(TYPE_DEVICE_GROUP, KIND_GROUP);
    group->SetName("Core");
    CCompBase* g = map.AddNewComponent(std::move(group));
    EXPECT_EQ(finder.FindLinkObj("Core"), g);
    EXPECT_EQ(finder.FindLinkObj("R1"), nullptr); // devices are not link objects
}

TEST(NetMap, ZoomIsClampedAndScalesTheSize)
{
    CNetMap map;
    map.SetMapSize({1000, 800});
    map.SetZoom(0.5);
    EXPECT_EQ(map.GetZoomSize(), (GSize{500, 400}));
    map.SetZoom(50);
    EXPECT_DOUBLE_EQ(map.GetZoom(), CNetMap::kMaxZoom);
    map.SetZoom(0);
    EXPECT_DOUBLE_EQ(map.GetZoom(), CNetMap::kMinZoom);
    // Left and right are both 10, so the rectangle has no width and no device is made.
    EXPECT_EQ(map.AddDeviceComponent({10, 10, 10, 50}, 1000), nullptr);
}
