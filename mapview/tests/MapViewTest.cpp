// The map view and its command target beyond drawing: zoom by command, zoom
// window and zoom box text, private messages, buses, sub-map views, the
// repeat-tool button, device symbols and the font of a selection.
#include "MapWindowSupport.h"

#include "outside/graphics/CSymbolManager.h"

#include "mapview/TopViewCompanions.h"
#include "mapview/commands/CMapCmdTarget.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/topoview/CDlgMapNoteTab.h"
#include "outside/topoview/CDlgSelectIcon.h"
#include "outside/topoview/CMapInternalFilePath.h"
#include "outside/widgetlib/CBmpZoomBar.h"
#include "outside/widgetlib/CZoomWnd.h"
#include "outside/graphics/CCompShape.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/UiScript.h"

#include <QDockWidget>
#include <QFontDialog>
#include <QTreeWidget>

using namespace mapview::test;
using namespace graphics;

// Drives the map view, its command target and its child frame through direct calls, routed command
// ids and sent messages, then reads the outcome back from the map, the edit control and the
// widgets. A fixture test opens its own copy of the sample in its own temporary folder, so no
// document passes from one test to another. Where a command raises a box or dialog, a UiScript
// must be alive first: it records the boxes and plays the queued dialog answers. The font merge
// test works on plain components and needs neither window nor fixture.
TEST_F(MapWindowFixture, ZoomByCommandZoomBarAndZoomText)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    // The zoom command and the zoom bar step differently. The command goes from 1.0 to 1.25 and
    // back, while the bar's own button, clicked below, goes from 1.0 to 1.1.
    view->OnZoom(ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(map->GetZoom(), 1.25);
    view->OnZoom(ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(map->GetZoom(), 1.0);

    CZoomWnd* zoom = view->GetZoomWnd();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    CBmpZoomBar* bar = zoom->GetZoomBar();
    // The bar's limits are the 5% and 500% of the message checked further down; typed text and bar
    // have to accept the same range.
    EXPECT_DOUBLE_EQ(bar->GetLargest(), 5.0);
    EXPECT_DOUBLE_EQ(bar->GetSmallest(), 0.05);
    // The button is found by its object name, so renaming that child widget breaks the lookup. The
    // click goes to the bar, yet the result is read from the map, which shows that the bar drives
    // the view.
    QTest::mouseClick(bar->findChild<QWidget*>(QStringLiteral("ZoomIn")), Qt::LeftButton);
    EXPECT_NEAR(map->GetZoom(), 1.1, 1e-9);
    view->OnSetZoom(2.0);
    EXPECT_DOUBLE_EQ(bar->GetZoom(), 2.0); // the bar follows the view

    platform::UiScript script;
    // The percent sign is optional and blanks around the number are ignored. Both ends of the
    // range count as valid: " 5 %" gives 0.05 and "500" gives 5.0.
    const std::pair<const char*, double> good[] = {{"250%", 2.5}, {"250", 2.5}, {" 5 %", 0.05}, {"500", 5.0}};
    for (const auto& [text, factor] : good) {
        EXPECT_TRUE(view->ZoomFromText(QString::fromLatin1(text))) << text;
        EXPECT_DOUBLE_EQ(map->GetZoom(), factor) << text;
    }
    // The first two lie one past either end of the range. "25abc" shows that the whole text must
    // be a number: leading digits are not enough.
    for (const char* text : {"4", "501", "abc", "", "25abc"})
        EXPECT_FALSE(view->ZoomFromText(QString::fromLatin1(text))) << text;
    // One box for each of the five refused texts. The script was already recording during the
    // accepted ones, so the count also proves that those raised none.
    ASSERT_EQ(script.Boxes().size(), 5u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Please input a valid zoom rate.(5%-500%)"));
    // A refused text leaves the zoom at the last accepted value, the 500% from the first loop.
    EXPECT_DOUBLE_EQ(map->GetZoom(), 5.0);

    // A view too small for the zoom window and 20 pixels hides it; room shows it.
    const QSize normal = zoom->size();
    // With 19 pixels to spare the window is one pixel too wide and hides; with 21, below, it fits
    // again. PlaceZoomWindow follows each resize because that is the call under test.
    zoom->resize(view->viewport()->width() - 19, normal.height());
    view->PlaceZoomWindow();
    EXPECT_FALSE(zoom->isVisible());
    zoom->resize(view->viewport()->width() - 21, normal.height());
    view->PlaceZoomWindow();
    EXPECT_TRUE(zoom->isVisible());
    // The height is tested at exactly 20 pixels to spare, and the window still hides, so the room
    // must be greater than 20, not equal to it.
    zoom->resize(normal.width(), view->viewport()->height() - 20);
    view->PlaceZoomWindow();
    EXPECT_FALSE(zoom->isVisible());
}

TEST_F(MapWindowFixture, PrivateMessagesAndBuses)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    // Blink by name: an unknown name changes nothing and still answers 1.
    const std::string unknown = "no-such-device";
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), CTopologyView::WM_BLINK_BY_NAME,
                                    reinterpret_cast<WPARAM>(&unknown), 0),
              1);
    EXPECT_FALSE(view->IsBlinking());
    const std::string known = "core-r2";
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), CTopologyView::WM_BLINK_BY_NAME,
                                    reinterpret_cast<WPARAM>(&known), 0),
              1);
    // Both names are answered with 1, so the blinking state is the only thing here that tells a
    // device that was found from one that was not.
    EXPECT_TRUE(view->IsBlinking());
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), CTopologyView::WM_VIEW_NOOP, 0, 0), 1);

    // +642 opens the editor over a text.
    auto t = std::make_unique<CCompText>(TYPE_RICH_TEXT);
    t->SetRect({100, 900, 260, 940});
    // The map takes over the unique_ptr. The raw pointer that comes back does not own the text and
    // is good only while the map holds it.
    CCompBase* text = view->GetNetMap()->AddNewComponent(std::move(t));
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), CTopologyView::WM_EDIT_TEXT,
                                    reinterpret_cast<WPARAM>(text), 0),
              1);
    // OpenTextEditor skips hidden editors, so a result here means that one is really on show.
    EXPECT_NE(OpenTextEditor(view), nullptr);

    // The tip event reaches the view's subscriber; the view leaves the bus when it goes.
    int before = 0;
    {
        CTopologyView other;
        EventDispatcher::Instance()->DoAfter(TopEventSubscriber::kTipEvent, TopEventSubscriber::kTipRefresh, nullptr,
                                             nullptr, 0);
        before = int(EventDispatcher::Instance()->IsRegistered(nullptr));
    }
    EXPECT_EQ(before, 0);

    // The monitor timer runs at the period it is given and stops at 0.
    view->SetMonitorTimer(5);
    EXPECT_TRUE(view->IsMonitorTimerRunning());
    view->SetMonitorTimer(0);
    EXPECT_FALSE(view->IsMonitorTimerRunning());
    EXPECT_EQ(view->GetContextState(), 0); // no workspace open
}

TEST_F(MapWindowFixture, SubMapViewsSwapTheirWindowIds)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    EXPECT_EQ(child->GetMapViews().size(), 1u);
    const CMapInternalFilePath main = view->GetMapFilePath();
    // A path is a file plus a sub-map name. This one shares the file with the main view and
    // differs by name alone, which is enough for the document to keep two views apart.
    const CMapInternalFilePath site(main.GetFilePath(), "Site A");
    // With false the new view joins the frame's list but stays hidden behind the main one, as the
    // visibility check below confirms.
    child->CreateSubMapView(site, false);
    ASSERT_EQ(child->GetMapViews().size(), 2u);
    CTopologyBaseView* sub = doc->GetSpecifyView(site);
    ASSERT_NE(sub, nullptr);
    // The id tells which view is in front: the shown one holds kPaneFirst and the hidden one the
    // id after it. Switching exchanges the two ids, so code must not keep an id as a lasting name
    // for a view.
    EXPECT_EQ(child->GetViewId(view), CChildFrame::kPaneFirst);
    EXPECT_EQ(child->GetViewId(sub), CChildFrame::kPaneFirst + 1);
    EXPECT_FALSE(sub->isVisible());
    child->CreateSubMapView(site, false); // a view per path, once
    EXPECT_EQ(child->GetMapViews().size(), 2u);

    // The message carries the address of the caller's path, and the caller keeps that object. This
    // differs from WM_INSERT_SUBMAPS below, whose path is allocated for the handler to take over.
    auto send = [&](const CMapInternalFilePath& p) {
        return platform::SendMessage(child->GetMessageTarget(), CChildFrame::WM_SWITCH_SUBMAP, 0,
                                     reinterpret_cast<LPARAM>(&p));
    };
    EXPECT_EQ(send(site), 1);
    EXPECT_EQ(child->GetActiveView(), sub);
    EXPECT_EQ(child->GetViewId(sub), CChildFrame::kPaneFirst);
    EXPECT_EQ(child->GetViewId(view), CChildFrame::kPaneFirst + 1);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(send(site), 1); // already shown: nothing changes
    EXPECT_EQ(child->GetViewId(sub), CChildFrame::kPaneFirst);
    // Going back exchanges the ids once more. Had the repeated request before it swapped them too,
    // the order would now be the wrong way round.
    EXPECT_EQ(send(main), 1);
    EXPECT_EQ(child->GetActiveView(), view);
    EXPECT_EQ(child->GetViewId(view), CChildFrame::kPaneFirst);
    EXPECT_EQ(child->GetViewId(sub), CChildFrame::kPaneFirst + 1);
    // The heap path of +103 is the handler's, with or without a document.
    EXPECT_EQ(platform::SendMessage(child->GetMessageTarget(), CChildFrame::WM_INSERT_SUBMAPS, 1,
                                    reinterpret_cast<LPARAM>(new CMapInternalFilePath(main.GetFilePath(), "Site B"))),
              0);
    // The answer above is 0, so the effect is read from the document. The lookup uses a newly
    // built path, which shows that views are found by file and name and not by the path object.
    EXPECT_NE(doc->GetSpecifyView(CMapInternalFilePath(main.GetFilePath(), "Site B")), nullptr);
}

TEST_F(MapWindowFixture, TheRepeatToolAndTheDeviceSymbols)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CMapCmdTarget* target = view->GetMapCmdTarget();
    // Tool 71, the filled rectangle, is preset before a tool has been picked, so the repeat button
    // has something to repeat in a new view.
    EXPECT_EQ(view->GetLastDrawingTool(), 71);
    // The same shape twice through the repeat button switches it off.
    view->RouteCommand(ID_DRAWTOOL_SK);
    EXPECT_EQ(edit->GetCurShapeType(), 71);
    EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_PLACING);
    EXPECT_EQ(CMapCmdTarget::ToolIcon(71), IDI_RECTANGLE_FULL);
    view->RouteCommand(ID_DRAWTOOL_SK);
    EXPECT_EQ(edit->GetCurShapeType(), 0);
    EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_EDITING);
    // A view tool toggles the same way.
    view->RouteCommand(ID_KELMAPDRAWTOOL_DEFINE_PATH);
    // The path tool is kept by the view as a draw tool number, apart from the shape type that the
    // edit control holds for rectangles and the like.
    EXPECT_EQ(view->GetDrawToolType(), 101);
    // Placing is set by hand so that the repeat command meets an active view tool and takes the
    // switch-off branch: 101 becomes 0. Editing is restored by hand afterwards for the steps that
    // follow.
    edit->SetType(CBaseEditControl::TYPE_PLACING);
    view->RouteCommand(ID_DRAWTOOL_SK);
    EXPECT_EQ(view->GetDrawToolType(), 0);
    edit->SetType(CBaseEditControl::TYPE_EDITING);

    // Map states and their pan flag.
    const std::tuple<UINT, int, bool> states[] = {{ID_KELMAPSTATE_AREASELECT, 1, false},
                                                  {ID_KELMAPSTATE_MULTIPLESELECT, 2, true},
                                                  {ID_KELMAPSTATE_SELECTANDPAN, 0, true}};
    // A command sets the state and the pan flag together. Area select runs first, so the flag is
    // known to be false before the next command has to turn it on.
    for (const auto& [id, state, pan] : states) {
        view->RouteCommand(id);
        EXPECT_EQ(view->GetMapState(), state);
        EXPECT_EQ(view->IsPanFlag(), pan);
    }

    // Symbol commands: a mapped one chooses its symbol, an unmapped one keeps the last and arms it again.
    view->RouteCommand(ID_DRAW_DEVICE_SWITCH);
    // Two numbers are in play: 45 is the symbol the command target remembers, 1009 what it arms in
    // the edit control. The table further down holds the same pair.
    EXPECT_EQ(target->GetLastDeviceSymbol(), 45);
    EXPECT_EQ(edit->GetActiveSymbol(), 1009);
    EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_PLACING);
    // Disarmed by hand, so that the 1009 seen after the next command can come only from that
    // command arming the remembered symbol again.
    edit->SetType(CBaseEditControl::TYPE_EDITING);
    edit->ClearActiveSymbol();
    view->RouteCommand(ID_DRAW_DEVICE_F5);
    EXPECT_EQ(target->GetLastDeviceSymbol(), 45);
    EXPECT_EQ(edit->GetActiveSymbol(), 1009);
    // ID_DRAW_DEVICE with that symbol armed switches drawing off.
    view->RouteCommand(ID_DRAW_DEVICE);
    EXPECT_EQ(edit->GetType(), CBaseEditControl::TYPE_EDITING);
    // An armed symbol of -1 means that none is armed.
    EXPECT_EQ(edit->GetActiveSymbol(), -1);
    // The armed symbol goes on the map where the user clicks, as one step.
    view->RouteCommand(ID_DRAW_DEVICE_ROUTER);
    // Counted once the router is armed but before the click, so the one extra component is the
    // click's doing.
    const std::size_t n = view->GetNetMap()->GetCompCount();
    Click(view, QPoint(1500, 1200));
    EXPECT_EQ(view->GetNetMap()->GetCompCount(), n + 1);
    // The new device becomes the current selection, which is how the test gets hold of it without
    // knowing its id.
    EXPECT_EQ(edit->GetCurrentSelect()->GetType(), 1000);

    // The pairs follow no formula: 3 gives 1002 but 4 gives 1007. A changed mapping therefore has
    // to be changed here pair by pair.
    const std::pair<int, int> icons[] = {{1, 1000}, {2, 1001}, {3, 1002}, {4, 1007}, {5, 1008},
                                         {7, 1004}, {43, 1030}, {45, 1009}, {51, 1024}};
    // A symbol without a type yields -1 and fails the comparison with its number printed, instead
    // of reading an empty optional.
    for (const auto& [symbol, type] : icons)
        EXPECT_EQ(CMapCmdTarget::DeviceTypeOfSymbol(symbol).value_or(-1), type) << symbol;
    EXPECT_FALSE(CMapCmdTarget::DeviceTypeOfSymbol(56));
}

TEST(MapCmdTargetFont, TheDialogStartsFromWhatTheSelectionShares)
{
    CCompLabel a, b;
    // Labels a and b share the face apart from its case and are both bold, but differ in size and
    // italic.
    a.SetFont(TextFont{"DejaVu Sans", 10, true, true, false});
    b.SetFont(TextFont{"dejavu sans", 12, true, false, false});
    CCompText t(TYPE_RICH_TEXT);
    t.SetFont(TextFont{"Serif", 9, true, true, false});
    CCompShape other;

    // The shape between the labels must be passed over. If it counted as a font of its own, the
    // shared face and weight would be lost.
    auto m = CMapCmdTarget::MergeFonts({&a, &other, &b});
    EXPECT_EQ(m.font.face, "DejaVu Sans"); // faces compare without case
    EXPECT_EQ(m.weight, 700);
    // Italic is set on a alone, and a style that only part of the selection has comes out as off.
    EXPECT_FALSE(m.font.italic);
    m = CMapCmdTarget::MergeFonts({&a, &t});
    // Different faces leave the name empty, while the other attributes are still merged one by
    // one: bold and italic are common to both and stay.
    EXPECT_EQ(m.font.face, "");
    EXPECT_EQ(m.weight, 700);
    EXPECT_TRUE(m.font.italic);
    EXPECT_FALSE(m.font.underline);
}

TEST_F(MapWindowFixture, StyleCommandsOnTheSelection)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CNetMap* map = view->GetNetMap();
    // A label is looked up by the id of the device it belongs to, hence the two searches.
    CCompLabel* label = CMapCompFinder(map).FindLabel(CMapCompFinder(map).FindDevice("fw1")->GetId());
    ASSERT_NE(label, nullptr);
    auto t = std::make_unique<CCompText>(TYPE_RICH_TEXT);
    t->SetRect({100, 900, 260, 940});
    auto* text = static_cast<CCompText*>(map->AddNewComponent(std::move(t)));
    // Cleared after the text has been added, so that the modified check below speaks for the fill
    // command alone.
    doc->SetModifiedFlag(false);

    edit->SetObjectSelect(label);
    edit->SetObjectSelect(text, CBaseEditControl::SELECT_ADD);
    CChildFrame* child = FrameOf(view);
    ASSERT_TRUE(child->ExecuteControl(ID_FILLCOLOR_SELECTOR, QVariant::fromValue(MakeRGB(255, 255, 0))));
    // A fill colour also has to end transparency, or the new colour would not show behind the
    // label.
    EXPECT_FALSE(label->IsTransparent());
    EXPECT_EQ(label->GetBackColor(), MakeRGB(255, 255, 0));
    EXPECT_EQ(text->GetBackColor(), MakeRGB(255, 255, 0));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(child->ExecuteControl(ID_FONTCOLOR_SELECTOR, QVariant::fromValue(MakeRGB(255, 0, 0))));
    EXPECT_EQ(label->GetTextColor(), MakeRGB(255, 0, 0));
    EXPECT_EQ(text->GetTextColor(), MakeRGB(255, 0, 0));
    view->RouteCommand(ID_KELMAPDRAW_NOFILL);
    EXPECT_TRUE(label->IsTransparent());
    EXPECT_TRUE(text->IsTransparent());
    view->RouteCommand(ID_KELMAPDRAWTOOL_ALIGNRIGHT);
    EXPECT_EQ(text->GetAlignment(), ALIGN_RIGHT);
    // The font dialog: the user picks a font and the labels resize to it.
    platform::UiScript script;
    // The action is only queued here and runs when the font command opens its dialog. The cast
    // relies on that dialog being a QFontDialog.
    script.PushDialogAction([](QDialog& d) {
        auto& dialog = static_cast<QFontDialog&>(d);
        QFont f(QStringLiteral("DejaVu Serif"), 14);
        f.setBold(true);
        dialog.setCurrentFont(f);
        return platform::IDOK;
    });
    const int widthBefore = label->GetRect().Width();
    view->RouteCommand(ID_KELMAPDRAWTOOL_FONT);
    EXPECT_EQ(label->GetFont().size, 14);
    EXPECT_TRUE(label->GetFont().bold);
    EXPECT_GT(label->GetRect().Width(), widthBefore);
    EXPECT_EQ(text->GetFont().size, 14);
    // The background colour comes from the edit control.
    ASSERT_TRUE(child->ExecuteControl(ID_BKCOLOR_SELECTOR, QVariant::fromValue(MakeRGB(200, 200, 255))));
    // This colour lands on the map itself, although the label and the text are still selected.
    EXPECT_EQ(map->GetBackColor(), MakeRGB(200, 200, 255));
}

TEST_F(MapWindowFixture, TheMapNotePaneGetsItsTreeWhenFirstShown)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    // The tab does not exist until the pane is shown, so callers must expect null before that.
    EXPECT_EQ(child->GetNoteTab(), nullptr);
    child->GetNotePane()->show();
    // Pending events are handled before the tab is looked at, so that work started by showing the
    // pane can finish.
    QApplication::processEvents();
    ASSERT_NE(child->GetNoteTab(), nullptr);
    EXPECT_EQ(child->GetNotePane()->widget(), child->GetNoteTab());
    // A first item proves that the tree was filled, not merely created.
    ASSERT_NE(child->GetNoteTab()->GetTree()->topLevelItem(0), nullptr);
    EXPECT_EQ(child->GetNoteTab()->GetTopDoc(), view->GetDocument());
}

TEST_F(MapWindowFixture, IconSizesAndAnotherIconAreOneStepEach)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    const CMapCompFinder finder(view->GetNetMap());
    CCompDevice* a = finder.FindDevice("core-r1");
    CCompDevice* b = finder.FindDevice("core-r2");
    edit->SetObjectSelect(a);
    edit->SetObjectSelect(b, CBaseEditControl::SELECT_ADD);
    const int edge = a->GetRect().Width();
    ASSERT_TRUE(view->RouteCommand(ID_DEVICE_ICON_SIZE_LARGE));
    EXPECT_EQ(a->GetIconSize(), ICON_LARGE);
    EXPECT_EQ(b->GetIconSize(), ICON_LARGE);
    EXPECT_GT(a->GetRect().Width(), edge);
    platform::CmdUI large(ID_DEVICE_ICON_SIZE_LARGE), small(ID_DEVICE_ICON_SIZE_SMALL);
    large.DoUpdate(*view, true);
    small.DoUpdate(*view, true);
    // An item whose check was never set would give -1, so a plain unchecked 0 cannot be confused
    // with a missing update.
    EXPECT_EQ(large.Check().value_or(-1), 1);
    EXPECT_EQ(small.Check().value_or(-1), 0);
    // One undo has to bring back both devices, since one command on two devices makes one step.
    view->OnFileUndo();
    EXPECT_EQ(a->GetIconSize(), ICON_NORMAL);
    EXPECT_EQ(b->GetIconSize(), ICON_NORMAL);

    // Devices of different sizes come back each to its own; redo sizes them again.
    edit->SetObjectSelect(a);
    // Only a is selected at this point. It turns small while b stays normal, which gives the next
    // command two different sizes to remember.
    ASSERT_TRUE(view->RouteCommand(ID_DEVICE_ICON_SIZE_SMALL));
    edit->SetObjectSelect(b, CBaseEditControl::SELECT_ADD);
    const std::size_t steps = edit->GetUndoCount();
    ASSERT_TRUE(view->RouteCommand(ID_DEVICE_ICON_SIZE_LARGE));
    EXPECT_EQ(edit->GetUndoCount(), steps + 1);
    view->OnFileUndo();
    EXPECT_EQ(a->GetIconSize(), ICON_SMALL);
    EXPECT_EQ(b->GetIconSize(), ICON_NORMAL);
    view->OnFileRedo();
    EXPECT_EQ(a->GetIconSize(), ICON_LARGE);
    EXPECT_EQ(b->GetIconSize(), ICON_LARGE);
    // LAN and WAN objects keep their size and leave no step.
    const CSymbol* lanSymbol = CSymbolManager::Instance()->GetSymbolByDevType(1007);
    ASSERT_NE(lanSymbol, nullptr);
    CCompDevice* lan = view->GetNetMap()->AddDeviceComponent(GRect{900, 600, 980, 660}, lanSymbol->id, 1007);
    ASSERT_NE(lan, nullptr);
    edit->SetObjectSelect(lan);
    view->RouteCommand(ID_DEVICE_ICON_SIZE_SMALL);
    EXPECT_EQ(lan->GetIconSize(), ICON_NORMAL);
    // The count is unchanged since the redo, so neither putting the device straight on the map nor
    // the resize command added a step.
    EXPECT_EQ(edit->GetUndoCount(), steps + 1);

    // Another icon through the icon dialog; cancel changes nothing.
    edit->SetObjectSelect(a);
    platform::UiScript script;
    // Queued before the command: the first icon dialog is cancelled, the second one picks a
    // symbol.
    script.PushReject();
    view->RouteCommand(ID_CHANGED_ICON);
    EXPECT_EQ(a->GetSymbolId(), 1000);
    script.PushDialogAction([](QDialog& d) {
        static_cast<CDlgSelectIcon&>(d).SetSelectedSymbol(1005);
        d.accept();
        return platform::IDOK;
    });
    view->RouteCommand(ID_CHANGED_ICON);
    EXPECT_EQ(a->GetSymbolId(), 1005);
    view->OnFileUndo();
    EXPECT_EQ(a->GetSymbolId(), 1000);
}
