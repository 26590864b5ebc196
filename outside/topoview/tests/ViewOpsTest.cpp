/*
 * Tests the view's larger operations, partly against small fake workspaces built into subclasses
 * of the view. WorkspaceView answers neighbour and type questions, which the extend operations
 * turn into devices and links; ValidatingView supplies a workspace object that validation compares
 * the map with. OpsFixture starts from one labelled device R1 and an empty undo list. Extending
 * from the selection puts its own step on that list, while the calls that take a group add their
 * commands to it and leave it to the caller to make it a step.
 */
#include "outside/graphics/CColorCategory.h"
#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CEmbedEdit.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CBezierTracer.h"
#include "outside/topoview/CTopologyBaseView.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

using namespace graphics;

namespace {

// A workspace of R1 - R2 - R3 (IP), R1 - SW1 (layer 2), and an unknown host
// U1 on R2's LAN.
class WorkspaceView : public CTopologyBaseView {
public:
    // Kind 0 gives IP neighbours, 1 layer 2 neighbours, 2 unknown hosts on the LAN. Links are told
    // from one side: R2 names R3, but R3 asked itself gets an empty list. Only R1's IP answer
    // looks at the interface, where an empty name means any.
    std::vector<std::string> GetWorkspaceNeighbors(const std::string& d, int kind,
                                                   const std::string& ifName) const override
    {
        if (kind == 0 && d == "R1")
            return ifName.empty() || ifName == "Gi0/1" ? std::vector<std::string>{"R2"} : std::vector<std::string>{};
        if (kind == 0 && d == "R2")
            return {"R1", "R3"};
        if (kind == 1 && d == "R1")
            return {"SW1"};
        if (kind == 2 && d == "R2")
            return {"U1"};
        return {};
    }
    // -1 means that the workspace has no such device. U1 gets -1 although R2 names it as a
    // neighbour.
    int GetWorkspaceDeviceType(const std::string& d) const override
    {
        static const std::map<std::string, int> types{{"R1", 1000}, {"R2", 1000}, {"R3", 1000}, {"SW1", 1009}};
        auto it = types.find(d);
        return it == types.end() ? -1 : it->second;
    }
};

struct OpsFixture : ::testing::Test {
    void SetUp() override
    {
        r1 = map.AddDeviceComponent(RectAround({200, 200}, 40, 40), 1000);
        r1->SetDevNmgrID("R1");
        map.ShowDeviceLabel(r1, nullptr, "R1", 1);
        view.resize(600, 400);
        view.SetNetMap(&map);
    }
    CCompDevice* Find(const std::string& n) { return CMapCompFinder(&map).FindDevice(n); }
    CNetMap map;
    WorkspaceView view;
    CCompDevice* r1 = nullptr;
};

} // namespace

TEST_F(OpsFixture, ExtendingNeighboursAddsAndLinksWhatTheWorkspaceNamesAsOneUndoStep)
{
    // R1 has no neighbours on the map yet, so R2 and SW1 are missing and the plus sign goes on. It
    // goes off once both are there, after the second extension.
    EXPECT_TRUE(view.CheckNeighborPlus(r1, nullptr));
    EXPECT_TRUE(r1->HasPlusSign());
    EXPECT_EQ(view.OnExtendIPNeighbour(), 0); // nothing selected
    view.GetMapEditCtrl()->SetObjectSelect(r1);
    EXPECT_EQ(view.OnExtendIPNeighbour(), 1);
    CCompDevice* r2 = Find("R2");
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->GetType(), 1000);
    EXPECT_EQ(map.GetDirectNeighbors(r1), std::vector<CCompDevice*>{r2});
    EXPECT_TRUE(r1->HasPlusSign()); // SW1 still missing
    // R1 is still selected from above; the first extension must leave the selection alone, as this
    // call works on it.
    EXPECT_EQ(view.OnExtendL2Neighbor(), 1);
    EXPECT_EQ(Find("SW1")->GetType(), 1009);
    EXPECT_FALSE(r1->HasPlusSign());
    // The two steps are undone one by one.
    EXPECT_EQ(view.GetMapEditCtrl()->GetUndoCount(), 2u);
    view.OnFileUndo();
    view.OnFileUndo();
    EXPECT_EQ(Find("R2"), nullptr);
    EXPECT_EQ(Find("SW1"), nullptr);

    // On one interface, and onto a device already on the map (linked only).
    auto group = std::make_unique<CXCmdMultiple>();
    // The fake workspace has nothing on Gi0/9, so the group must stay empty. Gi0/1 then gives R2.
    EXPECT_EQ(view.ExtendOnPortEx("R1", "Gi0/9", 0, group.get()), 0);
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_EQ(view.ExtendOnPortEx("R1", "Gi0/1", 0, group.get()), 1);
    EXPECT_EQ(view.ExtendOnPortEx("R2", "", 0, group.get()), 1); // R3 new, R1 linked already

    // An unknown device joins the LAN of the devices that name it.
    CCompDevice* u1 = view.AddUnknownDevice("U1", {600, 600}, group.get());
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->GetType(), 1036);
    EXPECT_EQ(view.ExtendNuknowDeviceOnLan("U1", group.get()), 1);
    EXPECT_EQ(map.GetDirectNeighbors(u1), std::vector<CCompDevice*>{Find("R2")});
    // The group holds R2, R3, U1 and their links. As one step, it takes a single undo to get back
    // to the two components of the fixture.
    view.GetMapEditCtrl()->AddMultiCmdToUndoList(std::move(group));
    view.OnFileUndo();
    EXPECT_EQ(map.GetCompCount(), 2u); // R1 and its label
}

TEST_F(OpsFixture, InstantMonitoringMarksDevicesAndTheSessionFollowsUndo)
{
    int notices = 0;
    QObject::connect(&view, &CTopologyBaseView::instantMonitorChanged, [&] { ++notices; });
    EXPECT_TRUE(view.AddDeviceToInstantMonitor("R1"));
    EXPECT_FALSE(view.AddDeviceToInstantMonitor("R1"));
    EXPECT_FALSE(view.AddDeviceToInstantMonitor("NOPE"));
    EXPECT_TRUE(view.AddDeviceInterfaceToInstantMonitor("R1", "Gi0/1"));
    CCompDevice* host = map.AddDeviceComponent(RectAround({400, 200}, 40, 40), 1004, 1004);
    host->SetDevNmgrID("H1");
    EXPECT_FALSE(view.AddDeviceToInstantMonitor("H1")); // end systems are not monitored
    // The result counts devices: 1 for R1. The session below has two entries, because a marked
    // interface is kept as device|interface next to the plain device name.
    EXPECT_EQ(view.RestartInstantMonitor(), 1);
    EXPECT_TRUE(map.IsMonitoring());
    EXPECT_EQ(view.GetMonitorSession(), (std::set<std::string>{"R1", "R1|Gi0/1"}));
    EXPECT_EQ(notices, 1);

    std::vector<std::string> devs, ifs;
    view.GetDevicesAndIfs(devs, ifs);
    view.GetMapEditCtrl()->SetObjectSelect(r1);
    view.OnDelete();
    std::vector<std::string> devsNow, ifsNow;
    view.GetDevicesAndIfs(devsNow, ifsNow);
    // Takes the current lists before the earlier ones. R1 was there earlier and is gone now, so it
    // and its interface leave the session and monitoring stops.
    view.AdjustInstantMonitorAfterUndoOrRedo(devsNow, devs, ifsNow, ifs);
    EXPECT_TRUE(view.GetMonitorSession().empty());
    EXPECT_FALSE(map.IsMonitoring());
    view.OnFileUndo();
    view.GetDevicesAndIfs(devsNow, ifsNow);
    // With empty earlier lists, what is marked now counts as newly arrived, so R1 and R1|Gi0/1
    // join the session again.
    view.AdjustInstantMonitorAfterUndoOrRedo(devsNow, {}, ifsNow, {});
    EXPECT_EQ(view.GetMonitorSession().size(), 2u);

    EXPECT_TRUE(view.RemoveDeviceFromInstantMonitor("R1"));
    // Nothing is left to monitor, so the restart counts 0 and ends monitoring, though R1|Gi0/1 was
    // not removed by a call of its own.
    EXPECT_EQ(view.RestartInstantMonitor(), 0);
    EXPECT_FALSE(map.IsMonitoring());
    // R1 was deleted and restored in between and is still listed ahead of H1, so undo has to put
    // it back at its old place.
    EXPECT_EQ(view.GetMapDeviceNames(), (std::vector<std::string>{"R1", "H1"}));
}

TEST_F(OpsFixture, LegendColoursAndThePrintPage)
{
    EXPECT_TRUE(view.IsHighlightLengendEmpty());
    EXPECT_EQ(view.ApplyDeviceListColors({{"Core", MakeRGB(0, 200, 0), {"R1", "GONE"}, {}}}), 1);
    EXPECT_FALSE(view.IsHighlightLengendEmpty());
    EXPECT_TRUE(r1->HasBackColor());
    ASSERT_NE(map.FindColorCategory("Core"), nullptr);
    EXPECT_TRUE(view.IsLengendVisible());
    view.OnBtnClickedLegend();
    EXPECT_FALSE(view.IsLengendVisible());

    // The page holds the whole map: 2000 x 1500 onto 400 x 300.
    QImage page(400, 300, QImage::Format_RGB32);
    // The scale 400 / 2000 = 0.2 puts R1's 160..240 at 32..48, so pixel 33 is just inside its
    // corner. The black fill shows that the page paints its own white background: an untouched
    // pixel would stay black.
    page.fill(Qt::black);
    {
        QPainter p(&page);
        view.RenderPrintPage(p, QRect(0, 0, 400, 300));
    }
    EXPECT_EQ(page.pixel(33, 33), qRgb(0, 200, 0)); // the corner of R1 (160..240) in its back colour
    EXPECT_EQ(page.pixel(390, 290), qRgb(255, 255, 255));

    platform::UiScript script;
    // The answer has to be queued first; the dialog takes it while OnFilePrintPreview is still
    // running.
    script.PushReject();
    EXPECT_EQ(view.OnFilePrintPreview(), platform::IDCANCEL);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].className, "QPrintPreviewDialog");
}

TEST_F(OpsFixture, LabelsShowHideMoveAndEditInPlace)
{
    CCompLabel* label = CMapCompFinder(&map).FindLabel(r1->GetId());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(view.ShowDeviceLables(LABEL_DEVICE_NAME, false), 1);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_EQ(view.ShowDeviceLables(LABEL_DEVICE_NAME, true), 1);

    view.show();
    CEmbedEdit* edit = view.StartLabelEdit(label);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(view.GetEmbedEdit(), edit);
    edit->setText("core");
    // Ending writes the text to the label and lets the editor go, so edit must not be used after
    // this call.
    view.EndEditing(); // the next click in the view ends it the same way
    EXPECT_EQ(view.GetEmbedEdit(), nullptr);
    EXPECT_EQ(label->GetText(), "core");

    label->SetReadOnly(true);
    EXPECT_EQ(view.StartLabelEdit(label), nullptr);
    // Made editable again first, so that the refusal below comes from the monitor label kind and
    // not from the read-only flag.
    label->SetReadOnly(false);
    label->SetLabelKind(LABEL_MONITOR);
    EXPECT_EQ(view.StartLabelEdit(label), nullptr);
}

TEST_F(OpsFixture, TheTracerDragsAControlPointOfTheFollowedCurve)
{
    CCompDevice* r2 = map.AddDeviceComponent(RectAround({400, 200}, 40, 40), 1000);
    auto b = std::make_unique<CCompBezierLink>();
    b->SetEnds(r1->GetId(), r2->GetId());
    // Offsets count from each end device's centre: (200, 200) + (0, -40) gives (200, 160), and the
    // second end gives (400, 160).
    b->SetControlOffsets({0, -40}, {0, -40});
    auto* curve = static_cast<CCompBezierLink*>(map.AddNewComponent(std::move(b)));
    ASSERT_EQ(curve->GetControl1(), (GPoint{200, 160}));

    CBezierTracer& tracer = view.GetBezierTracer();
    tracer.SelectLinkBezier(&map, curve);
    EXPECT_EQ(tracer.HitHandle({200, 160}), 0); // not shown yet
    tracer.Show(true);
    map.SetZoom(2.0);
    // The tracer takes zoomed points. At zoom 2 the handles are at (400, 320) and (800, 320); the
    // result is the handle's number, with 0 for none.
    EXPECT_EQ(tracer.HitHandle({400, 320}), 1);
    EXPECT_EQ(tracer.HitHandle({800, 320}), 2);
    ASSERT_TRUE(tracer.BeginDrag({400, 320}));
    // (400, 200) divided by the zoom of 2 is map point (200, 100), the new first control point;
    // the second must not move.
    tracer.DragTo({400, 200});
    EXPECT_TRUE(tracer.EndDrag());
    EXPECT_EQ(curve->GetControl1(), (GPoint{200, 100}));
    EXPECT_EQ(curve->GetControl2(), (GPoint{400, 160}));

    auto held = map.DetachComponent(curve);
    EXPECT_EQ(tracer.GetLink(), nullptr);
    EXPECT_FALSE(tracer.IsShown());
}

TEST_F(OpsFixture, PastingAConfigurationAddsItsHost)
{
    // Text without a hostname line names no device, so nothing is added and, by the count below,
    // no undo step is made.
    EXPECT_EQ(view.PasteConfigText("interface Gi0/1\n no shutdown\n"), "");
    EXPECT_EQ(view.PasteConfigText("!\nversion 15.2\nhostname R3\n!\n"), "R3");
    ASSERT_NE(Find("R3"), nullptr);
    EXPECT_EQ(view.PasteConfigText("hostname R3\n"), "R3"); // once only
    EXPECT_EQ(view.GetMapEditCtrl()->GetUndoCount(), 1u);
    view.OnFileUndo();
    EXPECT_EQ(Find("R3"), nullptr);
}

namespace {
struct ValidatingView : CTopologyBaseView {
    struct Ws : IMapWorkspace {
        std::optional<MapWorkspaceDevice> FindDevice(const std::string& n) const override
        {
            if (n == "R1")
                return MapWorkspaceDevice{1000, false, {}};
            return std::nullopt;
        }
    } ws;
    const IMapWorkspace* GetMapWorkspace() const override { return &ws; }
};
} // namespace

TEST(ViewValidate, ShowingCheckFailuresMarksTheDeviceTheWorkspaceLacksOnScreen)
{
    CNetMap map;
    CCompDevice* r1 = map.AddDeviceComponent(RectAround({100, 100}, 40, 40), 1000);
    r1->SetDevNmgrID("R1");
    CCompDevice* x = map.AddDeviceComponent(RectAround({300, 100}, 40, 40), 1000);
    x->SetDevNmgrID("X");
    ValidatingView view;
    view.resize(500, 300);
    view.SetNetMap(&map);
    view.show();
    map.ShowCheckFailState(1);
    EXPECT_EQ(view.KelMapValidate(), 1);
    EXPECT_TRUE(x->IsCheckFailed());
    EXPECT_FALSE(r1->IsCheckFailed());
    QApplication::processEvents();
    const QImage img = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    // The devices reach 40 to each side, so the failed one's left edge is at 260 and pixel 257
    // lies 3 outside it, where the failure mark is painted. The same spot beside R1 must not be
    // red.
    EXPECT_TRUE(red(img.pixel(300 - 43, 100)));
    EXPECT_FALSE(red(img.pixel(100 - 43, 100)));
}

TEST(ViewLayout, GridAndTreeModesAndTheKeepFirstRule)
{
    CNetMap map;
    std::vector<CCompDevice*> d;
    for (int i = 0; i < 12; ++i) {
        // The starting points run from right to left, so a layout ordered by x would give the
        // reverse of map order.
        d.push_back(map.AddDeviceComponent(RectAround({3000 - i * 37, 2000 + i * 11}, 40, 40), 1000));
        d.back()->SetDevNmgrID("D" + std::to_string(i));
    }
    auto link = [&](int a, int b) {
        auto l = std::make_unique<CCompLink>();
        l->SetEnds(d[std::size_t(a)]->GetId(), d[std::size_t(b)]->GetId());
        map.AddNewComponent(std::move(l));
    };
    link(0, 5);
    link(0, 7);
    link(7, 3);
    CTopologyBaseView view;
    view.SetNetMap(&map);
    const int step = IconEdgeForSize(ICON_NORMAL) + 70;

    // Mode 0: ten to a row from (100, 100), in map order.
    CXCmdMultiple grid;
    EXPECT_EQ(view.AutoLayout(&grid, 0, 0, 0), 12);
    EXPECT_EQ(d[0]->GetRect().Center(), (GPoint{100, 100}));
    EXPECT_EQ(d[9]->GetRect().Center(), (GPoint{100 + 9 * step, 100}));
    EXPECT_EQ(d[10]->GetRect().Center(), (GPoint{100, 100 + step}));
    grid.Undo();
    EXPECT_EQ(d[0]->GetRect().Center(), (GPoint{3000, 2000}));

    // Mode 1 on a selection with keepFirst: D0 stays, its neighbours form the
    // next row, D3 (two links away) the one after.
    CMapEditCtrl* edit = view.GetMapEditCtrl();
    // The eight devices left unselected take no part, so the count is 4. D3 gets its row from the
    // chain D0 - D7 - D3.
    for (int i : {0, 3, 5, 7})
        edit->SetObjectSelect(d[std::size_t(i)], CBaseEditControl::SELECT_ADD);
    EXPECT_EQ(view.AutoLayout(nullptr, 1, 1, 1), 4);
    const GPoint top = d[0]->GetRect().Center();
    EXPECT_EQ(top, (GPoint{3000, 2000}));
    EXPECT_EQ(d[5]->GetRect().Center().y, top.y + step);
    EXPECT_EQ(d[7]->GetRect().Center().y, top.y + step);
    EXPECT_EQ(d[3]->GetRect().Center().y, top.y + 2 * step);
    EXPECT_NE(d[5]->GetRect().Center().x, d[7]->GetRect().Center().x);
}
