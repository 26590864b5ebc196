// The view's editing commands: label positions, the text dialog at two
// zooms, the tips switch, auto-layout, realigned labels and deleting an end
// system.
#include "MapWindowSupport.h"

#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "platform/ui/ChildFrame.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CTextInputDlg.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

using namespace mapview::test;
using namespace graphics;

// The commands act on the selected label, and the expected tops are worked out from the device's
// rectangle, so no case depends on where the one before left the label.
TEST_F(MapWindowFixture, LabelPositionCommandsPassTheirPositions)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    const CMapCompFinder finder(map);
    CCompDevice* dev = finder.FindDevice("core-r1");
    // A label is found through the id of the device it belongs to, not through its text.
    CCompLabel* label = finder.FindLabel(dev->GetId());
    ASSERT_NE(label, nullptr);
    view->GetMapEditCtrl()->SetObjectSelect(label);
    const GRect d = dev->GetRect();
    // Taken before the label moves. The two positions that line up the label's bottom edge need
    // it: above the device, top - 2 - h, and inside its bottom, bottom - h.
    const int h = label->GetRect().Height();
    // 221 to 224: above, inside the top, inside the bottom, below.
    const std::pair<UINT, int> cases[] = {{ID_YPOS_UPUP, d.top - 2 - h}, {ID_YPOS_UP, d.top},
                                          {ID_YPOS_DOWN, d.bottom - h}, {ID_YPOS_DOWNDOWN, d.bottom + 2}};
    for (const auto& [id, top] : cases) {
        ASSERT_TRUE(view->RouteCommand(id));
        EXPECT_EQ(label->GetRect().top, top) << id;
    }
    // Realigning puts it back under the device, as wide as its text.
    map->SetComponentRect(label, {0, 0, 10, 10});
    // The label was just given a 10 by 10 rectangle at the origin, so both checks below can pass
    // only if the command computes the position afresh.
    view->RealignDeviceLabels();
    EXPECT_EQ(label->GetRect().top, d.bottom + 2);
    EXPECT_EQ(label->GetRect().Center().x, d.Center().x);
}

// Changing the text works at both zooms, but the box grows with it only at zoom 1. At another zoom
// the new text is kept, the rectangle stays and a message says why.
TEST_F(MapWindowFixture, TheTextDialogFitsTheBoxOnlyAtFullZoom)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    auto t = std::make_unique<CCompText>(TYPE_TEXT);
    t->SetRect({100, 900, 140, 920});
    t->SetText("x");
    // The map takes over ownership; the returned pointer is what the test uses from here on, since
    // t is empty after the move.
    auto* text = static_cast<CCompText*>(map->AddNewComponent(std::move(t)));
    view->GetMapEditCtrl()->SetObjectSelect(text);
    // Builds a scripted user for the dialog: it fills in the words and answers OK. The cast is
    // unchecked, so the action may only be queued for a command that opens a CTextInputDlg.
    auto type = [](const char* words) {
        return [words](QDialog& d) {
            static_cast<CTextInputDlg&>(d).SetText(words);
            return platform::IDOK;
        };
    };
    platform::UiScript script;
    view->OnSetZoom(0.5);
    // Read after the zoom change, so the comparison below shows the effect of the text command
    // alone.
    const GRect kept = text->GetRect();
    // The answer has to be queued before the command is routed, because the command opens the
    // dialog and finishes with it before it returns.
    script.PushDialogAction(type("a much longer text than before"));
    ASSERT_TRUE(view->RouteCommand(ID_CHANGE_TEXT));
    EXPECT_EQ(text->GetText(), "a much longer text than before");
    EXPECT_EQ(text->GetRect(), kept);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("The size of text component cannot be adjusted automatically "
                                                     "unless the current zoom rate is equal to one"));
    view->OnSetZoom(1.0);
    script.PushDialogAction(type("a much longer text than before, and then some more"));
    view->RouteCommand(ID_CHANGE_TEXT);
    EXPECT_GT(text->GetRect().Width(), kept.Width());
    // Still the one box from the first change: at full zoom no message appears.
    EXPECT_EQ(script.Boxes().size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    // Cancel changes nothing.
    script.PushReject();
    view->RouteCommand(ID_CHANGE_TEXT);
    EXPECT_EQ(text->GetText(), "a much longer text than before, and then some more");
}

// The switch goes through three places: the view's own state, the ini file in the user's folder
// and the check mark of the menu command. A view opened later starts from the stored value.
TEST_F(MapWindowFixture, TheTipsSwitchIsKeptInTheUsersSettings)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsShowTip());
    ASSERT_TRUE(view->RouteCommand(ID_SHOWTIP));
    EXPECT_FALSE(view->IsShowTip());
    const CConf conf(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    // The fallback is true, so a missing entry would fail the check; false can only come from a
    // stored value.
    EXPECT_FALSE(conf.GetBoolValue("KelMap", "ShowTip", true));
    platform::CmdUI ui(ID_SHOWTIP);
    ui.DoUpdate(*view, true);
    // value_or(-1) tells a command whose check mark was never set from one that was set to
    // unchecked, which is 0.
    EXPECT_EQ(ui.Check().value_or(-1), 0);
    // A new view reads it.
    CTopologyView* other = ViewOf(OpenSampleCopy(QStringLiteral("second")));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsShowTip());
}

TEST_F(MapWindowFixture, AutoLayoutAndEndSystemDelete)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    const CMapCompFinder finder(map);
    CCompDevice* a = finder.FindDevice("edge-r2");
    CCompDevice* b = finder.FindDevice("edge-r3");
    edit->SetObjectSelect(a);
    // SELECT_ADD extends the selection instead of replacing it. The order matters: edge-r2 is
    // selected first and so serves as the fixed point of the layout.
    edit->SetObjectSelect(b, CBaseEditControl::SELECT_ADD);
    const GPoint aAt = a->GetRect().Center();
    // Cleared so that the modified flag checked after the layout must come from the layout itself.
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(view->RouteCommand(ID_KELMAP_AUTOLAYOUT));
    EXPECT_EQ(a->GetRect().Center(), aAt); // the first one stays
    // The second device is brought to the height of the first, which puts the two in one row.
    EXPECT_EQ(b->GetRect().Center().y, aAt.y);
    EXPECT_TRUE(doc->IsModified());

    // An end system asks first; No keeps it, Yes deletes it.
    CCompDevice* host = map->AddDeviceComponent(RectAround({1500, 1200}, 40, 40), 1004, 1004);
    // This is the name FindDevice looks for, so the checks below can tell whether the device is
    // still on the map.
    host->SetDevNmgrID("pc1");
    edit->SetObjectSelect(host);
    platform::UiScript script;
    script.PushAnswer(platform::IDNO);
    view->RouteCommand(ID_DELETE_SERVER);
    EXPECT_NE(finder.FindDevice("pc1"), nullptr);
    script.PushAnswer(platform::IDYES);
    view->RouteCommand(ID_DELETE_SERVER);
    // The search goes by name, as host must not be used once the deletion has gone through.
    EXPECT_EQ(finder.FindDevice("pc1"), nullptr);
    // One question for each of the two attempts: the refused one and the accepted one.
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Are you sure you want to delete the end system?"));
    view->OnFileUndo();
    // Undo brings the end system back under the same name, which is why it is looked up again
    // instead of reached through the old pointer.
    EXPECT_NE(finder.FindDevice("pc1"), nullptr);
}

TEST_F(MapWindowFixture, EditingALabelOrATextInPlaceIsOneStep)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    const CMapCompFinder finder(map);
    CCompLabel* label = finder.FindLabel(finder.FindDevice("core-r2")->GetId());
    ASSERT_NE(label, nullptr);
    const GPoint c = label->GetRect().Center();
    // Double-click the label, type a name and press Enter.
    Click(view, QPoint(c.x, c.y));
    // The double-click opens a line edit as a child of the viewport, which is found by its object
    // name.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ToClient(view, QPoint(c.x, c.y)));
    QLineEdit* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("CEmbedEdit"));
    ASSERT_NE(editor, nullptr);
    // With the old name selected, the typed keys replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("core-router-2"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(label->GetText(), "core-router-2");
    // The keys go to the view, not to the editor. One undo must bring back the whole old name, not
    // take off a single letter, which shows that the edit was recorded as one step.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(label->GetText(), "core-r2");
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(label->GetText(), "core-router-2");
    // Escape leaves it as it was.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ToClient(view, QPoint(c.x, c.y)));
    QLineEdit* again = nullptr;
    // The first editor may still be a child of the viewport after it was closed, so a plain
    // findChild could return the wrong one. The visible one is the editor now in use.
    for (auto* e : view->viewport()->findChildren<QLineEdit*>(QStringLiteral("CEmbedEdit")))
        if (e->isVisible())
            again = e;
    ASSERT_NE(again, nullptr);
    QTest::keyClicks(again, QStringLiteral("zzz"));
    QTest::keyClick(again, Qt::Key_Escape);
    EXPECT_EQ(label->GetText(), "core-router-2");

    // A text: double-click, type, Enter; undo and redo.
    auto t = std::make_unique<CCompText>(TYPE_TEXT);
    t->SetRect({1200, 900, 1360, 940});
    t->SetText("old");
    auto* text = static_cast<CCompText*>(map->AddNewComponent(std::move(t)));
    view->GetMapEditCtrl()->SetObjectSelect(text);
    // The point is the middle of the text's rectangle: (1200 + 1360) / 2 = 1280 and (900 + 940) /
    // 2 = 920.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ToClient(view, QPoint(1280, 920)));
    QLineEdit* typing = OpenTextEditor(view);
    ASSERT_NE(typing, nullptr);
    typing->selectAll();
    QTest::keyClicks(typing, QStringLiteral("new"));
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_EQ(text->GetText(), "new");
    view->OnFileUndo();
    EXPECT_EQ(text->GetText(), "old");
    view->OnFileRedo();
    EXPECT_EQ(text->GetText(), "new");

    // The middle button's double-click goes back to 100 %.
    view->OnSetZoom(2.0);
    // This position is already in viewport coordinates and needs no conversion.
    QTest::mouseDClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(200, 150));
    EXPECT_DOUBLE_EQ(map->GetZoom(), 1.0);
}

TEST_F(MapWindowFixture, DeltaCommandsNeedARouterOrASwitch)
{
    SampleWorkspace ws;
    // The command asks for a device only while a baseline is open, so without this step no message
    // would appear and the count of two below would fail.
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    // A text component serves as a selection that is neither router nor switch.
    auto t = std::make_unique<CCompText>(TYPE_TEXT);
    t->SetRect({1200, 900, 1360, 940});
    CCompBase* text = map->AddNewComponent(std::move(t));
    platform::UiScript script;
    // The command counts as handled even though it can only show its message, hence the assertion
    // on the result.
    ASSERT_TRUE(view->RouteCommand(ID_CONFIG_DELTA_DIRECT_EDITOR)); // nothing selected
    view->GetMapEditCtrl()->SetObjectSelect(text);
    view->RouteCommand(ID_CONFIG_DELTA_DIRECT_EDITOR);
    ASSERT_EQ(script.Boxes().size(), 2u);
    for (const auto& box : script.Boxes())
        EXPECT_EQ(box.text, QStringLiteral("Please select a router or switch in the Kel-map."));
    // Without a workspace the commands that need one do nothing at all.
    QXRoot::Instance()->CloseCurrentBaseline(false);
    view->RouteCommand(ID_CONFIG_DELTA_DIRECT_EDITOR);
    // The text is still selected, yet no third message appears: the missing workspace is noticed
    // before the selection is looked at.
    EXPECT_EQ(script.Boxes().size(), 2u);
}

TEST_F(MapWindowFixture, TheRouteDeviceListTakesTheSelectionOrTheWholeMap)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    GuiDeviceCenter* centre = GuiDeviceCenter::Instance();
    // The device list belongs to a singleton and may hold entries already, so the later checks
    // count from this number.
    const std::size_t before = centre->GetDeviceList().size();
    platform::UiScript script;
    view->RouteCommand(ID_KELMAP_KELROUTE_DEVICES_REMOVE);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Please select one or more devices in the Kel-map."));
    // Adding and removing treat an empty selection differently: removing asks for one, while
    // adding takes it to mean the whole map.
    ASSERT_TRUE(view->RouteCommand(ID_KELMAP_KELROUTE_ADDTO_DEVLIST)); // nothing selected: every device
    EXPECT_EQ(centre->GetDeviceList().size(), before + view->GetMapDeviceNames().size());
    const CMapCompFinder finder(view->GetNetMap());
    view->GetMapEditCtrl()->SetObjectSelect(finder.FindDevice("fw1"));
    view->RouteCommand(ID_KELMAP_KELROUTE_DEVICES_REMOVE);
    // Only the selected fw1 leaves the list, so the count is one below that of the whole map.
    EXPECT_EQ(centre->GetDeviceList().size(), before + view->GetMapDeviceNames().size() - 1);
    // Empties the shared list, including whatever was in it before, so that nothing is carried
    // over to another test.
    centre->RemoveFromDeviceList(centre->GetDeviceList());
}

// PlaceLiveConsole gets the main frame and the map but no console: it works on the frame that is
// active when it is called and then brings the map back to the front. Each step therefore makes a
// console active first.
TEST_F(MapWindowFixture, ANewLiveConsoleGoesAmongTheTabGroupsAsTheSettingsSayAndTheMapStaysInFront)
{
    CTopologyView* view = ViewOf(OpenSampleCopy(QStringLiteral("map")));
    ASSERT_NE(view, nullptr);
    platform::ChildFrame* map = FrameOf(view);
    CConf* settings = CGlobalSet::Instance()->GetConf();
    // Each console is a window opened as the active frame.
    const auto console = [&](const QString& name) {
        platform::ChildFrame* f = FrameOf(ViewOf(OpenSampleCopy(name)));
        EXPECT_EQ(frame->MDIGetActive(), f);
        return f;
    };

    settings->SetValue("Deskhall", "DockCLI", 0);
    platform::ChildFrame* first = console(QStringLiteral("c1"));
    view->PlaceLiveConsole(*frame, map);
    // With DockCLI 0 the console stays as a tab in the map's own group.
    EXPECT_EQ(frame->GetTabGroupCount(), 1);
    EXPECT_EQ(frame->MDIGetActive(), map);

    settings->SetValue("Deskhall", "DockCLI", 2);
    // The previous call left the map in front, so the console has to be made active again before
    // it can be placed.
    first->ActivateFrame();
    view->PlaceLiveConsole(*frame, map);
    ASSERT_EQ(frame->GetTabGroupCount(), 2);
    EXPECT_EQ(frame->GetTabGroupOrientation(), Qt::Horizontal);
    // Groups are numbered from 0. The map stays in group 0 and the console moves to a new group
    // beside it.
    EXPECT_EQ(frame->GetTabGroupOf(first), 1);
    EXPECT_EQ(frame->MDIGetActive(), map);

    // Two groups: a console goes to the group the map is not in.
    platform::ChildFrame* second = console(QStringLiteral("c2"));
    // A new window opens in the group of the active frame, here the map's, so there is something
    // to move.
    EXPECT_EQ(frame->GetTabGroupOf(second), 0);
    view->PlaceLiveConsole(*frame, map);
    EXPECT_EQ(frame->GetTabGroupOf(second), 1);
    EXPECT_EQ(frame->MDIGetActive(), map);
    // The map moves next to them, a console of the first group staying behind.
    ASSERT_TRUE(frame->MoveToTabGroup(first, -1));
    // The first console was moved back to group 0 beforehand; otherwise the map's leaving would
    // empty that group and only one would remain. Now group 0 holds c1, and group 1 holds c2 and
    // the map.
    ASSERT_TRUE(frame->MoveToTabGroup(map, 1));
    ASSERT_EQ(frame->GetTabGroupCount(), 2);
    platform::ChildFrame* third = console(QStringLiteral("c3"));
    EXPECT_EQ(frame->GetTabGroupOf(third), 1);
    view->PlaceLiveConsole(*frame, map);
    // The target follows from where the map is, not from a fixed number: with the map in group 1
    // the console goes to group 0.
    EXPECT_EQ(frame->GetTabGroupOf(third), 0);
    EXPECT_EQ(frame->MDIGetActive(), map);

    // DockCLI 1 puts the console below the map.
    docTemplate->CloseAllDocuments();
    // Lets the closing of the windows finish, so that the frame is back to a single group. The
    // view and the map frame are fetched anew afterwards because the old ones belonged to closed
    // documents.
    QApplication::processEvents();
    view = ViewOf(OpenSampleCopy(QStringLiteral("map")));
    map = FrameOf(view);
    settings->SetValue("Deskhall", "DockCLI", 1);
    ASSERT_EQ(frame->GetTabGroupCount(), 1);
    console(QStringLiteral("c4"));
    view->PlaceLiveConsole(*frame, map);
    EXPECT_EQ(frame->GetTabGroupCount(), 2);
    EXPECT_EQ(frame->GetTabGroupOrientation(), Qt::Vertical);
    EXPECT_EQ(frame->MDIGetActive(), map);
    // The settings object is shared by the whole program, so the value must not stay at 1 for
    // whatever runs next.
    settings->SetValue("Deskhall", "DockCLI", 0);
}
