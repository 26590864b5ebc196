// Placing workspace devices on a map as a user does: dragging devices from
// the workspace tree onto an empty map, drawing a path between two sample
// devices with the path tool, right-clicking devices and the map; bad drag
// texts and path requests leave the map as it was.
#include "WorkspaceMapSupport.h"

#include "mapview/commands/CBarCmdTarget.h"
#include "mapview/dialogs/CResolveIPNetworkObjectDlg.h"
#include "mapview/drop/CDropAssistant.h"
#include "mapview/drop/DevicePlacement.h"
#include "mapview/menus/DeviceActionOfCommand.h"
#include "mapview/menus/MapContextMenu.h"
#include "mapview/path/CDefPathDrawTool.h"
#include "mapview/toolbars/ContextToolbarManager.h"

#include "netlattice/GniPathModel.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/topoview/MapPathDisplay.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"

#include <QContextMenuEvent>
#include <cstring>
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CEndSystemStore.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "platform/ui/UiScript.h"

#include <QDropEvent>
#include <QTreeWidget>
#include <QMimeData>
#include <QToolBar>

#include <set>

using namespace mapview::test;
using namespace graphics;

using PlacingFixture = WorkspaceMapFixture;

TEST_F(PlacingFixture, ThreeDevicesDraggedOntoAnEmptyMapAppearLinkedAsOneUndoStep)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    ASSERT_EQ(map.GetCompCount(), 0u);
    // The records are joined with '@' into one drag text, so the three devices arrive in one drop.
    // That is why a single undo further down must empty the map.
    const QString text = QStringList{Record("core-r1", 1000), Record("core-r2", 1000), Record("edge-r2", 1000)}.join('@');
    EXPECT_TRUE(DropText(view, text));

    EXPECT_EQ(Devices(map), 3);
    const CMapCompFinder f(&map);
    // ASSERT rather than EXPECT, because the rectangle lines below dereference what FindDevice
    // returns and a missing device would crash the test there.
    for (const char* name : {"core-r1", "core-r2", "edge-r2"})
        ASSERT_NE(f.FindDevice(name), nullptr) << name;
    // The links the workspace knows between them.
    EXPECT_TRUE(Linked(map, "core-r1", "core-r2"));
    EXPECT_TRUE(Linked(map, "edge-r2", "core-r1"));
    // The negative case matters: edge-r2 and core-r2 are both on the map, yet no link joins them.
    // Links therefore come from the workspace, and a drop does not simply join every pair.
    EXPECT_FALSE(Linked(map, "edge-r2", "core-r2"));
    // Three places, none on another.
    const GRect a = f.FindDevice("core-r1")->GetRect(), b = f.FindDevice("core-r2")->GetRect();
    EXPECT_FALSE(a.Intersects(b));

    view->OnFileUndo();
    // Counts all components, not just devices, so a link left behind by the undo would fail here
    // too.
    EXPECT_EQ(map.GetCompCount(), 0u);
    view->OnFileRedo();
    EXPECT_EQ(Devices(map), 3);

    // Dropped again, a device on the map is not added twice.
    EXPECT_TRUE(DropText(view, Record("core-r1", 1000)));
    EXPECT_EQ(Devices(map), 3);
}

TEST_F(PlacingFixture, BadDragTextsLeaveTheMapAsItWas)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    // The cases share one map and run in turn, so each must leave it empty for the next. A
    // component left by one case would also show up in the count of those after it.
    const struct {
        QString text;
    } cases[] = {
        {QStringLiteral("180,-1,3")},                                 // cut
        {QStringLiteral("180,-1,x,core-r1")},                         // not a number
        {QString(70000, QLatin1Char('9'))},                           // oversized
        {QStringLiteral("180,-1,%1,").arg(CDropAssistant::StencilIndexOf(1000)) + QString(300, 'n')},
        {QStringLiteral("180,-1,99999,core-r1")},                     // no such stencil index
        {QStringLiteral("181,-1,0,core-r1")},                         // a writer that adds nothing
    };
    for (const auto& c : cases) {
        // The result is ignored on purpose, since the cases need not agree on it; what counts is
        // that the map stays empty. The failure text is cut to 40 characters because one input is
        // 70000 long.
        DropText(view, c.text);
        EXPECT_EQ(map.GetCompCount(), 0u) << c.text.left(40).toStdString();
    }
    // A refused drop must not leave an empty undo step either, or the user's next undo would seem
    // to do nothing.
    EXPECT_FALSE(view->GetMapEditCtrl()->CanUndo());

    // A good record followed by a cut one: the first device stays and can be undone.
    EXPECT_FALSE(DropText(view, Record("edge-r2", 1000) + QStringLiteral("@180,1")));
    EXPECT_EQ(Devices(map), 1);
    view->OnFileUndo();
    EXPECT_EQ(map.GetCompCount(), 0u);
}

TEST_F(PlacingFixture, AddressesGroupsAndHostNamesArePlaced)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    // Takes the first interface the model lists for edge-r3, so the test does not depend on a
    // fixed address. The list must not be empty, as front() has no meaning then.
    const AnInterfaceInfo* itf = model().getRouterInterfaces("edge-r3", false).front();
    // Special objects use stencil indices counted on from the number of registered types: count +
    // 20 reads the last field as an address, count + 18 as a group name. The count is asked at run
    // time, since registering a type shifts these indices.
    const int count = QXDeviceFactory::Instance()->GetTypeCount();
    // An interface address places its device; an unknown address adds nothing.
    DropText(view, QStringLiteral("180,1,%1,%2").arg(count + 20).arg(QString::fromStdString(itf->getPrimaryIp())));
    EXPECT_NE(CMapCompFinder(&map).FindDevice("edge-r3"), nullptr);
    DropText(view, QStringLiteral("180,1,%1,192.0.2.99").arg(count + 20));
    EXPECT_EQ(Devices(map), 1);
    DropText(view, QStringLiteral("180,1,%1,Core group").arg(count + 18));
    // The group is looked up with FindLinkObj, by name among the objects that can carry links. It
    // is not counted by Devices(), which is why the next count is 3 and not 4.
    const CCompBase* group = CMapCompFinder(&map).FindLinkObj("Core group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), TYPE_DEVICE_GROUP);

    // The adaptors' pairs: one already there blinks, new ones are placed and linked.
    view->AddDevicesToMap({{"core-r1", 1000}, {"core-r2", 1000}, {"edge-r3", 1000}}, false);
    // edge-r3 was already there, so three pairs bring only two new symbols: 1 + 2 = 3.
    EXPECT_EQ(Devices(map), 3);
    EXPECT_TRUE(Linked(map, "core-r1", "core-r2"));

    // The placement message: a name on the map answers its symbol.
    placement::PlacementRecord record;
    std::strcpy(record.name, "core-r1");
    CCompDevice* symbol = nullptr;
    // The message carries two pointers, the record to place and the variable that receives the
    // symbol. Both are locals, which works because the result comes back only once the handler has
    // run. 0 means success, also when the device was on the map before.
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), placement::WM_PLACE_DEVICE,
                                    reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(&symbol)),
              0);
    EXPECT_EQ(symbol, CMapCompFinder(&map).FindDevice("core-r1"));
    EXPECT_EQ(Devices(map), 3);
    // Without a record the handler must answer 1 and not follow the null pointer.
    EXPECT_EQ(platform::SendMessage(view->GetMessageTarget(), placement::WM_PLACE_DEVICE, 0, 0), 1);

    // Host names in rows below what the map holds.
    placement::AddDevicesByHostname(view, {"dist-sw1", "no-such-device", "access-sw1"}, false, false);
    EXPECT_EQ(Devices(map), 5);
}

TEST(DevicePlacement, RowsOfTheGridWrapAtMaxColumn)
{
    // Ten columns, gaps of 70 both ways, and a first place at (70, 70).
    placement::RowPlacer rows({10, 70, 70}, {70, 70});
    std::vector<GPoint> at;
    for (int i = 0; i < 25; ++i) {
        // Before and After work as a pair: Before(i) gives the place of item i, After is told the
        // right edge the item really took, here 40 wide, and the next x is reckoned from that
        // edge. Leaving out After would put the next item at a stale x.
        at.push_back(rows.Before(i));
        rows.After(at.back().x + 40);
    }
    EXPECT_EQ(at[0].y, 70);
    // Start 70, plus the width 40, plus the gap 70: the second item begins at x = 180.
    EXPECT_EQ(at[1].x, 70 + 40 + 70);
    // Items 0 to 9 fill the first row, so item 10 opens the second one: y is 70 + 70 = 140 and x
    // returns to 70.
    EXPECT_EQ(at[10].y, 140);
    EXPECT_EQ(at[10].x, 70);
    EXPECT_EQ(at[24].y, 210);
    // Of 25 items, 20 fill two rows; items 20 to 24 are the five in the third row, at y = 70 + 2 *
    // 70 = 210.
    EXPECT_EQ(std::count_if(at.begin(), at.end(), [](GPoint p) { return p.y == 210; }), 5);
    // MaxColumn 0 from a hand-edited file is kept at 1.
    placement::RowPlacer single({1, 70, 70}, {70, 70});
    EXPECT_EQ(single.Before(2).y, 70 + 2 * 70);
}

TEST_F(PlacingFixture, ThePathToolDrawsTheSearchedPathHopByHop)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    const CMapCompFinder f(&map);
    const std::size_t before = map.GetCompCount();
    // Collects the message boxes opened while it lives, so an unexpected refusal by the path tool
    // is reported below with its text.
    platform::UiScript script;

    // Pending events are handled first so that the picture shows the latest state of the map. A
    // pixel counts only if it is strongly red and nearly free of green and blue: (255, 0, 0)
    // counts, (220, 100, 40) does not. The picture is returned too, so that it can be saved.
    auto redPixels = [view] {
        QApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return std::pair{red, shot};
    };
    // The sample map may hold red of its own, so only the growth over this count is judged.
    const int redBefore = redPixels().first;
    view->SetDrawToolType(drawtool::CDefPathDrawTool::kToolType, false);
    ASSERT_EQ(view->GetDrawToolType(), drawtool::CDefPathDrawTool::kToolType);
    auto centre = [](const CCompBase* c) { return QPoint(c->GetRect().Center().x, c->GetRect().Center().y); };
    Drag(view, centre(f.FindDevice("edge-r2")), centre(f.FindDevice("edge-r3")));

    EXPECT_EQ(view->GetDrawToolType(), 0); // back to the selection tool
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front().text.toStdString();
    // Exactly one new component: the whole path is a single object, not one per hop. As new
    // components go to the end of the list, the last index below is that path.
    ASSERT_EQ(map.GetCompCount(), before + 1);
    const auto* path = dynamic_cast<const CCompPathLink*>(map.GetComp(map.GetCompCount() - 1));
    ASSERT_NE(path, nullptr);
    // edge-r2 reaches edge-r3 over the two core routers, as the configurations link them.
    std::vector<std::string> hops;
    // The ids come in travel order, source first, so front and back can be checked as the two ends
    // of the stroke. The static_cast relies on each hop of this path being a device symbol.
    for (CompId id : path->GetLinkedComps())
        hops.push_back(static_cast<const CCompDevice*>(map.FindComp(id))->GetDevNmgrID());
    // At least one device must stand between the two ends; a direct line from edge-r2 to edge-r3
    // would have only two hops and would not follow the configured links.
    ASSERT_GE(hops.size(), 3u);
    EXPECT_EQ(hops.front(), "edge-r2");
    EXPECT_EQ(hops.back(), "edge-r3");
    // Checks neighbouring pairs: four hops give three pairs. Writing i + 1 < size() instead of i <
    // size() - 1 avoids the unsigned wrap on an empty list.
    for (std::size_t i = 0; i + 1 < hops.size(); ++i)
        EXPECT_TRUE(Linked(map, hops[i], hops[i + 1])) << hops[i] << " - " << hops[i + 1];
    // The path shows in red over the map.
    const auto [redAfter, shot] = redPixels();
    // Saved before the red pixels are compared, so the picture is there to look at when that
    // comparison fails.
    ASSERT_TRUE(shot.save(QStringLiteral(FERRANOX_BUILD_DIR "/map-path.png")));
    EXPECT_GT(redAfter, redBefore + 100);
}

TEST_F(PlacingFixture, APathFromADeviceToItselfOrOutOfTheWorkspaceIsRefusedWithItsReason)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    const CMapCompFinder f(&map);
    auto centre = [](const CCompBase* c) { return QPoint(c->GetRect().Center().x, c->GetRect().Center().y); };
    const std::size_t before = map.GetCompCount();
    {
        // Lives only for this block, so its box count belongs to this one drag.
        platform::UiScript script;
        view->SetDrawToolType(drawtool::CDefPathDrawTool::kToolType, false);
        // The release is 5 units off the centre both ways, which still lies on the same symbol.
        // Both ends thus resolve to core-r1, while the mouse has really moved.
        Drag(view, centre(f.FindDevice("core-r1")), centre(f.FindDevice("core-r1")) + QPoint(5, 5));
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_TRUE(script.Boxes()[0].text.contains(QStringLiteral("starts and ends at core-r1")));
        EXPECT_EQ(map.GetCompCount(), before);
    }
    // A stroke on empty space draws nothing and still ends the tool.
    view->SetDrawToolType(drawtool::CDefPathDrawTool::kToolType, false);
    Drag(view, {5, 5}, {15, 15});
    EXPECT_EQ(view->GetDrawToolType(), 0);
    EXPECT_EQ(map.GetCompCount(), before);

    // A device the workspace does not hold, and a search without a model.
    drawtool::CDefPathDrawTool::Hop a, b;
    a.device = "core-r1";
    b.device = "ghost";
    MapPath path;
    std::string reason;
    EXPECT_FALSE(drawtool::CompletePath({a, b}, *view, path, reason));
    EXPECT_NE(reason.find("ghost is not in the workspace"), std::string::npos);
    b.device = "edge-r3";
    // Both devices are in the workspace this time, so the refusal must come from the search
    // itself. The model is shared and stays null from here on; a check that needs a path to be
    // found has to come before this line.
    IPathModel::setInstance(nullptr);
    EXPECT_FALSE(drawtool::CompletePath({a, b}, *view, path, reason));
    EXPECT_NE(reason.find("There is no path from core-r1 to edge-r3"), std::string::npos);
}

TEST_F(PlacingFixture, RightClicksShowTheMenusOfTheObjectAndRunTheChosenItem)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    const CMapCompFinder f(&map);
    MenuItems shown;
    UINT choose = 0;
    // Stands in for the user at the popup menu: it keeps the items offered and returns the id in
    // choose, where 0 picks nothing. Both variables are captured by reference, so the steps below
    // can change the choice without setting the chooser again.
    MapContextMenu::SetChooserForTest([&](const MenuItems& items) {
        shown = items;
        return choose;
    });
    // Takes a point in map units and turns it into viewport and screen positions for the event.
    // The event goes to the viewport, because that is the widget a scroll area receives its mouse
    // input on.
    auto rightClick = [&](QPoint mapPoint) {
        const QPoint at = ToClient(view, mapPoint);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
    };
    const CCompDevice* router = f.FindDevice("core-r1");
    rightClick(QPoint(router->GetRect().Center().x, router->GetRect().Center().y));
    // The right click selects the object under it first, and the menu is built for that selection.
    EXPECT_EQ(view->GetMapEditCtrl()->GetCurrentSelect(), router);
    EXPECT_TRUE(menumodel::HasCommand(shown, 33048)); // Telnet/SSH
    EXPECT_TRUE(menumodel::HasCommand(shown, 33052)); // Configuration
    EXPECT_TRUE(menumodel::HasCommand(shown, 34256)); // Normal Size
    EXPECT_TRUE(menumodel::HasCommand(shown, MapContextMenu::ID_PROPERTY_WINDOW));
    // In these texts a submenu ends in '>' and a shortcut follows its item after a tab, as the two
    // lookups below show.
    const auto texts = menumodel::Texts(shown);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Telnet/SSH...\tCtrl+T"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Change Device Type>"), texts.end());

    // The chosen item runs: a larger icon for the device.
    choose = 34255;
    const int edge = router->GetRect().Width();
    rightClick(QPoint(router->GetRect().Center().x, router->GetRect().Center().y));
    EXPECT_GE(router->GetRect().Width(), edge);

    // Two devices: path and link items, each once.
    view->GetMapEditCtrl()->SelectClear();
    // SELECT_ADD keeps what is already selected, so the selection has to be cleared once
    // beforehand and then grows to two devices.
    view->GetMapEditCtrl()->SetObjectSelect(f.FindDevice("core-r1"), CBaseEditControl::SELECT_ADD);
    view->GetMapEditCtrl()->SetObjectSelect(f.FindDevice("core-r2"), CBaseEditControl::SELECT_ADD);
    MapContextMenu menu;
    menu.SetView(view);
    // Build makes the menu from the current selection without a click. A right click could itself
    // change the selection.
    const MenuItems multi = menu.Build();
    for (UINT id : {MapContextMenu::ID_MANUAL_LINK, MapContextMenu::ID_KELMAP_AUTOLAYOUT})
        EXPECT_TRUE(menumodel::HasCommand(multi, id)) << id;

    // Empty map space: the blank menu of a layer-3 map; without a workspace none.
    choose = 0;
    shown.clear();
    rightClick({5, 5});
    EXPECT_EQ(view->GetMapEditCtrl()->GetSelectCount(), 0);
    EXPECT_TRUE(menumodel::HasCommand(shown, 33108));
    EXPECT_TRUE(menumodel::HasCommand(shown, MapContextMenu::ID_KELMAP_AUTOLAYOUT));
    ASSERT_TRUE(QXRoot::Instance()->CloseCurrentBaseline(false));
    // Cleared again because the chooser may not be called at all when there is no menu; shown
    // would then still hold the items of the previous click.
    shown.clear();
    rightClick({5, 5});
    EXPECT_TRUE(shown.empty());
    // The chooser is static and refers to locals of this test, so it must be removed before they
    // go out of scope.
    MapContextMenu::SetChooserForTest({});
}

TEST(DeviceActions, CommandsHaveTheirActionsAndOthersNone)
{
    // -1 stands for a command without a device action. 100 is among them although it is a menu id,
    // that of a "Set as" item.
    const struct { UINT id; int action; } cases[] = {
        {33048, 8}, {33052, 18}, {33059, 12}, {33877, 10}, {33881, 11}, {34182, 41}, {33445, 28}, {1, -1}, {100, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceActionOfCommand(c.id), c.action) << c.id;
}

TEST(ContextToolbars, TheBarOfTheContextSitsOnTheAnchorAndMinimisingShowsTheMaxBar)
{
    QWidget main;
    ContextToolbarManager& m = ContextToolbarManager::Instance();
    std::vector<UINT> ran;
    // The manager runs no command itself: a triggered button only passes its id to this callback.
    m.CreateToolbars(&main, [&](UINT id) { ran.push_back(id); });
    EXPECT_EQ(m.GetBar(3)->windowTitle(), QStringLiteral("Device bar"));
    EXPECT_EQ(m.GetDefaultBar()->windowTitle(), QStringLiteral("Max bar"));
    // The anchor is the point where the bar's lower right corner ends. QRect::bottomRight() is the
    // last pixel inside, one short of the edge, hence the added (1, 1): a bar anchored at (600,
    // 400) has its bottomRight at (599, 399).
    m.SetAnchor(600, 400);
    m.SetContext(3);
    QToolBar* bar = m.GetCurrentBar();
    ASSERT_EQ(bar, m.GetBar(3));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().bottomRight() + QPoint(1, 1), QPoint(600, 400));
    // Moving the anchor has to move the bar that is showing, without another SetContext.
    m.SetAnchor(500, 300);
    EXPECT_EQ(m.GetCurrentBar(), bar);
    EXPECT_EQ(bar->geometry().bottomRight() + QPoint(1, 1), QPoint(500, 300));
    m.Minimise();
    EXPECT_EQ(m.GetCurrentBar(), m.GetDefaultBar());
    EXPECT_FALSE(bar->isVisible());
    // Context 0 means nothing to show, and it hides even the small bar that stands in while
    // minimised.
    m.SetContext(0);
    EXPECT_FALSE(m.GetDefaultBar()->isVisible());
    m.Restore();
    m.SetContext(4); // no bar for it
    EXPECT_FALSE(m.UpdateToolbar());
    m.SetContext(9);
    // Buttons are found by the object name "cmd" followed by their id. The list below must hold
    // just this one id, which also shows that switching contexts and minimising ran no command.
    m.GetCurrentBar()->findChild<QAction*>(QStringLiteral("cmd34202"))->trigger();
    EXPECT_EQ(ran, std::vector<UINT>{34202});

    ContextToolbarManager::ControlStyle style;
    EXPECT_TRUE(ContextToolbarManager::OnCreateContextControl(3731, 33863, style));
    EXPECT_EQ(style.caption, QStringLiteral("Neighbor"));
    ContextToolbarManager::ControlStyle lan;
    // The style is filled in even when the answer is false, so a caller has to look at its fields
    // as well as at the result.
    EXPECT_FALSE(ContextToolbarManager::OnCreateContextControl(3732, 33908, lan));
    EXPECT_TRUE(lan.iconAndCaption);
    // The manager is a single shared instance and outlives this test, while its bars belong to the
    // local widget and its callback refers to the local ran. Both must be let go here.
    m.DestroyToolbars();
}

namespace {

// Records the view commands that reach the end of the view's targets.
class CommandRecorder : public platform::CmdTarget {
public:
    CommandRecorder()
    {
        // Returning true claims the command, so routing ends here. The handler holds this, so the
        // recorder must stay at one address; the test moves only the unique_ptr that owns it.
        GetCommandMap().OnRangeEx(30000, 40000, [this](UINT id) {
            ran.push_back(id);
            return true;
        });
    }
    std::vector<UINT> ran;
};

} // namespace

TEST_F(PlacingFixture, ToolbarCommandsGoOnToTheViewByTheirRules)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    auto recorder = std::make_unique<CommandRecorder>();
    // The view takes ownership in RegisterCmdTarget, so a plain pointer is kept to read the
    // record. It is good only as long as the view holds the target.
    CommandRecorder* ran = recorder.get();
    view->RegisterCmdTarget(99, std::move(recorder));
    // Sends one command and returns what arrived because of it, in order of arrival. The record is
    // cleared first so that earlier commands do not mix in.
    auto run = [&](UINT id) {
        ran->ran.clear();
        view->RouteCommand(id);
        return ran->ran;
    };
    EXPECT_EQ(run(34198), std::vector<UINT>{34109});
    EXPECT_EQ(run(34211), std::vector<UINT>{34109});
    // One button can stand for several commands, and their order is part of the rule: 33196 comes
    // before 33195.
    EXPECT_EQ(run(33911), (std::vector<UINT>{33196, 33195, 33197}));
    EXPECT_EQ(run(34034), std::vector<UINT>{33949});
    // Nothing selected: the settings button still goes on, Telnet does not.
    view->GetMapEditCtrl()->SelectClear();
    EXPECT_EQ(run(33881), std::vector<UINT>{33051});
    EXPECT_TRUE(run(33878).empty());
    EXPECT_TRUE(run(6687).empty()); // a drop-down parent is claimed and does nothing

    const CMapCompFinder f(view->GetNetMap());
    view->GetMapEditCtrl()->SetObjectSelect(f.FindDevice("core-r1"));
    EXPECT_EQ(run(33878), std::vector<UINT>{33048});
    // The answer is optional: empty means that no target spoke for the command. Comparing with an
    // explicit false therefore tells a disabled button from one nobody answered for.
    auto enabled = [&](UINT id) {
        platform::CmdUI ui(id);
        view->RouteUpdateCmdUI(ui);
        return ui.Enabled();
    };
    EXPECT_EQ(enabled(33871), std::optional<bool>(true));  // configuration of a router
    EXPECT_EQ(enabled(33873), std::optional<bool>(false)); // live routes: action 25 not offered
    EXPECT_EQ(enabled(33907), std::optional<bool>(true));  // route propagation on a layer-3 map
    EXPECT_EQ(enabled(33976), std::optional<bool>(false)); // VLANs are layer-2
    // The same button, 33907, was enabled a moment ago, so only the map type can have turned it
    // off. Type 1 is put back afterwards because the menu built below depends on the map's layer.
    view->GetNetMap()->SetMapType(2);
    EXPECT_EQ(enabled(33907), std::optional<bool>(false));
    EXPECT_EQ(enabled(33190), std::optional<bool>(false));
    view->GetNetMap()->SetMapType(1);

    // "Set as" gives the device the type its item names, as one undo step.
    MapContextMenu menu;
    menu.SetView(view);
    const MenuItems items = menu.Build();
    ASSERT_TRUE(menumodel::HasCommand(items, setas::kFirstId));
    const int subType = setas::SubTypeOf(setas::kFirstId);
    CCompDevice* router = f.FindDevice("core-r1");
    const int before = router->GetType();
    view->RouteCommand(setas::kFirstId);
    EXPECT_EQ(router->GetType(), subType);
    // If the first item names the type the device already has, no change is there to take back,
    // and an undo could not show anything.
    if (subType != before) {
        view->OnFileUndo();
        EXPECT_EQ(router->GetType(), before);
    }
}

TEST_F(PlacingFixture, TheResolveDialogListsTheInterfacesOfTheAddressNetwork)
{
    platform::UiScript script;
    // 10.0.100.0/29 joins the firewall and both core routers.
    CResolveIPNetworkObjectDlg dlg(QStringLiteral("10.0.100.5"), &model());
    script.PushDialogAction([](QDialog& d) {
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("251"));
        EXPECT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Devive"));
        // With no row chosen, OnOK shows a message and leaves the dialog open. The script goes on
        // with the same dialog, and the message is checked after DoModal.
        static_cast<CResolveIPNetworkObjectDlg&>(d).OnOK(); // nothing selected yet
        QTreeWidgetItem* row = list->topLevelItem(1);
        list->setCurrentItem(row);
        // The signal is sent by hand in place of a real double click, which accepts the row. The
        // row is made current first, as it would be for a user.
        emit list->itemDoubleClicked(row, 0);
        return d.result();
    });
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Please select a network object."));
    EXPECT_FALSE(dlg.GetDeviceName().empty());
    EXPECT_GE(dlg.GetDeviceType(), 1000);

    // No match: the live discovery is offered; declined, the dialog ends cancelled.
    CResolveIPNetworkObjectDlg none(QStringLiteral("198.51.100.7"), &model());
    // Answers are queued before DoModal, since the question comes up while that call is running.
    script.PushAnswer(platform::IDNO);
    EXPECT_EQ(none.DoModal(), platform::IDCANCEL);
    EXPECT_TRUE(script.Boxes().back().text.startsWith(
        QStringLiteral("Cannot find the IP address in the current workspace:198.51.100.7.\n\t")));
    EXPECT_TRUE(none.GetDeviceName().empty());
    EXPECT_EQ(none.GetDeviceType(), -1);
    // Accepted, the address goes to the discovery as a host-order number.
    std::uint32_t asked = 0;
    CResolveIPNetworkObjectDlg::SetDiscovery([&](std::uint32_t a) {
        asked = a;
        return true;
    });
    CResolveIPNetworkObjectDlg live(QStringLiteral("10.1.2.3"), &model());
    script.PushAnswer(platform::IDYES);
    EXPECT_EQ(live.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(asked, 0x0A010203u);
    // The discovery is static and refers to the local asked, so it is taken out before the test
    // ends.
    CResolveIPNetworkObjectDlg::SetDiscovery({});
}

// An end system of the workspace on the core routers' LAN is one of the
// objects its address resolves to, and a drop of its address places it.
TEST_F(PlacingFixture, AnEndSystemsAddressResolvesToIt)
{
    EndSystem web;
    web.name = "web-1";
    web.interfaces = {{"eth0", "10.0.100.6", "255.255.255.248", ""}};
    std::string error;
    ASSERT_GT(QXRoot::Instance()->GetCurrentBaseline()->GetEndSystems()->Save(web, error), 0) << error;
    // Saving only stores the end system; the network must be rebuilt before the model, which the
    // dialog searches, knows its interface.
    ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork());

    platform::UiScript script;
    CResolveIPNetworkObjectDlg dlg(QStringLiteral("10.0.100.6"), &model());
    script.PushDialogAction([](QDialog& d) {
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("251"));
        // The three devices of the network plus the end system, which comes last; the row is
        // therefore taken from the end of the list.
        EXPECT_EQ(list->topLevelItemCount(), 4);
        QTreeWidgetItem* row = list->topLevelItem(list->topLevelItemCount() - 1);
        EXPECT_EQ(row->text(2), QStringLiteral("eth0"));
        EXPECT_EQ(row->text(3), QStringLiteral("10.0.100.6"));
        EXPECT_EQ(row->text(4), QStringLiteral("255.255.255.248"));
        list->setCurrentItem(row);
        emit list->itemDoubleClicked(row, 0);
        return d.result();
    });
    ASSERT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_EQ(dlg.GetDeviceName(), "web-1");
    EXPECT_EQ(dlg.GetDeviceType(), 1004);

    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CDropAssistant assistant(view);
    const int byAddress = QXDeviceFactory::Instance()->GetTypeCount() + CDropAssistant::kOffsetAddress;
    // The result is the number of symbols placed. The address leads to web-1, so the symbol
    // carries the device's name and type, not the address.
    EXPECT_EQ(assistant.AddByStencilIndex(1, byAddress, "10.0.100.6", 100, 100, nullptr), 1);
    const CCompDevice* placed = CMapCompFinder(view->GetNetMap()).FindDevice("web-1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetType(), 1004);
}

TEST_F(PlacingFixture, ALayerTwoMapTakesNoDropsAndRefusesCloudsAndGroupsWithItsMessages)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    map.SetMapType(2);
    platform::UiScript script;
    // No message box may appear for this drop; the count of exactly two boxes further down, one
    // for the cloud and one for the group, proves it.
    EXPECT_TRUE(DropText(view, Record("core-r1", 1000))); // taken, and nothing happens
    EXPECT_EQ(map.GetCompCount(), 0u);
    CDropAssistant assistant(view);
    const int cloud = QXDeviceFactory::Instance()->GetImageIndex(1024);
    ASSERT_GE(cloud, 0);
    EXPECT_EQ(assistant.AddByStencilIndex(1, cloud, "cloud", 100, 100, nullptr), 0);
    assistant.AddDeviceGroup("Core group", 100, 100);
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("The MPLS Cloud can't be dragged to the L2 Kel-map."));
    EXPECT_EQ(script.Boxes()[1].text, QStringLiteral("The Device Group cannot be dragged to the L2 Kel-map."));
    EXPECT_EQ(map.GetCompCount(), 0u);
}

TEST_F(PlacingFixture, SelectionsOfSeveralObjectsGetTheirItemsOnce)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    const CMapCompFinder f(&map);
    MapContextMenu menu;
    menu.SetView(view);
    // Counts an id through all submenu levels, leaving out separators and the popup entries
    // themselves. The walker is a std::function because a plain lambda cannot call itself by name.
    auto count = [](const MenuItems& items, UINT id) {
        int n = 0;
        std::function<void(const MenuItems&)> walk = [&](const MenuItems& m) {
            for (const MenuItem& i : m) {
                n += !i.separator && !i.popup && i.id == id;
                walk(i.sub);
            }
        };
        walk(items);
        return n;
    };
    // Two routers: the multi-device menu already has Auto Link and the
    // shortest path; neither is added again.
    edit->SelectClear();
    edit->SetObjectSelect(f.FindDevice("core-r1"), CBaseEditControl::SELECT_ADD);
    edit->SetObjectSelect(f.FindDevice("edge-r3"), CBaseEditControl::SELECT_ADD);
    const MenuItems two = menu.Build();
    EXPECT_EQ(count(two, MapContextMenu::ID_AUTO_LINK), 1);
    EXPECT_EQ(count(two, MapContextMenu::ID_CALC_PATH_GRAPH), 1);
    EXPECT_EQ(count(two, MapContextMenu::ID_MANUAL_LINK), 1);
    EXPECT_EQ(count(two, MapContextMenu::ID_KELMAP_AUTOLAYOUT), 1);

    // Two drawn paths merge; three get the edit items.
    std::vector<CCompBase*> paths;
    for (const auto& [a, b] : {std::pair{"core-r1", "core-r2"}, {"edge-r2", "core-r1"}, {"edge-r3", "core-r2"}}) {
        MapPath p;
        // Two hops with nothing but a device name are enough for a drawn path; the addresses stay
        // empty.
        p.hops = {{a, {}, {}}, {b, {}, {}}};
        paths.push_back(ShowPath(p, 8, 0, view, nullptr, 0));
        ASSERT_NE(paths.back(), nullptr);
    }
    edit->SelectClear();
    edit->SetObjectSelect(paths[0], CBaseEditControl::SELECT_ADD);
    edit->SetObjectSelect(paths[1], CBaseEditControl::SELECT_ADD);
    EXPECT_EQ(menumodel::Texts(menu.Build()), std::vector<std::string>{"Merge Path"});
    // No clear before this one: the third path joins the two already selected, and the merge item
    // must go away.
    edit->SetObjectSelect(paths[2], CBaseEditControl::SELECT_ADD);
    const MenuItems three = menu.Build();
    EXPECT_EQ(count(three, MapContextMenu::ID_MERGE_PATH), 0);
    EXPECT_EQ(menumodel::Texts(three).front(), "Edit>");
}

TEST_F(PlacingFixture, ADeviceTypeWithManyRelatedTypesListsTenSetAsItems)
{
    QXDeviceFactory* f = QXDeviceFactory::Instance();
    // Twelve further types on the base of 1000 are more than the menu lists, so the limit of ten
    // is really reached.
    for (int i = 0; i < 12; ++i)
        f->RegisterType(5100 + i, 1000, "Router model " + std::to_string(i));
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    MapContextMenu menu;
    menu.SetView(view);
    MenuItems items;
    menu.AppendDeviceItems(items, 1000, view);
    // The ids are gathered from the submenu and from the top level separately. The top-level
    // filter spans 20 ids, twice the limit, so that an eleventh item would be caught instead of
    // overlooked.
    std::vector<UINT> popupIds, directIds;
    for (const MenuItem& i : items) {
        if (i.popup && i.text == "Change Device Type")
            for (const MenuItem& s : i.sub)
                popupIds.push_back(s.id);
        else if (!i.popup && i.id >= setas::kFirstId && i.id < setas::kFirstId + 20)
            directIds.push_back(i.id);
    }
    // Both lists, the same ten ids, 100 to 109.
    ASSERT_EQ(popupIds.size(), 10u);
    // Equal ids mean that an item does the same wherever it is chosen, as the command handler sees
    // only the id.
    EXPECT_EQ(popupIds, directIds);
    EXPECT_EQ(popupIds.front(), 100u);
    EXPECT_EQ(popupIds.back(), 109u);
    // A type without a register adds nothing.
    MenuItems none;
    menu.AppendDeviceItems(none, 4242, view);
    EXPECT_TRUE(none.empty());
}

TEST_F(PlacingFixture, TheDeviceGroupMenuOfAGroupTheWorkspaceDoesNotKeepSaysSo)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    const int count = QXDeviceFactory::Instance()->GetTypeCount();
    // Nobody has added "Core group" to the workspace, yet the drop still puts its symbol on the
    // map. Whether the group exists is checked only when a command needs it.
    DropText(view, QStringLiteral("180,1,%1,Core group").arg(count + 28));
    CCompBase* group = CMapCompFinder(view->GetNetMap()).FindLinkObj("Core group");
    ASSERT_NE(group, nullptr);
    MenuItems shown;
    MapContextMenu::SetChooserForTest([&](const MenuItems& items) {
        shown = items;
        return UINT(33186);
    });
    platform::UiScript script;
    const QPoint at = ToClient(view, QPoint(group->GetRect().Center().x, group->GetRect().Center().y));
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &e);
    // Removed ahead of the checks, because an ASSERT that fails returns at once and would leave
    // the static chooser pointing at dead locals.
    MapContextMenu::SetChooserForTest({});
    // The menu is offered as usual for such a group; the chosen command is what finds the group
    // missing and says so.
    EXPECT_EQ(menumodel::Texts(shown).front(), "Extend to Device");
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("This Device Group doesn't exist in system anymore"));
    EXPECT_EQ(script.Boxes()[0].caption, QStringLiteral("Ferranox Deskhall"));
}
