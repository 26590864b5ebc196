// The map window as a user meets it: open the sample map, draw with each
// tool of the drawing bar, link two devices, restyle the link, write a text,
// undo and redo, save and reopen; a read-only map; the window's picture.
#include "MapWindowSupport.h"

#include "mapview/commands/CMapCmdTarget.h"

#include "facetpack/ResourceIds.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

using namespace mapview::test;
using namespace graphics;

namespace {

// Runs the map window through mouse, keyboard and commands, and checks the results in the
// document, the map and the edit control. The helpers supply points on the map and pick entries
// from the drawing bar's pop-ups by object name; the fixture turns map points at zoom 1 into
// client positions when it makes the mouse events. The long drawing test is one chain: counts
// taken early are compared again after undo, redo and reopening, so its stages depend on their
// order. The other tests cover opening, a read-only and a damaged file, the window's picture, and
// styles that suit only some components.
QPoint CentreOf(const CCompBase* c)
{
    const GPoint p = c->GetRect().Center();
    return {p.x, p.y};
}

// A free spot of the map below everything the sample holds.
QPoint FreeSpot(const CNetMap& map, int row)
{
    // The bounds are read anew on each call, so a shape just drawn pushes the next spot further
    // down. The row moves it sideways: row 0 gives x = 60, row 2 gives 60 + 2 * 140 = 340.
    const GRect used = map.GetContentBounds();
    return {60 + row * 140, used.bottom + 80};
}

// Picks a colour from a drawing-bar pop-up's grid, as a click on its swatch.
bool PickFromGrid(CChildFrame* child, UINT popupId, COLORREF c)
{
    QToolButton* popup = child->GetPopupButton(popupId);
    // A missing button or menu answers false, so the caller's assertion fails cleanly instead of a
    // null pointer being used.
    if (!popup || !popup->menu())
        return false;
    // Swatches are named by their colour value as six lower-case hex digits, padded with zeros:
    // the value 255 becomes color0000ff.
    auto* swatch = popup->menu()->findChild<QToolButton*>(QStringLiteral("color%1").arg(c, 6, 16, QLatin1Char('0')));
    if (!swatch)
        return false;
    swatch->click();
    return true;
}

// Works like PickFromGrid for pop-ups that hold actions. The name joins the pop-up's id and the
// value, so width 3 is found as "sample", the id, an underscore and "3". True means only that the
// entry was found and triggered, not that it changed something.
bool PickSample(CChildFrame* child, UINT popupId, const QString& value)
{
    QToolButton* popup = child->GetPopupButton(popupId);
    if (!popup || !popup->menu())
        return false;
    auto* sample = popup->menu()->findChild<QAction*>(QStringLiteral("sample%1_%2").arg(popupId).arg(value));
    if (!sample)
        return false;
    sample->trigger();
    return true;
}

} // namespace

TEST_F(MapWindowFixture, TheSampleMapOpensInAFrameWithItsDrawingBar)
{
    CTopologyDoc* doc = OpenSampleCopy();
    ASSERT_NE(doc, nullptr);
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_GT(view->GetNetMap()->GetCompCount(), 5u);
    // Loading fills the map, but must not leave the document marked as changed.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(child->GetViewId(view), CChildFrame::kPaneFirst);
    EXPECT_TRUE(child->IsDrawingBarVisible());
    // The pop-ups start blue, green, white and black, and the view took them.
    EXPECT_EQ(child->GetLineColor(), MakeRGB(0, 0, 255));
    EXPECT_EQ(child->GetFillColor(), MakeRGB(0, 255, 0));
    EXPECT_EQ(child->GetBkColor(), MakeRGB(255, 255, 255));
    EXPECT_EQ(child->GetTextColor(), 0u);
    // The frame's buttons and the edit control's context hold the colours separately. They must
    // agree from the start, or a first shape would not have the colour that the button shows.
    EXPECT_EQ(view->GetMapEditCtrl()->GetContext().lineColor, MakeRGB(0, 0, 255));
    EXPECT_EQ(view->GetMapEditCtrl()->GetContext().fillColor, MakeRGB(0, 255, 0));
    // Toggling the bar twice restores it; the check follows it.
    ASSERT_TRUE(view->RouteCommand(ID_VIEW_MAP_EDIT_BAR));
    EXPECT_FALSE(child->IsDrawingBarVisible());
    view->RouteCommand(ID_VIEW_MAP_EDIT_BAR);
    EXPECT_TRUE(child->IsDrawingBarVisible());
}

TEST_F(MapWindowFixture, DrawEditUndoRedoSaveAndReopen)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    CNetMap* map = view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    // The drags below still use map points at zoom 1, because the fixture multiplies them by the
    // current zoom.
    view->OnSetZoom(0.5); // everything in sight
    // This baseline serves twice: for the count after drawing and for the map after undoing
    // everything.
    const std::size_t before = map->GetCompCount();

    // Each shape tool of the bar draws its shape.
    struct Tool {
        UINT id;
        int tool;
    };
    // The table's size feeds both the component count and the number of undo steps further down.
    // That works only for tools that draw one component in one step.
    const Tool tools[] = {
        {ID_KELMAPDRAWTOOL_RECTANGLE, 3},      {ID_KELMAPDRAWTOOL_RECTANGLE_FULL, 71},
        {ID_KELMAPDRAWTOOL_ELLIPSE, 5},        {ID_KELMAPDRAWTOOL_ELLIPSE_FULL, 72},
        {ID_KELMAPDRAWTOOL_LINE, 1},           {ID_KELMAPDRAWTOOL_ARROWLINE, 13},
        {ID_KELMAPDRAWTOOL_KELNOTE, 65},
    };
    int row = 0;
    for (const Tool& t : tools) {
        ASSERT_TRUE(ClickBar(child, t.id)) << t.id;
        EXPECT_EQ(edit->GetCurShapeType(), t.tool);
        EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_PLACING);
        EXPECT_EQ(view->GetLastDrawingTool(), t.tool);
        const QPoint at = FreeSpot(*map, row++);
        Drag(view, at, at + QPoint(100, 60));
        // A finished drag returns the control to editing, so a tool serves for one shape and the
        // loop has to click the bar again for the next.
        EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_EDITING) << t.tool;
        QApplication::processEvents();
        // If the drag left a text editor open, Escape ends it without typed text, which would
        // otherwise add an undo step and upset the count below.
        if (QLineEdit* open = OpenTextEditor(view))
            QTest::keyClick(open, Qt::Key_Escape);
    }
    EXPECT_EQ(map->GetCompCount(), before + std::size(tools));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(child->windowTitle().contains(QLatin1Char('*'))) << child->windowTitle().toStdString();

    // The view tools switch the view's tool.
    ASSERT_TRUE(ClickBar(child, ID_KELMAPDRAWTOOL_CURVE));
    EXPECT_EQ(view->GetLastDrawingTool(), 102);
    ASSERT_TRUE(ClickBar(child, ID_KELMAPDRAWTOOL_DEFINE_PATH));
    EXPECT_EQ(view->GetDrawToolType(), 101);
    ASSERT_TRUE(ClickBar(child, ID_KELMAPSTATE_SELECTANDPAN));
    // The path tool chosen above is cleared, so that it is no longer active when the next drag
    // draws the link.
    view->SetDrawToolType(0, false);

    // A line from core-r1 to edge-r2 links them.
    CMapCompFinder finder(map);
    CCompDevice* a = finder.FindDevice("core-r1");
    CCompDevice* b = finder.FindDevice("edge-r2");
    ASSERT_TRUE(a && b);
    // The device may have links already, so the test counts them first and expects one more.
    const std::size_t linksBefore = map->GetLinksOf(a->GetId()).size();
    ASSERT_TRUE(ClickBar(child, ID_KELMAPDRAWTOOL_LINE));
    // This is the same line tool that drew a free line above. Here both ends fall on devices, and
    // the result is a link between them.
    Drag(view, CentreOf(a), CentreOf(b));
    const auto links = map->GetLinksOf(a->GetId());
    ASSERT_EQ(links.size(), linksBefore + 1);
    // Taking the last entry relies on new links being appended; the check after reopening relies
    // on the same order.
    CCompLink* link = links.back();
    EXPECT_EQ(link->GetToId(), b->GetId());
    // The id is kept because undo takes the link off the map, after which the pointer is no longer
    // a sound way to ask for it.
    const CompId linkId = link->GetId();

    // Restyle it: red from the line-colour grid, width 3 from the width pop-up.
    edit->SelectClear();
    edit->SetObjectSelect(link);
    ASSERT_TRUE(PickFromGrid(child, ID_LINECOLOR, MakeRGB(255, 0, 0)));
    // The choice restyles the selected link and also becomes the frame's current line colour. The
    // width below likewise reaches both the link and the edit control's context.
    EXPECT_EQ(link->GetColor(), MakeRGB(255, 0, 0));
    EXPECT_EQ(child->GetLineColor(), MakeRGB(255, 0, 0));
    ASSERT_TRUE(PickSample(child, ID_LINE_THICK, QStringLiteral("3")));
    EXPECT_EQ(link->GetWidth(), 3);
    EXPECT_EQ(edit->GetContext().width, 3);

    // A text: the text tool, a drag, then typing into the editor that opens.
    ASSERT_TRUE(ClickBar(child, ID_KELMAPDRAWTOOL_TEXT));
    const QPoint textAt = FreeSpot(*map, 0) + QPoint(0, 150);
    Drag(view, textAt, textAt + QPoint(160, 40));
    QLineEdit* typing = nullptr;
    // The editor may open some time after the drag, so the test polls for it. The predicate stores
    // the pointer, which is therefore set once the assertion has passed.
    ASSERT_TRUE(uitest::waitUntil([&] { return (typing = OpenTextEditor(view)) != nullptr; }));
    QTest::keyClicks(typing, QStringLiteral("Core uplink"));
    QTest::keyClick(typing, Qt::Key_Return);
    auto* text = dynamic_cast<CCompText*>(edit->GetCurrentSelect());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Core uplink");

    // Undo takes back every step (the styles are no steps), redo brings them:
    // the shapes, the link, the text and what was typed into it.
    const std::size_t all = map->GetCompCount();
    // Seven shapes, the link, the text and its typing make 7 + 3 = 10 steps.
    const std::size_t steps = std::size(tools) + 3;
    EXPECT_EQ(edit->GetUndoCount(), steps);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back only the typing. The text component is still on the map, so its
    // pointer may be read here, but not after the undos that follow.
    EXPECT_EQ(text->GetText(), "");
    // Starts at 1 because one undo has been done already; nine more empty the history. The redo
    // loop below starts at 0 and repeats all ten.
    for (std::size_t i = 1; i < steps; ++i)
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(map->GetCompCount(), before);
    EXPECT_EQ(map->FindComp(linkId), nullptr);
    for (std::size_t i = 0; i < steps; ++i)
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(map->GetCompCount(), all);
    ASSERT_NE(map->FindComp(linkId), nullptr);

    // Save, close and open again: everything is as it was.
    ASSERT_TRUE(view->RouteCommand(ID_MAP_SAVE));
    EXPECT_FALSE(doc->IsModified());
    // The path is copied before closing, since the document, its view and its map must not be used
    // afterwards. What is compared later are plain values: counts, the path and colours.
    const QString path = doc->GetPathName();
    doc->OnCloseDocument();
    QApplication::processEvents();
    CTopologyDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    CNetMap* reread = ViewOf(again)->GetNetMap();
    EXPECT_EQ(reread->GetCompCount(), all);
    // A finder belongs to one map, so the reopened map needs its own.
    CMapCompFinder refind(reread);
    const auto relinks = reread->GetLinksOf(refind.FindDevice("core-r1")->GetId());
    ASSERT_EQ(relinks.size(), linksBefore + 1);
    EXPECT_EQ(relinks.back()->GetColor(), MakeRGB(255, 0, 0));
    EXPECT_EQ(relinks.back()->GetWidth(), 3);
    bool sawText = false;
    std::size_t shapes = 0;
    for (std::size_t i = 0; i < reread->GetCompCount(); ++i) {
        if (auto* t = dynamic_cast<CCompText*>(reread->GetComp(i)); t && t->GetText() == "Core uplink")
            sawText = true;
        shapes += dynamic_cast<CCompShape*>(reread->GetComp(i)) ? 1 : 0;
    }
    EXPECT_TRUE(sawText);
    // A lower bound rather than an exact number, because shapes that the sample itself may hold
    // are counted too.
    EXPECT_GE(shapes, 6u);
    EXPECT_FALSE(again->IsModified());
}

TEST_F(MapWindowFixture, AReadOnlyMapOpensReadOnlyAndEveryEditSaysSo)
{
    // Copied by hand instead of through OpenSampleCopy, which gives the owner write permission.
    // The permission has to be removed before the map is opened.
    const QString path = dir.filePath(QStringLiteral("locked.xmap"));
    ASSERT_TRUE(QFile::copy(SampleMapPath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    CTopologyDoc* doc = Open(path);
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    EXPECT_TRUE(view->IsReadOnlyMap());
    EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_READONLY);
    CChildFrame* child = FrameOf(view);
    CNetMap* map = view->GetNetMap();
    const std::size_t before = map->GetCompCount();
    // A device is selected so that the style commands have a target; their refusal then cannot be
    // put down to an empty selection.
    edit->SetObjectSelect(CMapCompFinder(map).FindDevice("core-r1"));

    // Must exist before the first refused edit, since the boxes are checked by count and by
    // position.
    platform::UiScript script;
    ASSERT_TRUE(ClickBar(child, ID_KELMAPDRAWTOOL_RECTANGLE));
    // Picking a tool must not move the control out of its read-only type, or the drag that follows
    // could place a shape.
    EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_READONLY);
    Drag(view, FreeSpot(*map, 0), FreeSpot(*map, 0) + QPoint(80, 80));
    view->RouteCommand(ID_LINECOLOR);
    view->RouteCommand(ID_FILLCOLOR);
    view->RouteCommand(ID_KELMAPDRAW_NOFILL);
    view->RouteCommand(ID_BKCOLOR);
    PickSample(child, ID_LINE_THICK, QStringLiteral("5"));
    EXPECT_EQ(map->GetCompCount(), before);
    EXPECT_FALSE(doc->IsModified());
    const auto& boxes = script.Boxes();
    // Seven actions were tried and six boxes are expected, so this is not one box for each action.
    // The second box is compared on its own because its text has no final full stop.
    ASSERT_EQ(boxes.size(), 6u);
    const QString stop = QStringLiteral("The current Kel-map is read only.");
    EXPECT_EQ(boxes[0].text, stop);
    EXPECT_EQ(boxes[1].text, QStringLiteral("The current Kel-map is read only"));
    for (std::size_t i = 2; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i].text, stop) << i;
}

TEST_F(MapWindowFixture, ADamagedMapFailsAndLeavesTheOpenMapsAsTheyWere)
{
    CTopologyDoc* good = OpenSampleCopy();
    ASSERT_NE(good, nullptr);
    const std::size_t count = ViewOf(good)->GetNetMap()->GetCompCount();
    const QString bad = dir.filePath(QStringLiteral("bad.xmap"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text breaks off inside an attribute, so it is not well-formed XML and the file cannot be
    // read as a map.
    f.write("<xmap version=\"1\"><device id=");
    // Closing writes out the buffered bytes, so that Open meets the damaged content and not an
    // empty file.
    f.close();
    EXPECT_EQ(Open(bad), nullptr);
    // The failed document must not stay registered with the template: the good map is the only one
    // left.
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(ViewOf(good)->GetNetMap()->GetCompCount(), count);
    EXPECT_FALSE(good->IsModified());
}

TEST_F(MapWindowFixture, TheMapWindowWithItsDrawingBarLooksRight)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    QApplication::processEvents();
    const QImage shot = child->grab().toImage();
    // The picture stays in the build folder for a person to look at. The test itself makes only
    // the rough colour check below.
    const QString png = QStringLiteral(FERRANOX_BUILD_DIR "/map-window.png");
    ASSERT_TRUE(shot.save(png));
    ASSERT_GT(shot.width(), 400);
    // Every third pixel in both directions is sampled, about one in nine. Asking for more than 150
    // strongly coloured ones fails a blank or grey window, yet leaves room for differences in
    // fonts and drawing.
    int coloured = 0;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            coloured += shot.pixelColor(x, y).saturation() > 120 ? 1 : 0;
    EXPECT_GT(coloured, 150);
    // The bar's tools, colour pop-ups and sample pop-ups are there.
    for (UINT id : {ID_KELMAPDRAWTOOL_LINE, ID_KELMAPDRAWTOOL_RECTANGLE, ID_KELMAPDRAWTOOL_TEXT,
                    ID_KELMAPSTATE_SELECTANDPAN})
        EXPECT_NE(BarAction(child, id), nullptr) << id;
    for (UINT id : {ID_LINECOLOR, ID_FILLCOLOR, ID_KELMAPDRAWTOOL_TEXTCOLOR, ID_LINE_THICK, ID_LINE_STYLE,
                    ID_KELMAPDRAWTOOL_ARROWSTYLE})
        EXPECT_NE(child->GetPopupButton(id), nullptr) << id;
    EXPECT_TRUE(child->GetDrawingBar()->isVisible());
}

TEST_F(MapWindowFixture, NoFillAndArrowsFromTheDrawingBarTakeOnlyWhatCanCarryThem)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    CNetMap* map = view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    ASSERT_TRUE(ClickBar(child, ID_KELMAPDRAWTOOL_RECTANGLE_FULL));
    Drag(view, FreeSpot(*map, 0), FreeSpot(*map, 0) + QPoint(80, 60));
    auto* box = dynamic_cast<CCompShape*>(edit->GetCurrentSelect());
    // The shape must start out filled, or the no-fill check below would pass without the button
    // doing its work.
    ASSERT_TRUE(box && box->IsFilled());

    // The fill pop-up's top button empties the shape.
    QAction* noFill = child->GetPopupButton(ID_FILLCOLOR)->menu()->findChild<QAction*>(
        QStringLiteral("button%1").arg(CChildFrame::kNoFill));
    ASSERT_NE(noFill, nullptr);
    noFill->trigger();
    EXPECT_FALSE(box->IsFilled());
    EXPECT_TRUE(map->GetChangeMark());

    // Arrows: a link alone takes them; with a device beside it nothing does.
    CMapCompFinder finder(map);
    CCompDevice* r1 = finder.FindDevice("core-r1");
    ASSERT_NE(r1, nullptr);
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(map->GetLinksOf(r1->GetId()).empty());
    CCompLink* link = map->GetLinksOf(r1->GetId()).front();
    const int arrow = link->GetArrowStyle();
    edit->SetObjectSelect(link);
    edit->SetObjectSelect(r1, CBaseEditControl::SELECT_ADD);
    // The pick itself succeeds here, as the entry exists and is triggered. The unchanged arrow is
    // therefore down to the mixed selection.
    ASSERT_TRUE(PickSample(child, ID_KELMAPDRAWTOOL_ARROWSTYLE, QStringLiteral("4")));
    EXPECT_EQ(link->GetArrowStyle(), arrow);
    // Without SELECT_ADD the call replaces the selection, which drops the device and leaves the
    // link alone.
    edit->SetObjectSelect(link);
    ASSERT_TRUE(PickSample(child, ID_KELMAPDRAWTOOL_ARROWSTYLE, QStringLiteral("4")));
    // This needs a sample that differs from the link's arrow style at the start; if the sample map
    // changes, another value may be needed.
    EXPECT_NE(link->GetArrowStyle(), arrow);
    // Compared with the edit control's context and not with 4, so the check does not depend on how
    // a sample's name relates to the stored style.
    EXPECT_EQ(link->GetArrowStyle(), edit->GetContext().arrow);
}
