/*
 * Drives a shown topology view the way a user would and checks the result in the map and in the
 * painted pixels. ViewFixture puts two blue devices and a red link between them on a map, binds
 * the view to it and lets Qt process the first events; the tests then send mouse events or
 * commands and often grab the viewport. At zoom 1 and scroll 0 a viewport pixel equals a map
 * point, which is why pixel checks can use the devices' own coordinates. Deletes, drags, paths and
 * drops are taken back with OnFileUndo.
 */
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CScribbleDrawTool.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CDropAssistantBase.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapPathDisplay.h"

#include "platform/ui/MessageTarget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace graphics;

namespace {

// Accepts one command id and counts it. With handles left at 0 it refuses the ids sent in these
// tests, so it can be registered as a bystander.
struct CountingTarget : platform::CmdTarget {
    bool OnCmdMsg(UINT id, int code, void*, void*) override
    {
        if (id != handles || code != platform::CN_COMMAND)
            return false;
        ++hits;
        return true;
    }
    UINT handles = 0;
    int hits = 0;
};

struct ViewFixture : ::testing::Test {
    void SetUp() override
    {
        r1 = Add("R1", 100, 100);
        r2 = Add("R2", 400, 100);
        auto l = std::make_unique<CCompLink>();
        l->SetEnds(r1->GetId(), r2->GetId());
        l->SetColor(MakeRGB(255, 0, 0));
        l->SetWidth(3);
        link = static_cast<CCompLink*>(map.AddNewComponent(std::move(l)));
        view.resize(600, 400);
        view.SetNetMap(&map);
        view.show();
        QApplication::processEvents();
    }
    CCompDevice* Add(const std::string& name, int x, int y)
    {
        CCompDevice* d = map.AddDeviceComponent(RectAround({x, y}, 40, 40), 1000);
        d->SetDevNmgrID(name);
        return d;
    }
    QImage Grab()
    {
        QApplication::processEvents();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Sends the event straight to the viewport, so it is handled before the call returns. On
    // release the held buttons are empty, as Qt reports the state after the button went up.
    void Mouse(QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(pos), view.viewport()->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, mods);
        QApplication::sendEvent(view.viewport(), &e);
    }
    // Declared before the view, so the view is destroyed first and is not left bound to a dead
    // map.
    CNetMap map;
    CTopologyBaseView view;
    CCompDevice* r1 = nullptr;
    CCompDevice* r2 = nullptr;
    CCompLink* link = nullptr;
};

bool IsBlue(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 80;
}
bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsWhite(QRgb c)
{
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}

} // namespace

TEST_F(ViewFixture, PaintsDevicesAndLinksWhereTheyAreAndFollowsScrollAndZoom)
{
    QImage img = Grab();
    EXPECT_TRUE(IsBlue(img.pixel(100, 100)));
    EXPECT_TRUE(IsBlue(img.pixel(400, 100)));
    EXPECT_TRUE(IsRed(img.pixel(250, 100)));
    EXPECT_TRUE(IsWhite(img.pixel(250, 300)));

    // At half size map point (100, 100) is painted at (50, 50) and the link's middle (250, 100) at
    // (125, 50); pixel (100, 100) then shows the empty map point (200, 200).
    view.OnSetZoom(0.5);
    img = Grab();
    EXPECT_TRUE(IsBlue(img.pixel(50, 50)));
    EXPECT_TRUE(IsRed(img.pixel(125, 50)));
    EXPECT_TRUE(IsWhite(img.pixel(100, 100)));

    view.OnSetZoom(1.0);
    view.ScrollToPosition(QPoint(50, 20));
    img = Grab();
    // R2's centre (400, 100) less the scroll of (50, 20) gives pixel (350, 80); ClientToDoc must
    // add exactly that shift back.
    EXPECT_TRUE(IsBlue(img.pixel(350, 80))); // R2 moved with the scroll
    EXPECT_EQ(view.ClientToDoc(QPoint(350, 80)), (GPoint{400, 100}));
    EXPECT_EQ(view.HitTestDevice(view.ClientToDoc(QPoint(350, 80)), 1.0), r2);
}

TEST_F(ViewFixture, DeleteUndoAndRedoThroughTheView)
{
    view.GetMapEditCtrl()->SetObjectSelect(r2);
    view.OnDelete();
    // The link goes together with its end device. Its pointer is still read after the removal, so
    // the removed component has to stay alive for the undo step.
    EXPECT_EQ(map.FindComp(link->GetId()), nullptr);
    QImage img = Grab();
    EXPECT_TRUE(IsWhite(img.pixel(400, 100)));
    EXPECT_TRUE(IsWhite(img.pixel(250, 100)));

    view.OnFileUndo();
    img = Grab();
    EXPECT_TRUE(IsBlue(img.pixel(400, 100)));
    EXPECT_TRUE(IsRed(img.pixel(250, 100)));
    view.OnFileRedo();
    EXPECT_TRUE(IsWhite(Grab().pixel(400, 100)));

    // A read-only map deletes nothing.
    view.OnFileUndo();
    view.GetMapEditCtrl()->SetType(CBaseEditControl::TYPE_READONLY);
    // R1 is selected after the switch, so the delete has a target and it is the read-only type
    // that must stop it.
    view.GetMapEditCtrl()->SetObjectSelect(r1);
    view.OnDelete();
    EXPECT_NE(map.FindComp(r1->GetId()), nullptr);
}

TEST_F(ViewFixture, MouseDragsADeviceAndTheLinkFollows)
{
    view.ScrollToPosition(QPoint(0, 0));
    Mouse(QEvent::MouseButtonPress, {100, 100});
    Mouse(QEvent::MouseMove, {120, 200});
    // The release point differs from the last move, and the device must end at the release point.
    // It was grabbed at its centre, so the centre lands exactly on (150, 300).
    Mouse(QEvent::MouseButtonRelease, {150, 300});
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{150, 300}));
    const QImage img = Grab();
    EXPECT_TRUE(IsBlue(img.pixel(150, 300)));
    EXPECT_TRUE(IsWhite(img.pixel(100, 60))); // the old place is empty
    view.OnFileUndo();
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{100, 100}));
}

TEST_F(ViewFixture, DrawToolsTakeTheMouseWhileCurrent)
{
    auto* tool = static_cast<drawtool::CScribbleDrawTool*>(view.GetDrawTools().AddDrawTool(
        std::make_unique<drawtool::CScribbleDrawTool>(101, 0, 3, MakeRGB(0, 255, 0))));
    view.SetDrawToolType(101, true);
    Mouse(QEvent::MouseButtonPress, {50, 300});
    Mouse(QEvent::MouseMove, {300, 300});
    EXPECT_TRUE(tool->IsDrawing());
    // Press and move give one point each, (50, 300) and (300, 300). Pixel (200, 300), read below,
    // lies on the line between them.
    EXPECT_EQ(tool->GetStroke().size(), 2u);
    const QImage img = Grab();
    EXPECT_GT(qGreen(img.pixel(200, 300)), 200); // the stroke shows
    EXPECT_LT(qRed(img.pixel(200, 300)), 60);
    Mouse(QEvent::MouseButtonRelease, {300, 300});
    EXPECT_FALSE(tool->IsDrawing());
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{100, 100})); // the edit control saw nothing
    view.SetDrawToolType(0, false);
    EXPECT_EQ(view.GetDrawToolType(), 0);
    view.SetDrawToolType(555, false); // no such tool: the selection tool
    EXPECT_EQ(view.GetDrawToolType(), 0);
}

TEST_F(ViewFixture, CommandTargetsByTypeComeBeforeTheView)
{
    auto five = std::make_unique<CountingTarget>();
    five->handles = 33000;
    // Ownership moves to the view below; this pointer stays good as long as the view keeps the
    // target.
    CountingTarget* raw = five.get();
    view.RegisterCmdTarget(5, std::move(five));
    view.RegisterCmdTarget(7, std::make_unique<CountingTarget>());
    EXPECT_EQ(view.GetCmdByType(5), raw);
    EXPECT_NE(view.GetCmdByType(7), nullptr);
    EXPECT_EQ(view.GetCmdByType(6), nullptr);
    EXPECT_TRUE(view.OnCmdMsg(33000, platform::CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(raw->hits, 1);
    EXPECT_FALSE(view.OnCmdMsg(33001, platform::CN_COMMAND, nullptr, nullptr));
}

TEST_F(ViewFixture, ZoomStepsClampAndKeepTheMiddle)
{
    view.OnSetZoom(1.0);
    view.CenterOnPoint(QPoint(400, 100));
    const QPoint before = view.GetVisibleLogicalRect().center();
    view.OnZoom(CTopologyBaseView::ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(map.GetZoom(), CTopologyBaseView::kZoomStep);
    const QPoint after = view.GetVisibleLogicalRect().center();
    // The middle is now in zoomed units; dividing by the zoom gives the position at zoom 1 again,
    // with 2 units of play for rounding.
    EXPECT_NEAR(after.x() / map.GetZoom(), before.x(), 2);
    EXPECT_EQ(view.GetTotalSize(), QSize(map.GetZoomSize().cx, map.GetZoomSize().cy));
    for (int i = 0; i < 40; ++i)
        view.OnZoom(CTopologyBaseView::ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(map.GetZoom(), CNetMap::kMinZoom);
    view.OnSetZoom(view.GetFitZoom());
    EXPECT_LE(view.GetTotalSize().width(), view.viewport()->width());
    EXPECT_LE(view.GetTotalSize().height(), view.viewport()->height());
}

TEST_F(ViewFixture, RefreshMessageRebindsAndDisplayOperations)
{
    CNetMap other;
    other.SetMapSize({5000, 4000});
    view.SetNetMap(&other);
    // The map's size grew behind the view's back; +61 takes it up.
    other.SetMapSize({6000, 4000});
    platform::SendMessage(view.GetMessageTarget(), WM_USER + 61, 0, 0);
    EXPECT_EQ(view.GetTotalSize(), QSize(6000, 4000));
    // Back to the fixture's map: the devices highlighted next are on it, and other is destroyed at
    // the end of this test, before the view.
    view.SetNetMap(&map);

    EXPECT_EQ(view.HighlightDeviceList({"R1", "nope"}, true), 1);
    EXPECT_TRUE(r1->IsHighlighted());
    view.HighlightDeviceList({"R2"}, true);
    EXPECT_FALSE(r1->IsHighlighted());
    view.NoHighlightDeviceList();
    EXPECT_FALSE(r2->IsHighlighted());
    view.BlinkObject(r2);
    EXPECT_TRUE(view.IsBlinking());

    MapOpContext ctx;
    // The call reports failure but still fills in the view.
    EXPECT_FALSE(view.GetMapOpContext(ctx)); // no workspace
    EXPECT_EQ(ctx.view, &view);
}

TEST_F(ViewFixture, PathsAndDropsAreUndoable)
{
    auto* c = Add("R3", 400, 300);
    MapPath path;
    path.hops = {{"R1", "", ""}, {"R2", "", ""}, {"gone", "", ""}, {"R3", "", ""}};
    path.srcText = "10.0.0.1";
    auto group = std::make_unique<CXCmdMultiple>();
    // The new path is recorded in the group, not yet in the undo list; AddMultiCmdToUndoList below
    // turns the group into one step.
    CCompPathLink* shown = ShowPath(path, 8, 0, &view, group.get(), 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetLinkedComps().size(), 3u); // the device not on the map is left out
    EXPECT_EQ(shown->GetPoints().back(), c->GetRect().Center());
    view.GetMapEditCtrl()->AddMultiCmdToUndoList(std::move(group));
    view.OnFileUndo();
    EXPECT_EQ(map.FindComp(shown->GetId()), nullptr);

    MapPath lonely;
    lonely.hops = {{"R1", "", ""}};
    EXPECT_FALSE(ShowRoutingPath(lonely, nullptr, &view, nullptr, false, nullptr));

    CDropAssistantBase drop(&view);
    view.ScrollToPosition(QPoint(0, 0));
    CCompDevice* placed = drop.DropFromStencilBar(CSymbolManager::Instance()->FindSymbol(1002), {200, 300});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetRect().Center(), (GPoint{200, 300}));
    EXPECT_EQ(view.GetMapEditCtrl()->GetCurrentSelect(), placed);
    // A null symbol places nothing and must leave no undo step, or the undo below would take back
    // that step instead of the drop.
    EXPECT_EQ(drop.DropFromStencilBar(nullptr, {10, 10}), nullptr);
    view.OnFileUndo();
    EXPECT_EQ(CMapCompFinder(&map).FindDevice(""), nullptr);
    EXPECT_EQ(map.FindComp(placed->GetId()), nullptr);
}
