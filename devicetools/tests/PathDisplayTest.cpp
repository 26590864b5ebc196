/*
 * Checks the colour rule for routing paths, the drawing of such a path on a map, and the messages
 * given when there is nothing to draw. Drawing finds its target through the ActiveView, whose
 * centre is pointed at a view holding the map. The devices get their names through SetDevNmgrID
 * beforehand, so that the hops can be matched to them.
 */
#include "devicetools/commands/CContextHelper.h"
#include "DeviceToolsSupport.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netaddrlib/RoutingPath.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/UiScript.h"

#include <gtest/gtest.h>

using namespace devicetools_test;
using namespace graphics;


TEST(PathDisplay, ColourRuleKeepsComponentsAndSumBelowTheirLimits)
{
    // Steps through the seeds 1, 8, 15 and so on up to 1996. Red is the low byte, then green, then
    // blue.
    for (unsigned seed = 1; seed < 2000; seed += 7) {
        const unsigned c = CContextHelper::RoutingPathColour(seed);
        const unsigned r = c & 0xff, g = (c >> 8) & 0xff, b = (c >> 16) & 0xff;
        EXPECT_LT(r, 255u);
        EXPECT_LT(g, 255u);
        EXPECT_LT(b, 255u);
        EXPECT_LT(r + g + b, 350u) << seed;
    }
    EXPECT_EQ(CContextHelper::RoutingPathColour(42), CContextHelper::RoutingPathColour(42));
}

TEST(PathDisplay, RoutingPathIsDrawnOnTheActiveLayer3Map)
{
    platform::UiScript script;
    // A null path is reported even though no map view has been set up yet.
    EXPECT_FALSE(CContextHelper::ShowRoutingPath(nullptr, true));
    EXPECT_EQ(script.Boxes().back().text, "The path does not exist");

    ActiveView active;
    CNetMap map;
    map.SetMapType(1);
    for (const char* name : {"core-r1", "core-r2", "edge-r2"})
        map.AddDeviceComponent(GRect{10, 10, 50, 50}, 1000)->SetDevNmgrID(name);
    CTopologyBaseView view;
    view.SetNetMap(&map);
    active.centre().active = &view;

    RoutingPath path;
    path.setStartDevice("core-r1");
    path.addHop({"core-r1", "10.0.0.2", "core-r2", "Gi0/1"});
    path.addHop({"core-r2", "10.0.0.6", "core-r1", "Gi0/2"}); // a loop back ends the walk
    const std::size_t before = map.GetCompCount();
    EXPECT_TRUE(CContextHelper::ShowRoutingPath(&path, true));
    ASSERT_EQ(map.GetCompCount(), before + 1);
    auto* drawn = dynamic_cast<CCompPathLink*>(map.GetComp(map.GetCompCount() - 1));
    ASSERT_NE(drawn, nullptr);
    // The walk links core-r1 and core-r2 once each; the hop back adds nothing, and edge-r2 is not
    // on the path.
    EXPECT_EQ(drawn->GetLinkedComps().size(), 2u);
    EXPECT_NE(drawn->GetColor(), COLORREF(0x0000ff)); // not the default red
}

TEST(PathDisplay, NoPathBetweenPointsIsSaid)
{
    platform::UiScript script;
    CContextHelper::ShowPathsBetweenPoints("core-r1", "edge-r2", nullptr, nullptr, false);
    EXPECT_TRUE(script.Boxes().empty()); // no workspace: nothing
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    // The last argument set to true opens the dialog for the path limit first. Rejecting it ends
    // the call without a message.
    script.PushReject();
    CContextHelper::ShowPathsBetweenPoints("core-r1", "edge-r2", nullptr, nullptr, true);
    EXPECT_EQ(script.Dialogs().back().objectName, "CSetMaxPathDlg");
    EXPECT_TRUE(script.Boxes().empty());
    // With false the search starts at once, so the missing path is reported.
    CContextHelper::ShowPathsBetweenPoints("core-r1", "nowhere", nullptr, nullptr, false);
    EXPECT_EQ(script.Boxes().back().text, "There is no available path between the two points.");
}
