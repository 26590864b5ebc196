/*
 * Checks the states a map keeps about its devices and links, from monitoring marks to link labels.
 * A state is set through the map or a component and read back in one of three ways: from painted
 * pixels, from the model's getters, or from a second map filled with the text CMapFile wrote.
 * Component ids survive that text, which lets a test find the counterpart of an original component
 * in the second map.
 */
#include "MapFixtures.h"

#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CMapPainter.h"
#include "outside/graphics/CXCmdDel.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

using namespace graphics;
using namespace graphics::test;

namespace {

QImage Render(const CNetMap& map)
{
    QImage img(400, 200, QImage::Format_RGB32);
    QPainter p(&img);
    CMapPainter::Paint(p, map, {0, 0, 400, 200});
    return img;
}

bool IsGreen(QRgb c) { return qGreen(c) > 140 && qRed(c) < 60 && qBlue(c) < 60; }
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

// A workspace backed by a table of names. An unknown name gives nullopt, which is how the
// comparison learns that a device exists only on the map.
struct TableWorkspace : IMapWorkspace {
    std::optional<MapWorkspaceDevice> FindDevice(const std::string& name) const override
    {
        auto it = devices.find(name);
        if (it == devices.end())
            return std::nullopt;
        return it->second;
    }
    std::map<std::string, MapWorkspaceDevice> devices;
};

} // namespace

TEST(MapStates, MonitoredAndCheckFailedDevicesLookDifferentOnlyWhileTheMapShowsThem)
{
    CNetMap map;
    CCompDevice* mon = AddDevice(map, "MON", 100, 100);
    CCompDevice* bad = AddDevice(map, "BAD", 300, 100);
    mon->SetMonitored(true);
    bad->SetCheckFailed(true);
    // Just inside the left edge of each symbol; the icon leaves it clear.
    const GPoint monEdge{mon->GetRect().left + 1, 100};
    // The failed device's left edge is at 260, so this point is x 257, outside the symbol: the
    // failed mark is looked for around the device, the monitored mark within it.
    const GPoint badEdge{bad->GetRect().left - 3, 100};

    // Both device flags are set by now, but the map shows neither state yet, so the devices must
    // look plain.
    QImage img = Render(map);
    EXPECT_TRUE(IsWhite(img.pixel(monEdge.x, monEdge.y)));
    EXPECT_TRUE(IsWhite(img.pixel(badEdge.x, badEdge.y)));

    map.SetMonitoring(true);
    map.ShowCheckFailState(1);
    img = Render(map);
    EXPECT_TRUE(IsGreen(img.pixel(monEdge.x, monEdge.y)));
    EXPECT_TRUE(IsRed(img.pixel(badEdge.x, badEdge.y)));
    // The other device carries neither mark.
    EXPECT_TRUE(IsWhite(img.pixel(bad->GetRect().left + 1, bad->GetRect().bottom - 2)));
    EXPECT_TRUE(IsWhite(img.pixel(mon->GetRect().left - 3, 100)));

    map.ShowCheckFailState(0);
    // The device's own flag is still set; switching off the map's display is enough to hide the
    // mark.
    EXPECT_TRUE(IsWhite(Render(map).pixel(badEdge.x, badEdge.y)));
}

TEST(MapStates, ComparisonWithTheWorkspaceMarksChangedDevices)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    CCompDevice* r2 = AddDevice(map, "R2", 300, 100);
    CCompDevice* r3 = AddDevice(map, "R3", 500, 100);
    CCompDevice* gone = AddDevice(map, "GONE", 700, 100);
    AddLink(map, r1, r2);
    TableWorkspace ws;
    ws.devices["R1"] = {1000, true, {"R2"}};
    ws.devices["R2"] = {1000, true, {"R1", "R3"}}; // the map lacks R2-R3
    ws.devices["R3"] = {1009, false, {}};         // another type

    // R2 differs by its link to R3, R3 by type 1009 against 1000, and GONE has no workspace entry.
    // R1 agrees, which leaves three.
    EXPECT_EQ(map.CompareAllDevicesBetweenMapAndWorkspace(ws), 3);
    EXPECT_FALSE(r1->IsCheckFailed());
    EXPECT_TRUE(r2->IsCheckFailed());
    EXPECT_TRUE(r3->IsCheckFailed());
    EXPECT_TRUE(gone->IsCheckFailed());
    const auto& res = map.GetCompareResults();
    // Unchanged devices get a result as well, so there are four entries for a count of three.
    ASSERT_EQ(res.size(), 4u);
    EXPECT_FALSE(res.at("R1").changed);
    // The link between R1 and R2 exists on both sides and is not reported, which leaves one
    // difference.
    ASSERT_EQ(res.at("R2").differences.size(), 1u);
    EXPECT_EQ(res.at("R2").differences[0], "Link to \"R3\" only in the workspace.");

    map.ClearCompareResults();
    // Clearing the results also takes back the check-failed flag the comparison had set on R2.
    EXPECT_FALSE(r2->IsCheckFailed());
    EXPECT_TRUE(map.GetCompareResults().empty());
}

TEST(MapStates, StatesLegendAndLinkLabelsSurviveTheFile)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    CCompDevice* r2 = AddDevice(map, "R2", 300, 100);
    CCompLink* link = AddLink(map, r1, r2);
    r1->SetMonitored(true);
    r1->AddMonitoredIf("Gi0/1");
    // A second add of the same interface is refused, so the list read back below holds it once.
    EXPECT_FALSE(r1->AddMonitoredIf("Gi0/1"));
    r2->SetCheckFailed(true);
    map.AddColorCategory({"Core", MakeRGB(0, 0, 255), {"R1", "R2"}, {}});
    auto label = std::make_unique<CCompLabel>();
    // The link owns this label, not a device. End 0 is the link's from end, R1, so after reading
    // it is found at b1 and not at b2.
    label->SetOwnerId(link->GetId());
    label->SetLabelKind(LABEL_INTERFACE);
    label->SetPortName("Gi0/1");
    label->SetLinkEnd(0);
    label->SetText("Gi0/1");
    map.AddNewComponent(std::move(label));

    CNetMap back;
    std::string error;
    ASSERT_TRUE(CMapFile::ReadText(CMapFile::WriteText(map), back, error)) << error;
    auto* b1 = static_cast<CCompDevice*>(back.FindComp(r1->GetId()));
    auto* b2 = static_cast<CCompDevice*>(back.FindComp(r2->GetId()));
    EXPECT_TRUE(b1->IsMonitored());
    EXPECT_EQ(b1->GetMonitoredIfs(), std::vector<std::string>{"Gi0/1"});
    EXPECT_TRUE(b2->IsCheckFailed());
    ASSERT_NE(back.FindColorCategory("Core"), nullptr);
    EXPECT_EQ(back.FindColorCategory("Core")->devices.size(), 2u);
    EXPECT_GT(back.GetLegendSize().cx, 0);
    const auto atR1 = back.GetDeviceLinkLabels(b1, LABEL_INTERFACE);
    ASSERT_EQ(atR1.size(), 1u);
    EXPECT_EQ(atR1[0]->GetPortName(), "Gi0/1");
    EXPECT_TRUE(back.GetDeviceLinkLabels(b2, LABEL_INTERFACE).empty());
    // back holds components of its own, so the link is looked up there by id; the original pointer
    // could not match.
    EXPECT_EQ(back.GetLinkLineOfLabel(atR1[0]), back.FindComp(link->GetId()));
}

TEST(MapStates, DeletingADeviceTakesTheLabelsOfItsLinksAndUndoBringsThemBack)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    CCompDevice* r2 = AddDevice(map, "R2", 300, 100);
    CCompLink* link = map.AddClusterLink(r1, r2, "R1", "R2", 4, nullptr, 0);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(map.GetLabelOfLink(link, LABEL_COUNT).size(), 1u);
    EXPECT_EQ(map.GetLabelOfLink(link, LABEL_COUNT)[0]->GetText(), "4");
    const std::size_t before = map.GetCompCount();

    CXCmdDel del(&map);
    // Only the device is named; its label, the link and the link's count label follow from it.
    del.Init(r2);
    ASSERT_TRUE(del.Do());
    EXPECT_EQ(map.GetCompCount(), before - 4); // device, its name label, the link and its count
    CNetMap reread;
    std::string error;
    EXPECT_TRUE(CMapFile::ReadText(CMapFile::WriteText(map), reread, error)) << error;
    ASSERT_TRUE(del.Undo());
    EXPECT_EQ(map.GetCompCount(), before);
    // link was taken before the delete, so the command has to keep that object alive and put the
    // same one back.
    EXPECT_EQ(map.GetLabelOfLink(link, LABEL_COUNT).size(), 1u);
}

TEST(MapStates, LabelPositionsAndThePassedComponent)
{
    CNetMap map;
    CCompDevice* d = AddDevice(map, "R1", 200, 200); // 160..240
    CCompLabel* l = map.GetLabelsOf(d->GetId()).at(0);
    const int h = l->GetRect().Height();
    // With the device at 160 to 240, position 0 aligns the tops and 1 the bottoms, 2 sets the
    // label above with a gap of 2 (bottom at 158), and 3 below with the same gap (top at 242).
    const struct { int pos; int top; } rows[] = {{0, 160}, {1, 240 - h}, {2, 158 - h}, {3, 242}};
    for (const auto& row : rows) {
        EXPECT_TRUE(map.MoveLabelYPos(nullptr, l, row.pos));
        EXPECT_EQ(l->GetRect().top, row.top) << row.pos;
        EXPECT_EQ(l->GetRect().Height(), h);
    }
    EXPECT_FALSE(map.MoveLabelYPos(nullptr, l, 4));
    EXPECT_FALSE(map.MoveLabelYPos(nullptr, nullptr, 0));

    map.SetZoom(0.5);
    // The point is in view pixels: (100, 100) at zoom 0.5 is (200, 200) on the map, the device's
    // centre.
    EXPECT_EQ(map.OnPassComponent({100, 100}), d);
    EXPECT_EQ(map.GetPassComponent(), d);
    // This is map point (10, 10), over nothing, and it clears the remembered component instead of
    // keeping the last one.
    EXPECT_EQ(map.OnPassComponent({5, 5}), nullptr);
    EXPECT_EQ(map.GetPassComponent(), nullptr);
}
