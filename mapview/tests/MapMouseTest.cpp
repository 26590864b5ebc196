// The map view under the mouse, as a user works it: drag a device and its
// links follow, resize a shape by a handle, a rubber band and moving what it
// caught, a locked map, the wheel, panning, the property pane following the
// selection, port hover, the detail pop-up, bad text typed or pasted in place,
// and the stamps of configuration files.
#include "MapWindowSupport.h"

#include "mapview/MapConfigStamps.h"
#include "mapview/TextInPlaceEdit.h"
#include "mapview/menus/MapContextMenu.h"

#include "devicetools/dialogs/CMapCfgListDlg.h"
#include "devicetools/dialogs/CStateListCtrl.h"
#include "devicetools/viewer/CShowDeviceConfigFileDlg.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CEmbedEdit.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/topoview/CBezierTracer.h"
#include "outside/topoview/CDeviceDetailWnd.h"
#include "outside/topoview/MapUtil.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/UiScript.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QScrollBar>

#include <filesystem>
#include <fstream>

using namespace mapview::test;
using namespace graphics;
namespace fs = std::filesystem;

namespace {

// The result is in document coordinates, which Click, DoubleClick and Drag take as they are.
// MoveTo and the raw QTest mouse events want client points, so they need ToClient first.
QPoint CentreOf(const CCompBase* c)
{
    const GPoint p = c->GetRect().Center();
    return {p.x, p.y};
}

// The end of the link at the component.
GPoint EndAt(const CCompLink& link, CompId id)
{
    // A link runs from its from-component to the other one, so the first point belongs to the from
    // id. Any other id gets the last point, which is right only when it really is the far end;
    // callers pass links obtained from GetLinksOf.
    const auto& pts = link.GetPoints();
    return link.GetFromId() == id ? pts.front() : pts.back();
}

// A filled rectangle drawn with the drawing bar's tool, left selected.
CCompShape* DrawRectangle(CTopologyView* view, QPoint from, QPoint to)
{
    // A bar that refuses the tool gives nullptr before the mouse is touched, so nothing is dragged
    // across the map with the wrong tool active.
    if (!MapWindowFixture::ClickBar(MapWindowFixture::FrameOf(view), ID_KELMAPDRAWTOOL_RECTANGLE_FULL))
        return nullptr;
    MapWindowFixture::Drag(view, from, to);
    // The new shape is found through the selection, not through a return value of the drag. When
    // nothing is selected, or the selection is not a shape, the cast gives nullptr.
    return dynamic_cast<CCompShape*>(view->GetMapEditCtrl()->GetCurrentSelect());
}

// A free stretch of the sample map, below everything on it.
QPoint FreeSpot(const CNetMap& map)
{
    // Taken from the map's content at the time of the call, 60 units under its lower edge, so the
    // spot does not depend on where the sample keeps its devices.
    return {80, map.GetContentBounds().bottom + 60};
}

} // namespace

TEST_F(MapWindowFixture, DraggingADeviceTakesItsLinksAndLabelAlongAsOneUndoStep)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CCompDevice* dev = CMapCompFinder(map).FindDevice("core-r1");
    ASSERT_NE(dev, nullptr);
    // The rectangles and link ends are copied before the drag, because the components are moved in
    // place and the same pointers are read again afterwards.
    const GRect rect = dev->GetRect();
    const auto links = map->GetLinksOf(dev->GetId());
    ASSERT_FALSE(links.empty());
    std::vector<GPoint> ends;
    for (CCompLink* l : links)
        ends.push_back(EndAt(*l, dev->GetId()));
    CCompLabel* label = map->GetLabelsOf(dev->GetId()).front();
    const GRect labelRect = label->GetRect();
    const std::size_t steps = edit->GetUndoCount();

    Drag(view, CentreOf(dev), CentreOf(dev) + QPoint(120, 70));
    // Offsets are counted from the place before the first drag, so one check serves the drag (120,
    // 70), its undo (0, 0) and its redo. Each link is tested only at the device's end; the other
    // end is not looked at.
    const auto check = [&](int dx, int dy) {
        EXPECT_EQ(dev->GetRect().left, rect.left + dx);
        EXPECT_EQ(dev->GetRect().top, rect.top + dy);
        EXPECT_EQ(label->GetRect().left, labelRect.left + dx);
        for (std::size_t i = 0; i < links.size(); ++i) {
            const GPoint end = EndAt(*links[i], dev->GetId());
            EXPECT_EQ(end.x, ends[i].x + dx) << i;
            EXPECT_EQ(end.y, ends[i].y + dy) << i;
        }
    };
    check(120, 70);
    // Device, label and link ends all moved, yet the count rises by one, so a single undo has to
    // bring them all back.
    EXPECT_EQ(edit->GetUndoCount(), steps + 1);
    // The symbol is drawn where it went, and gone from where it was.
    QApplication::processEvents();
    // The picture is also saved in the build folder, so a failed pixel count can be looked at by
    // eye.
    const QImage shot = view->viewport()->grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral(FERRANOX_BUILD_DIR "/map-device-dragged.png")));
    // Counts pixels that are not pure white, taking every second one and leaving out a margin of
    // 4. The loops step in pixels over a size in document units, so they cover the whole rectangle
    // only at zoom 1.
    const auto inked = [&](const GRect& r) {
        int n = 0;
        const QPoint origin = view->DocToClient({r.left, r.top});
        for (int y = 4; y < r.Height() - 4; y += 2)
            for (int x = 4; x < r.Width() - 4; x += 2)
                n += shot.pixelColor(origin + QPoint(x, y)) != QColor(Qt::white) ? 1 : 0;
        return n;
    };
    EXPECT_GT(inked(dev->GetRect()), 100);
    // The patch of 100 by 60 at the old corner ends before the moved symbol begins, which is at
    // 120 and 70. It gives 46 by 26, or 1196 samples, of which fewer than 30 may be coloured, so a
    // few stray pixels do not fail the test.
    EXPECT_LT(inked(GRect{rect.left, rect.top, rect.left + 100, rect.top + 60}), 30);

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    check(0, 0);
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    check(120, 70);

    // A drag the focus leaves midway is taken back.
    const QPoint from = ToClient(view, CentreOf(dev));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    MoveTo(view, from + QPoint(40, 40), Qt::LeftButton);
    // The device follows the pointer before the button is released. This drag starts from the
    // place the redo restored, hence 120 + 40 = 160 from the original left edge.
    EXPECT_EQ(dev->GetRect().left, rect.left + 160);
    // Another widget in the same frame takes the focus while the button is still down, and the
    // events are processed so that the view hears of it before the check.
    QLineEdit elsewhere(FrameOf(view));
    elsewhere.show();
    elsewhere.setFocus();
    QApplication::processEvents();
    check(120, 70);
    // The release arrives after the drag was taken back, and must neither apply the 40 by 40 move
    // again nor record a step.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 40));
    check(120, 70);
    EXPECT_EQ(edit->GetUndoCount(), steps + 1);
}

TEST_F(MapWindowFixture, AShapeIsResizedByItsHandlesAsOneUndoStep)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    // At this zoom 120 by 80 document units cover 60 by 40 pixels. The expectations below stay in
    // document units, so they also prove that mouse distances are scaled back properly.
    view->OnSetZoom(0.5);
    const QPoint at = FreeSpot(*view->GetNetMap());
    CCompShape* shape = DrawRectangle(view, at, at + QPoint(120, 80));
    ASSERT_NE(shape, nullptr);
    const GRect drawn = shape->GetRect();
    const std::size_t steps = edit->GetUndoCount();

    // Over the bottom-right handle the cursor says so; dragging it grows the shape.
    const QPoint corner(drawn.right, drawn.bottom);
    MoveTo(view, ToClient(view, corner));
    // No button is pressed here: moving over the corner is enough to set the handle index and the
    // cursor, and index 3 is the bottom-right handle.
    EXPECT_EQ(edit->GetHandleIndex(), 3);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeFDiagCursor);
    // The handle moves one to one with the pointer in document units and the opposite corner stays
    // put, so 120 by 80 would become 180 by 120.
    Drag(view, corner, corner + QPoint(60, 40));
    EXPECT_EQ(shape->GetRect(), (GRect{drawn.left, drawn.top, drawn.right + 60, drawn.bottom + 40}));
    // The top-left handle dragged past the other corner stops short of it.
    Drag(view, QPoint(drawn.left, drawn.top), QPoint(drawn.right + 200, drawn.bottom + 200));
    // The right edge is at drawn.right + 60 by now, and the pointer goes 140 beyond it. The size
    // stops at 8 by 8 instead of turning negative or flipping the rectangle over.
    EXPECT_EQ(shape->GetRect().Width(), 8);
    EXPECT_EQ(shape->GetRect().Height(), 8);
    EXPECT_EQ(edit->GetUndoCount(), steps + 2);

    // The two handle drags are undone one at a time, newest first: the collapse to 8 by 8, then
    // the growth. The single redo brings back only the growth.
    view->OnFileUndo();
    EXPECT_EQ(shape->GetRect(), (GRect{drawn.left, drawn.top, drawn.right + 60, drawn.bottom + 40}));
    view->OnFileUndo();
    EXPECT_EQ(shape->GetRect(), drawn);
    view->OnFileRedo();
    EXPECT_EQ(shape->GetRect().right, drawn.right + 60);
}

TEST_F(MapWindowFixture, ARubberBandCatchesWhatItEnclosesAndTheCatchMovesTogether)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    view->OnSetZoom(0.5);
    // The extra 40 units leave room for the band to start 30 units up and left of the first shape
    // and still be on empty map.
    const QPoint at = FreeSpot(*view->GetNetMap()) + QPoint(40, 40);
    CCompShape* a = DrawRectangle(view, at, at + QPoint(100, 60));
    CCompShape* b = DrawRectangle(view, at + QPoint(200, 0), at + QPoint(300, 60));
    ASSERT_TRUE(a && b);
    const GRect ra = a->GetRect(), rb = b->GetRect();
    const std::size_t steps = edit->GetUndoCount();

    // The band from empty space around both.
    Click(view, at - QPoint(30, 30));
    EXPECT_EQ(edit->GetSelectCount(), 0);
    // The two shapes span (0, 0) to (300, 60) relative to at, and the band spans (-30, -30) to
    // (330, 100), so both lie wholly inside it.
    Drag(view, at - QPoint(30, 30), at + QPoint(330, 100));
    ASSERT_EQ(edit->GetSelectCount(), 2);
    EXPECT_TRUE(edit->IsSelected(a) && edit->IsSelected(b));
    EXPECT_EQ(edit->GetUndoCount(), steps); // selecting is no step

    // The press lands on a shape that is already selected, so it has to keep the whole selection
    // and not reduce it to this one. Both then move by (50, 100) in a single undo step.
    Drag(view, CentreOf(a), CentreOf(a) + QPoint(50, 100));
    EXPECT_EQ(a->GetRect().left, ra.left + 50);
    EXPECT_EQ(b->GetRect().top, rb.top + 100);
    EXPECT_EQ(edit->GetUndoCount(), steps + 1);
    view->OnFileUndo();
    EXPECT_EQ(a->GetRect(), ra);
    EXPECT_EQ(b->GetRect(), rb);
    view->OnFileRedo();
    EXPECT_EQ(b->GetRect().left, rb.left + 50);

    // In the multiple-select state a plain click adds to the selection.
    Click(view, at - QPoint(30, 30));
    // State 2 is the multiple-select state and 0 the ordinary one. Both clicks are made without
    // Ctrl, so only the state can explain a count of two.
    view->SetMapState(2);
    Click(view, CentreOf(a));
    Click(view, CentreOf(b));
    EXPECT_EQ(edit->GetSelectCount(), 2);
    view->SetMapState(0);
    Click(view, at - QPoint(30, 30));
    Click(view, CentreOf(a));
    EXPECT_EQ(edit->GetSelectCount(), 1);
}

TEST_F(MapWindowFixture, ALockedMapRefusesEditsUntilItIsUnlocked)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CCompDevice* dev = CMapCompFinder(map).FindDevice("core-r1");
    CCompLabel* label = map->GetLabelsOf(dev->GetId()).front();
    // The command is a toggle: sent once here it locks the map, and sent again further down it
    // unlocks it.
    ASSERT_TRUE(view->RouteCommand(ID_MAP_BAR_CONFIG_LOCK));
    ASSERT_TRUE(map->IsLock());
    const GRect rect = dev->GetRect();
    const std::size_t count = map->GetCompCount();
    const std::size_t steps = edit->GetUndoCount();

    Drag(view, CentreOf(dev), CentreOf(dev) + QPoint(100, 100));
    EXPECT_EQ(dev->GetRect(), rect);
    EXPECT_TRUE(edit->IsSelected(dev)); // selecting still works
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_NE(map->FindComp(dev->GetId()), nullptr);
    const QPoint spot = FreeSpot(*map);
    // DrawRectangle gives nullptr both when the bar refuses the tool and when no shape ends up
    // selected. The component count below settles that nothing was added in either case.
    EXPECT_EQ(DrawRectangle(view, spot, spot + QPoint(80, 60)), nullptr);
    // The same click and double-click open the in-place editor on an unlocked label, so the
    // missing editor is due to the lock.
    Click(view, CentreOf(label));
    DoubleClick(view, CentreOf(label));
    EXPECT_EQ(view->GetEmbedEdit(), nullptr);
    EXPECT_EQ(map->GetCompCount(), count);
    EXPECT_EQ(edit->GetUndoCount(), steps);

    ASSERT_TRUE(view->RouteCommand(ID_MAP_BAR_CONFIG_LOCK));
    EXPECT_FALSE(map->IsLock());
    // The attempt to draw may have left the drawing tool or its edit type active. Both are put
    // back so that the next drag moves the device and does not draw.
    view->SetDrawToolType(0, false);
    edit->SetType(CBaseEditControl::TYPE_EDITING);
    Drag(view, CentreOf(dev), CentreOf(dev) + QPoint(100, 100));
    EXPECT_EQ(dev->GetRect().left, rect.left + 100);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(MapWindowFixture, TheWheelZoomsOrScrollsAsTheZoomModeSays)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    struct Case {
        int zoomMode;
        Qt::KeyboardModifiers mods;
        int delta;
        int zoom;       // +1 in, -1 out, 0 unchanged
        int horizontal; // the scroll's direction on each axis
        int vertical;
    };
    // Mode 0 zooms on a plain wheel; mode 1 scrolls up and down and zooms with Ctrl. Shift scrolls
    // sideways in both modes. A positive delta zooms in or scrolls towards the start, a negative
    // one zooms out or scrolls towards the end.
    const Case cases[] = {
        {0, Qt::NoModifier, 120, 1, 0, 0},       {0, Qt::NoModifier, -120, -1, 0, 0},
        {1, Qt::NoModifier, -120, 0, 0, 1},      {1, Qt::ControlModifier, 120, 1, 0, 0},
        {0, Qt::ControlModifier, -120, -1, 0, 0}, {0, Qt::ShiftModifier, -120, 0, 1, 0},
        {1, Qt::ShiftModifier, 120, 0, -1, 0},
    };
    for (const Case& c : cases) {
        CGlobalSet::Instance()->SetZoomMode(c.zoomMode);
        // Each case starts again from zoom 2.0 and a position away from the origin, so there is
        // room to scroll either way. The position is read back, not assumed to be 600, 600.
        view->OnSetZoom(2.0);
        view->ScrollToPosition(QPoint(600, 600));
        const QPoint scroll = view->GetScrollPosition();
        Wheel(view, c.delta, c.mods);
        const double z = map->GetZoom();
        EXPECT_EQ(z > 2.0 ? 1 : z < 2.0 ? -1 : 0, c.zoom) << c.zoomMode << " " << c.delta;
        if (c.zoom == 0) {
            const QPoint now = view->GetScrollPosition();
            // The difference of the two comparisons is the sign of the movement: from 600 to 650
            // gives 1 - 0 = 1, to 550 gives 0 - 1 = -1, and no movement gives 0. The distance
            // itself is not tested.
            EXPECT_EQ((now.x() > scroll.x()) - (now.x() < scroll.x()), c.horizontal) << c.zoomMode << " " << c.delta;
            EXPECT_EQ((now.y() > scroll.y()) - (now.y() < scroll.y()), c.vertical) << c.zoomMode << " " << c.delta;
        }
    }
    // The zoom mode lives in a global object that outlasts this test, so it is left at 0 for the
    // ones that follow.
    CGlobalSet::Instance()->SetZoomMode(0);
}

TEST_F(MapWindowFixture, TheMiddleButtonAndPanModePanTheMap)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    QWidget* vp = view->viewport();
    view->OnSetZoom(2.0);
    view->ScrollToPosition(QPoint(300, 300));

    // A middle-button drag pans while the button is held.
    const QPoint start(400, 300);
    QTest::mousePress(vp, Qt::MiddleButton, Qt::NoModifier, start);
    EXPECT_TRUE(view->IsPanning());
    MoveTo(view, start - QPoint(50, 40), Qt::MiddleButton);
    // The map follows the pointer, so the scroll position moves the opposite way: 50 left and 40
    // up turns 300, 300 into 350, 340. The next move is 60 from the start, giving 360 and not 350
    // + 60.
    EXPECT_EQ(view->GetScrollPosition(), QPoint(350, 340));
    MoveTo(view, start - QPoint(60, 40), Qt::MiddleButton);
    EXPECT_EQ(view->GetScrollPosition(), QPoint(360, 340));
    QTest::mouseRelease(vp, Qt::MiddleButton, Qt::NoModifier, start - QPoint(60, 40));
    EXPECT_FALSE(view->IsPanning());
    MoveTo(view, start);
    EXPECT_EQ(view->GetScrollPosition(), QPoint(360, 340));

    // In pan mode the left button pans from empty map; a right press ends it.
    view->SetPanFlag(true);
    CNetMap* map = view->GetNetMap();
    QPoint empty(20, 20);
    // Panning with the left button starts only from empty map, so the test first makes sure that
    // nothing lies under this point.
    ASSERT_EQ(map->HitTest(view->ClientToDoc(empty), map->GetZoom()), nullptr);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_TRUE(view->IsPanning());
    MoveTo(view, empty + QPoint(30, 30), Qt::LeftButton);
    // From 360, 340, moving the pointer 30 right and 30 down takes 30 off each axis.
    EXPECT_EQ(view->GetScrollPosition(), QPoint(330, 310));
    // The left button is still held when the right one is pressed. Only the pan under way ends,
    // not the mode: the next left press pans again. Both releases are sent so that no button stays
    // down.
    QTest::mousePress(vp, Qt::RightButton, Qt::NoModifier, empty + QPoint(30, 30));
    EXPECT_FALSE(view->IsPanning());
    QTest::mouseRelease(vp, Qt::RightButton, Qt::NoModifier, empty + QPoint(30, 30));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, empty + QPoint(30, 30));
    // The pan-and-zoom pane's message ends a pan too.
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, empty);
    ASSERT_TRUE(view->IsPanning());
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), CTopologyView::WM_STOP_PAN, 0, 0), 0);
    EXPECT_FALSE(view->IsPanning());
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, empty);

    // A press on a device selects it rather than panning.
    CCompDevice* dev = CMapCompFinder(map).FindDevice("core-r1");
    view->OnSetZoom(1.0);
    Click(view, CentreOf(dev));
    EXPECT_FALSE(view->IsPanning());
    EXPECT_TRUE(view->GetMapEditCtrl()->IsSelected(dev));
}

TEST_F(MapWindowFixture, ThePropertyPaneFollowsTheSelectionAndADoubleClickFloatsThePanZoomPane)
{
    RecordingHost host;
    // The host is set before the map is opened and lives on this test's stack, so it is taken out
    // again at the end, before it goes out of scope.
    SetMapHost(&host);
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapCompFinder finder(view->GetNetMap());
    CCompDevice* r1 = finder.FindDevice("core-r1");
    CCompDevice* r2 = finder.FindDevice("core-r2");
    const QPoint empty = FreeSpot(*view->GetNetMap());

    // Drops whatever was recorded while the map was opening, so that the first click can be
    // counted exactly.
    host.shown.clear();
    Click(view, CentreOf(r1));
    ASSERT_EQ(host.shown.size(), 1u);
    // The flag is false when the pane merely follows the selection and true when the property
    // command asks for it, as checked further down.
    EXPECT_EQ(host.shown.back(), (std::pair<const CCompBase*, bool>{r1, false}));
    Click(view, CentreOf(r2), Qt::ControlModifier);
    EXPECT_EQ(host.shown.size(), 1u); // two selected: the pane stays
    Click(view, empty);
    EXPECT_EQ(host.shown.back(), (std::pair<const CCompBase*, bool>{nullptr, false}));
    Click(view, CentreOf(r2));
    view->RouteCommand(ID_PROPERTY_WINDOW);
    EXPECT_EQ(host.shown.back(), (std::pair<const CCompBase*, bool>{r2, true}));

    // Nothing selected, a double-click on empty map floats the pane at 180 x 150.
    Click(view, empty);
    DoubleClick(view, empty);
    ASSERT_EQ(host.floated.size(), 1u);
    EXPECT_EQ(host.floated[0].first, ID_PANZOOM_PANE);
    const QRect client = view->viewport()->rect();
    // The position is on the screen, not in the view. With a viewport 800 wide, right() is 799, so
    // the pane starts at 599 and its 180 pixels end about 20 short of the edge.
    EXPECT_EQ(host.floated[0].second,
              QRect(view->viewport()->mapToGlobal(QPoint(client.right() - 200, client.top() + 120)), QSize(180, 150)));
    SetMapHost(nullptr);
}

TEST_F(MapWindowFixture, HoverOnAPortLabelAndTheDetailPopupOfARouter)
{
    SampleWorkspace ws;
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CMapCompFinder finder(map);
    CCompDevice* sw = finder.FindDevice("dist-sw1");
    CCompDevice* r1 = finder.FindDevice("core-r1");
    ASSERT_TRUE(sw && r1);
    // The label carries the full port name as well as a shorter text, so the hover check below can
    // tell which of them is reported: it must be the port name.
    auto port = std::make_unique<CCompLabel>();
    port->SetOwnerId(sw->GetId());
    port->SetLabelKind(LABEL_INTERFACE);
    port->SetPortName("GigabitEthernet1/0/1");
    port->SetText("Gi1/0/1");
    port->SetRect({sw->GetRect().right + 10, sw->GetRect().top, sw->GetRect().right + 70, sw->GetRect().top + 14});
    CCompBase* label = map->AddNewComponent(std::move(port));

    // Two moves one unit apart, both inside the label of 60 by 14, so the hover has to hold while
    // the pointer moves within it.
    MoveTo(view, ToClient(view, CentreOf(label)));
    MoveTo(view, ToClient(view, CentreOf(label) + QPoint(1, 0)));
    EXPECT_EQ(GuiMapCenter::Instance()->GetHoveredPort(),
              (std::pair<std::string, std::string>{"dist-sw1", "GigabitEthernet1/0/1"}));
    MoveTo(view, ToClient(view, CentreOf(r1)));
    EXPECT_EQ(GuiMapCenter::Instance()->GetHoveredPort().first, "");

    // A click on a router's detail mark shows its interfaces; the next click hides them.
    r1->SetShowDetail(true);
    // The mark's area depends on the zoom, so it is asked for at the map's current one, and its
    // centre is used as a document point.
    const GRect mark = r1->GetDetailArea(map->GetZoom(), false);
    Click(view, QPoint(mark.Center().x, mark.Center().y));
    auto* popup = view->findChild<CDeviceDetailWnd*>(QStringLiteral("DeviceDetailL3"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->GetText().startsWith(QStringLiteral("core-r1\n"))) << popup->GetText().toStdString();
    Click(view, CentreOf(r1) - QPoint(20, 20));
    EXPECT_FALSE(popup->isVisible());
    // Away from the mark the symbol only selects.
    Click(view, CentreOf(r1) - QPoint(20, 20));
    EXPECT_FALSE(popup->isVisible());
    QXRoot::Instance()->CloseCurrentBaseline(false);
}

TEST(InPlaceText, ControlCharactersGoAndLongTextsAreCut)
{
    // One character in four UTF-8 bytes, but two QChars in a QString, which matters where the text
    // is cut.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // a pair of surrogates
    struct Case {
        QString in;
        bool refused;
        QString clean;
    };
    // Tabs, line breaks, 0x01, 0x7f and the replacement character 0xFFFD count as refused and are
    // dropped; surrogates are kept. Length alone is no reason to refuse: 300 characters are cut to
    // 255. With 254 characters and the emoji there are 256 units, and a cut at 255 would leave
    // half a pair, so the result is 254. The literal is split after \x7f because the a that
    // follows would be read as another hex digit.
    const Case cases[] = {
        {QStringLiteral("core-r1"), false, QStringLiteral("core-r1")},
        {QStringLiteral("a\tb\nc"), true, QStringLiteral("abc")},
        {QString::fromUtf8("bin\x01\x7f" "ary"), true, QStringLiteral("binary")},
        {QString(QChar(0xFFFD)) + QStringLiteral("x"), true, QStringLiteral("x")},
        {QStringLiteral("r") + emoji, false, QStringLiteral("r") + emoji},
        {QString(300, QLatin1Char('x')), false, QString(255, QLatin1Char('x'))},
        {QString(254, QLatin1Char('x')) + emoji, false, QString(254, QLatin1Char('x'))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInPlaceLineEdit::HasControlCharacters(c.in), c.refused) << c.in.toStdString();
        EXPECT_EQ(CInPlaceLineEdit::Clean(c.in), c.clean) << c.in.toStdString();
    }
}

TEST_F(MapWindowFixture, PastedBinaryIsRefusedALongLabelIsCutAndTheMapStillLoads)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CCompLabel* label = map->GetLabelsOf(CMapCompFinder(map).FindDevice("core-r1")->GetId()).front();
    Click(view, CentreOf(label));
    DoubleClick(view, CentreOf(label));
    CEmbedEdit* editor = view->GetEmbedEdit();
    ASSERT_NE(editor, nullptr);

    QClipboard* clipboard = QGuiApplication::clipboard();
    // The length of 7 covers the bytes up to the last \x01. The null character is added as a
    // QChar, since a QString can hold one in its middle.
    clipboard->setText(QString::fromLatin1("\x7f" "ELF\x02\x01\x01", 7) + QChar(0) + QStringLiteral("x"));
    editor->setCursorPosition(editor->text().size());
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // The whole paste is refused, not cleaned: stripping only the control characters would have
    // left core-r1ELFx.
    EXPECT_EQ(editor->text(), QStringLiteral("core-r1"));
    EXPECT_EQ(editor->GetLastMessage(), CInPlaceLineEdit::RefusedMessage());

    clipboard->setText(QString(300, QLatin1Char('w')));
    // With everything selected the paste replaces the old name, so the full limit is open to the
    // pasted text. It is shortened and accepted with a message, and Return then stores it in the
    // label.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text().size(), CInPlaceLineEdit::kMaxText);
    EXPECT_EQ(editor->GetLastMessage(), CInPlaceLineEdit::CutMessage());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(label->GetText(), std::string(255, 'w'));

    // Typing into a text component goes through the same field.
    auto t = std::make_unique<CCompText>(TYPE_TEXT);
    t->SetRect({1200, 900, 1360, 940});
    auto* text = static_cast<CCompText*>(map->AddNewComponent(std::move(t)));
    ASSERT_TRUE(view->StartTextEdit(text));
    // This editor is a child of the viewport and is looked up by type, while the label's editor
    // comes from GetEmbedEdit.
    auto* typing = view->viewport()->findChild<TextInPlaceEdit*>();
    ASSERT_NE(typing, nullptr);
    // The field holds a single line, so a line break is enough to refuse the paste. Typing then
    // yields exactly uplink, which shows that nothing of the clipboard text got in.
    clipboard->setText(QStringLiteral("line one\r\nline two"));
    QTest::keyClick(typing, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(typing->GetLastMessage(), CInPlaceLineEdit::RefusedMessage());
    QTest::keyClicks(typing, QStringLiteral("uplink"));
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_EQ(text->GetText(), "uplink");

    CTopologyDoc* again = SaveAndReopen(doc);
    ASSERT_NE(again, nullptr);
    CNetMap* reread = ViewOf(again)->GetNetMap();
    // The reopened map has its own components, so the label is looked up again by device name; the
    // earlier pointers belong to the first document.
    const auto labels = reread->GetLabelsOf(CMapCompFinder(reread).FindDevice("core-r1")->GetId());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front()->GetText(), std::string(255, 'w'));
}

TEST_F(MapWindowFixture, TheCopyDialogStampsBothFilesAndShowsAChangedWorkspaceFile)
{
    SampleWorkspace ws;
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    const std::string copy = MapUtil::GetMapConfigPathOfDevice(view->GetMapFilePath().GetFilePath(), "core-r1");
    const std::string own = ws.folder() + "/Config/core-r1.config";
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(own, copy, fs::copy_options::overwrite_existing);
    // Both files get the same time, and only after the copy, since copying gives the new file a
    // time of its own. A day back keeps it well apart from the time set later.
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(copy, dayAgo);
    fs::last_write_time(own, dayAgo);

    // The stamps the dialog shows for core-r1: in the map, in the workspace.
    const auto stamps = [&] {
        std::pair<QString, QString> row;
        platform::UiScript script;
        // The action is queued before the command because the dialog is modal and the command
        // returns only after it closes. Cancelling leaves both files as they are, so the function
        // can be called again.
        script.PushDialogAction([&](QDialog& dialog) -> int {
            CStateListCtrl* list = static_cast<CMapCfgListDlg&>(dialog).GetList();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == QStringLiteral("core-r1"))
                    row = {list->topLevelItem(i)->text(1), list->topLevelItem(i)->text(2)};
            return platform::IDCANCEL;
        });
        view->RouteCommand(ID_CONFIGURATIONFILESINMAP_COPYMAPCONFIGTOWORKSPACE);
        return row;
    };
    const auto before = stamps();
    EXPECT_EQ(before.first, QString::fromStdString(GetMapConfigFileTime("core-r1", view)));
    EXPECT_EQ(before.second, QString::fromStdString(GetWorkspaceConfigFileTime("core-r1")));
    EXPECT_EQ(before.first, before.second);

    // The stream is a temporary, closed at the end of this statement, so a late write cannot
    // replace the modification time set on the next line. Only the workspace stamp may change; the
    // map's must stay.
    std::ofstream(own, std::ios::app) << "! changed on the device\n";
    fs::last_write_time(own, fs::file_time_type::clock::now());
    const auto after = stamps();
    EXPECT_EQ(after.first, before.first);
    EXPECT_NE(after.second, before.second);
    EXPECT_EQ(after.second, QString::fromStdString(GetWorkspaceConfigFileTime("core-r1")));
    QXRoot::Instance()->CloseCurrentBaseline(false);
}

TEST_F(MapWindowFixture, ADoubleClickedRouterOpensItsConfigurationFile)
{
    platform::UiScript script;
    SampleWorkspace ws;
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CCompDevice* r1 = CMapCompFinder(view->GetNetMap()).FindDevice("core-r1");
    // The map's own copy of the file is the one a map view opens.
    const std::string copy = MapUtil::GetMapConfigPathOfDevice(view->GetMapFilePath().GetFilePath(), "core-r1");
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(ws.folder() + "/Config/core-r1.config", copy);
    // Viewers are looked for among all widgets of the application, since they need not be children
    // of the view. The visibility test leaves out those that are closed but not yet destroyed.
    const auto viewers = [] {
        std::vector<CShowDeviceConfigFileDlg*> shown;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<CShowDeviceConfigFileDlg*>(w); v && v->isVisible())
                shown.push_back(v);
        return shown;
    };
    // On the detail mark the double-click is the mark's, not the device's.
    r1->SetShowDetail(true);
    const GRect mark = r1->GetDetailArea(1.0, false);
    Click(view, QPoint(mark.Center().x, mark.Center().y));
    DoubleClick(view, QPoint(mark.Center().x, mark.Center().y));
    EXPECT_TRUE(viewers().empty());

    // Ten units up and left of the centre is still on the symbol but off the mark, so this
    // double-click belongs to the device.
    Click(view, CentreOf(r1) - QPoint(10, 10));
    DoubleClick(view, CentreOf(r1) - QPoint(10, 10));
    const auto shown = viewers();
    // Message boxes are reported before the count is asserted, so if no viewer opened, the failure
    // also shows what the program said.
    for (const auto& box : script.Boxes())
        ADD_FAILURE() << box.text.toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->windowTitle().contains(QStringLiteral("core-r1"))) << shown[0]->windowTitle().toStdString();
    for (auto* v : shown)
        v->close();
    QXRoot::Instance()->CloseCurrentBaseline(false);
}

TEST_F(MapWindowFixture, TheRightButtonSelectsWhatItPressesAndOffersTheMenuOnlyWhileEditing)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CMapCompFinder finder(view->GetNetMap());
    CCompDevice* r1 = finder.FindDevice("core-r1");
    CCompDevice* r2 = finder.FindDevice("core-r2");
    int menus = 0;
    // The chooser stands in for the real menu, which would wait for the user. It counts the calls
    // and returns 0, so no command is chosen. It refers to the local counter and is therefore
    // removed at the end of the test.
    MapContextMenu::SetChooserForTest([&](const MenuItems&) {
        ++menus;
        return UINT(0);
    });
    const auto rightClick = [&](QPoint at) {
        const QPoint client = ToClient(view, at);
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, client);
        // QTest's mouse press does not produce a context-menu event, so one is sent by hand
        // between press and release, at the same point in client and screen coordinates.
        QContextMenuEvent e(QContextMenuEvent::Mouse, client, view->viewport()->mapToGlobal(client));
        QApplication::sendEvent(view->viewport(), &e);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, client);
    };
    Click(view, CentreOf(r1));
    Click(view, CentreOf(r2), Qt::ControlModifier);
    rightClick(CentreOf(r2));
    EXPECT_EQ(edit->GetSelectCount(), 2); // a selection it belongs to stays
    EXPECT_GE(menus, 1);
    rightClick(FreeSpot(*view->GetNetMap()));
    EXPECT_EQ(edit->GetSelectCount(), 0);
    // The device is not selected at this point, so the right press selects it, and it alone.
    rightClick(CentreOf(r1));
    EXPECT_EQ(edit->GetSelection(), (std::vector<CCompBase*>{r1}));

    // While a symbol waits to be placed there is no menu.
    view->ArmDrawingSymbol(1);
    ASSERT_EQ(edit->GetType(), CBaseEditControl::TYPE_PLACING);
    // The earlier right-clicks have raised the counter, so it starts again from zero for the
    // placing state.
    menus = 0;
    rightClick(FreeSpot(*view->GetNetMap()));
    EXPECT_EQ(menus, 0);
    MapContextMenu::SetChooserForTest({});
}

TEST_F(MapWindowFixture, AClickedCurveShowsItsHandlesWhenTheTracerIsOnAndTheyReshapeIt)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CMapCompFinder finder(map);
    auto curve = std::make_unique<CCompBezierLink>();
    curve->SetEnds(finder.FindDevice("core-r1")->GetId(), finder.FindDevice("edge-r2")->GetId());
    // Both control points are pushed 200 units the same way, so the curve bows to one side and its
    // middle lies well away from the control points.
    curve->SetControlOffsets({0, 200}, {0, 200});
    auto* link = static_cast<CCompBezierLink*>(map->AddNewComponent(std::move(curve)));
    const std::vector<GPoint> pts = link->GetDrawPoints();
    // A point the link itself is drawn through, so the click hits the curve and not just its
    // bounding box.
    const GPoint mid = pts[pts.size() / 2];
    CBezierTracer& tracer = view->GetBezierTracer();

    CGlobalSet::Instance()->SetCurveTracer(false);
    Click(view, QPoint(mid.x, mid.y));
    ASSERT_EQ(view->GetMapEditCtrl()->GetCurrentSelect(), link);
    // The tracer takes up the selected curve even while it is switched off; the setting decides
    // only whether the handles show.
    EXPECT_EQ(tracer.GetLink(), link);
    EXPECT_FALSE(tracer.IsShown());

    CGlobalSet::Instance()->SetCurveTracer(true);
    Click(view, QPoint(mid.x, mid.y));
    ASSERT_TRUE(tracer.IsShown());
    // Copied before the drag, because the drag changes the link's own control point. The handle
    // follows the pointer one to one in document units.
    const GPoint c1 = link->GetControl1();
    Drag(view, QPoint(c1.x, c1.y), QPoint(c1.x + 40, c1.y + 30));
    EXPECT_EQ(link->GetControl1(), (GPoint{c1.x + 40, c1.y + 30}));
    EXPECT_FALSE(tracer.IsDragging());
    // A press anywhere else lets the curve go.
    Click(view, FreeSpot(*map));
    EXPECT_FALSE(tracer.IsShown());
    // This setting is global as well, so it is switched off again for the tests that follow.
    CGlobalSet::Instance()->SetCurveTracer(false);
}
