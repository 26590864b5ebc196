// The map's context-menu items that the view runs itself, chosen as a user
// does: a right click on the object, then the item: the Extend items, Manual
// Link, the Order items, an MPLS cloud's CEs and Properties, cut, copy and
// paste, the external tools, a device group object's items, and the items
// that say they are not available.
#include "WorkspaceMapSupport.h"

#include "mapview/drop/CDropAssistant.h"
#include "mapview/menus/MapClipboard.h"
#include "mapview/menus/MapContextMenu.h"
#include "devicetools/tools/ExternalTools.h"
#include "outside/basekit/CConf.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/worksetstore/CDeviceGroupManager.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CMplsCloudStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"


#include <QContextMenuEvent>

#include <filesystem>
#include <fstream>
#include <iterator>


using namespace mapview::test;
using namespace graphics;

namespace {

// Drives the map's context menu as a user would and checks what each item does to the map, the
// clipboard, the undo list and the message boxes. A test usually creates an empty map, drops
// device records or adds shapes, picks an item through Choose and then looks at the components and
// links. Choose sends a real context-menu event and answers the menu through a test hook, so the
// view's own handling runs in between. AddGroup prepares the open workspace, and must run before
// the item that reads the group. Many tests finish with undo, which shows how many steps an item
// recorded.
struct MenuFixture : WorkspaceMapFixture {
    // Right-clicks the map point and picks the item of that text; false when
    // the menu does not offer it.
    bool Choose(CTopologyView* view, QPoint mapPoint, const std::string& text)
    {
        // Stays 0 when no menu opens or the item is missing. The assignment inside the chooser
        // both keeps the command for the return value and hands it to the menu as the choice.
        UINT found = 0;
        MapContextMenu::SetChooserForTest([&](const MenuItems& items) { return found = menumodel::FindCommand(items, text); });
        const QPoint at = ToClient(view, mapPoint);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
        // The chooser refers to locals of this call, so it has to be removed before the method
        // returns; a later menu would otherwise use dead references.
        MapContextMenu::SetChooserForTest({});
        return found != 0;
    }
    static QPoint CentreOf(const CCompBase* c) { return {c->GetRect().Center().x, c->GetRect().Center().y}; }
    // A device group of the open workspace.
    static void AddGroup(const std::string& name, const std::vector<std::string>& members)
    {
        auto group = std::make_unique<netmodel::DeviceList>();
        group->SetName(name);
        for (const std::string& member : members)
            group->AddMember({member, 1000});
        // Ownership of the group passes to the workspace's group manager. A null result fails the
        // test and prints the error text it filled in.
        std::string error;
        EXPECT_NE(QXRoot::Instance()->GetCurrentBaseline()->GetDeviceGroups()->AddGroup(std::move(group), error),
                  nullptr)
            << error;
    }
    static CCompDevice* Find(CTopologyView* view, const std::string& name)
    {
        // Gives null for a device that is not on the map, and the tests use that to check that
        // something was not placed.
        return CMapCompFinder(view->GetNetMap()).FindDevice(name);
    }
};

} // namespace

TEST_F(MenuFixture, ExtendNeighborsPlacesTheLayer3DevicesOnTheSwitchsLanAsOneUndoStep)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, Record("access-sw1", 1009)));
    ASSERT_EQ(Devices(*view->GetNetMap()), 1);
    ASSERT_TRUE(Choose(view, CentreOf(Find(view, "access-sw1")), "Extend Neighbors"));
    // Its management LAN 10.10.99.0/24 is the distribution switches' VLAN 99.
    for (const char* name : {"dist-sw1", "dist-sw2"})
        EXPECT_TRUE(Linked(*view->GetNetMap(), "access-sw1", name)) << name;
    EXPECT_FALSE(Find(view, "core-r1"));
    // A single undo must take away both switches, leaving the one device that was dropped.
    view->OnFileUndo();
    EXPECT_EQ(Devices(*view->GetNetMap()), 1);
}

TEST_F(MenuFixture, ManualLinkJoinsTwoSelectedDevicesOnceAndUndoes)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    // Two devices that the workspace does not connect: dropped without a link.
    ASSERT_TRUE(DropText(view, Record("access-sw1", 1009), {150, 150}));
    ASSERT_TRUE(DropText(view, Record("edge-r3", 1000), {450, 300}));
    CNetMap& map = *view->GetNetMap();
    ASSERT_FALSE(Linked(map, "access-sw1", "edge-r3"));
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    // Starting from an empty selection, the two SELECT_ADD calls leave exactly the two devices
    // that Manual Link needs.
    edit->SelectClear();
    edit->SetObjectSelect(Find(view, "access-sw1"), CBaseEditControl::SELECT_ADD);
    edit->SetObjectSelect(Find(view, "edge-r3"), CBaseEditControl::SELECT_ADD);

    ASSERT_TRUE(Choose(view, CentreOf(Find(view, "edge-r3")), "Manual Link"));
    EXPECT_TRUE(Linked(map, "access-sw1", "edge-r3"));
    EXPECT_EQ(edit->GetSelectCount(), 2);

    // Linked already: said, and no second link.
    platform::UiScript script;
    // Counted after the first link was made, so an equal count afterwards means that the second
    // attempt added nothing.
    const std::size_t comps = map.GetCompCount();
    Choose(view, CentreOf(Find(view, "edge-r3")), "Manual Link");
    EXPECT_EQ(map.GetCompCount(), comps);
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_EQ(script.Boxes().back().text, QStringLiteral("The two devices are linked already."));

    // One undo is enough to remove the link. Had the refused second attempt recorded a step, this
    // undo would have used up that step and the link would still be there.
    view->OnFileUndo();
    EXPECT_FALSE(Linked(map, "access-sw1", "edge-r3"));
}

TEST_F(MenuFixture, OrderItemsRestackTheSelectedShapesAndUndo)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    std::vector<CCompBase*> shapes;
    for (int i = 0; i < 3; ++i) {
        auto shape = std::make_unique<CCompShape>(TYPE_FILLED_RECT);
        // The shapes span 100 to 180, 220 to 300 and 340 to 420 across. The gaps of 40 keep them
        // apart, so a click on one centre can only hit that shape, whatever the stacking order.
        shape->SetRect(GRect{100 + 120 * i, 100, 180 + 120 * i, 160});
        // The map owns the shape from here on; the raw pointer is kept to identify it after it has
        // been restacked.
        shapes.push_back(map.AddNewComponent(std::move(shape)));
    }
    // The position in the map's component list is the stacking order, with lower positions further
    // down.
    const auto index = [&](int i) { return map.IndexOf(shapes[std::size_t(i)]); };
    const long first = index(0);
    ASSERT_EQ(index(1), first + 1);
    ASSERT_EQ(index(2), first + 2);

    // The cases build on each other, so they cannot be reordered. From 0,1,2 the first gives
    // 1,2,0; moving 0 back one place gives 1,0,2; moving 1 forward one gives 0,1,2; and sending 2
    // to the back gives 2,0,1.
    const struct {
        int shape;
        const char* item;
        std::vector<int> order; // the shapes from bottom to top afterwards
    } cases[] = {
        {0, "Bring to Front", {1, 2, 0}},
        {0, "Send Backward", {1, 0, 2}},
        {1, "Bring Forward", {0, 1, 2}},
        {2, "Send to Back", {2, 0, 1}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Choose(view, CentreOf(shapes[std::size_t(c.shape)]), c.item)) << c.item;
        // For the order 1,2,0 this expects shape 1 at first, shape 2 at first + 1 and shape 0 at
        // first + 2.
        for (std::size_t place = 0; place < 3; ++place)
            EXPECT_EQ(index(c.order[place]), first + long(place)) << c.item;
    }
    // Each item was one undo step.
    for (int step = 0; step < 4; ++step)
        view->OnFileUndo();
    // The last case left 2,0,1, so the starting order can only be back if the undos reversed the
    // whole chain.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(index(i), first + i);
}

TEST_F(MenuFixture, CopyCutAndPasteOfAShapeAddItBesideAsOneUndoStep)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    auto made = std::make_unique<CCompShape>(TYPE_FILLED_RECT);
    made->SetRect(GRect{100, 100, 180, 160});
    // A colour set on purpose, so that the pasted shape can be shown to carry the original's
    // properties and not just its size.
    made->SetFillColor(0x3366cc);
    CCompBase* shape = map.AddNewComponent(std::move(made));
    const std::size_t before = map.GetCompCount();

    ASSERT_TRUE(Choose(view, CentreOf(shape), "Copy"));
    EXPECT_EQ(map.GetCompCount(), before);
    ASSERT_TRUE(Choose(view, {400, 400}, "Paste")); // the empty map's menu
    ASSERT_EQ(map.GetCompCount(), before + 1);
    // A pasted component is added at the end of the list, so it is the last one.
    const auto* pasted = dynamic_cast<const CCompShape*>(map.GetComp(map.GetCompCount() - 1));
    ASSERT_NE(pasted, nullptr);
    // The copy lies 20 to the right of and 20 below the original's corner at 100,100. The click at
    // 400,400 does not decide its place.
    EXPECT_EQ(pasted->GetRect().left, 120);
    EXPECT_EQ(pasted->GetRect().top, 120);
    EXPECT_EQ(pasted->GetFillColor(), 0x3366ccu);
    // The copy needs an id of its own, because labels and links are looked up by component id.
    EXPECT_NE(pasted->GetId(), shape->GetId());
    EXPECT_EQ(view->GetMapEditCtrl()->GetCurrentSelect(), pasted);
    view->OnFileUndo();
    EXPECT_EQ(map.GetCompCount(), before);

    // Cut takes it away (one undo step of its own); paste brings a copy back.
    ASSERT_TRUE(Choose(view, CentreOf(shape), "Cut"));
    EXPECT_EQ(map.GetCompCount(), before - 1);
    ASSERT_TRUE(Choose(view, {400, 400}, "Paste"));
    EXPECT_EQ(map.GetCompCount(), before);
    // The first undo takes the pasted copy away and the second one brings the cut shape back.
    view->OnFileUndo();
    view->OnFileUndo();
    EXPECT_EQ(map.GetCompCount(), before);
    // Undo restores the very same component at its old position: the pointer taken before the cut
    // still finds it.
    EXPECT_EQ(map.IndexOf(shape), long(before - 1));
}

TEST_F(MenuFixture, PastedDevicesKeepTheirLinkAndAMapShowingThemGetsNoSecondCopy)
{
    CTopologyView* first = NewMap();
    ASSERT_NE(first, nullptr);
    // The records are joined with '@' so that both devices arrive in one drop.
    ASSERT_TRUE(DropText(first, QStringList{Record("core-r1", 1000), Record("core-r2", 1000)}.join('@')));
    CNetMap& map = *first->GetNetMap();
    ASSERT_TRUE(Linked(map, "core-r1", "core-r2"));
    auto made = std::make_unique<CCompShape>(TYPE_FILLED_RECT);
    // Placed well away from the dropped devices, to give the right click below a target of its
    // own.
    made->SetRect(GRect{600, 500, 680, 560});
    CCompBase* shape = map.AddNewComponent(std::move(made));
    // Everything: devices, their labels, the link and the shape (a mixed selection offers Edit).
    CMapEditCtrl* edit = first->GetMapEditCtrl();
    edit->SelectClear();
    for (std::size_t i = 0; i < map.GetCompCount(); ++i)
        edit->SetObjectSelect(map.GetComp(i), CBaseEditControl::SELECT_ADD);
    ASSERT_TRUE(Choose(first, CentreOf(shape), "Copy"));

    CTopologyView* second = NewMap();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Choose(second, {300, 300}, "Paste"));
    EXPECT_EQ(Devices(*second->GetNetMap()), 2);
    EXPECT_TRUE(Linked(*second->GetNetMap(), "core-r1", "core-r2"));
    // Label counts are compared with the first map's, so a paste that lost or doubled a device's
    // labels would fail.
    EXPECT_EQ(second->GetNetMap()->GetLabelsOf(Find(second, "core-r1")->GetId()).size(),
              map.GetLabelsOf(Find(first, "core-r1")->GetId()).size());

    // Back on the first map only the shape is new.
    const std::size_t before = map.GetCompCount();
    // The devices and their link are on this map already, so the count rises by one, for the
    // shape, and not by the whole selection.
    ASSERT_TRUE(Choose(first, {300, 700}, "Paste"));
    EXPECT_EQ(map.GetCompCount(), before + 1);
    EXPECT_EQ(Devices(map), 2);

    // A layer-2 map takes the shape alone.
    CTopologyView* layer2 = NewMap();
    ASSERT_NE(layer2, nullptr);
    layer2->GetNetMap()->SetMapType(2);
    ASSERT_TRUE(Choose(layer2, {300, 300}, "Paste"));
    // The devices, their labels and the link are all left out here, so the shape is the only
    // component.
    EXPECT_EQ(layer2->GetNetMap()->GetCompCount(), 1u);
    EXPECT_NE(dynamic_cast<const CCompShape*>(layer2->GetNetMap()->GetComp(0)), nullptr);
}

TEST_F(MenuFixture, APasteThatCannotAddAnythingSaysSoAndChangesNothing)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, Record("core-r1", 1000)));
    // The text is made directly rather than through the menu, so that the loop below can put each
    // of its three texts on the clipboard in the same way.
    const std::string copied = mapclipboard::CopyText(*view->GetNetMap(), {Find(view, "core-r1")});
    ASSERT_FALSE(copied.empty());

    // Devices alone on a layer-2 map, map text that does not read, and an
    // empty clipboard.
    CTopologyView* layer2 = NewMap();
    ASSERT_NE(layer2, nullptr);
    layer2->GetNetMap()->SetMapType(2);
    for (const std::string& text : {copied, std::string("not a map"), std::string()}) {
        mapclipboard::SetClipboardText(text);
        platform::UiScript script;
        // Paste is offered even when the clipboard is empty; the refusal comes when the item runs,
        // as a message box.
        ASSERT_TRUE(Choose(layer2, {300, 300}, "Paste"));
        EXPECT_EQ(layer2->GetNetMap()->GetCompCount(), 0u);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_TRUE(script.Boxes().back().text.contains("can be pasted")) << script.Boxes().back().text.toStdString();
    }
}

TEST_F(MenuFixture, AWorkspaceMplsCloudExtendsToItsCesAndOpensItsDialog)
{
    std::string error;
    CMplsCloudStore* clouds = QXRoot::Instance()->GetCurrentBaseline()->GetMplsClouds();
    // The cloud has to be stored before its record is dropped, since the extend item takes the two
    // CEs from the workspace. Save returns a value above 0 on success.
    ASSERT_GT(clouds->Save({0, "mpls-core", "provider", {"edge-r2", "edge-r3"}}, error), 0) << error;
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, Record("mpls-core", 1024)));
    CCompDevice* cloud = Find(view, "mpls-core");
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(Devices(*view->GetNetMap()), 1);

    ASSERT_TRUE(Choose(view, CentreOf(cloud), "Extend MPLS Cloud CEs"));
    EXPECT_TRUE(Linked(*view->GetNetMap(), "mpls-core", "edge-r2"));
    EXPECT_TRUE(Linked(*view->GetNetMap(), "mpls-core", "edge-r3"));

    // The dialog of the cloud the workspace keeps, not that of a new one.
    platform::UiScript script;
    // The answer is queued before the item is chosen, so that the dialog finds it waiting when it
    // opens.
    script.PushReject();
    ASSERT_TRUE(Choose(view, CentreOf(cloud), "Properties..."));
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs().back().title, QStringLiteral("MPLS Cloud Properties"));
}

TEST_F(MenuFixture, ARoutersExtendItemsPlaceItsNeighborsOfEachKindAsOneUndoStep)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, Record("core-r1", 1000)));
    ASSERT_EQ(Devices(*view->GetNetMap()), 1);

    // No BGP session in the sample: said, and nothing placed.
    {
        platform::UiScript script;
        ASSERT_TRUE(Choose(view, CentreOf(Find(view, "core-r1")), "Extend BGP Neighbors"));
        EXPECT_EQ(Devices(*view->GetNetMap()), 1);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes().back().text, QStringLiteral("The workspace knows no BGP neighbors of core-r1."));
    }
    // A session to edge-r2's loopback, one to an address no device holds.
    {
        // The lines are appended to the configuration while the workspace is open, and the BGP
        // case below must see them. The enclosing block closes the stream, so the text is on disk
        // before the next menu runs.
        std::ofstream config(ws.folder() + "/Config/core-r1.config", std::ios::app);
        config << "router bgp 65000\n neighbor 10.255.0.12 remote-as 65012\n neighbor 10.9.9.9 remote-as 1\n";
    }
    // Each case lists what must be placed and what must not, which tells the kinds apart: fw1
    // comes only by LAN, edge-r2 by WAN and BGP, and core-r2 by both LAN and WAN. The plain item
    // gives the union of these, but not edge-r3, which is no direct neighbor.
    const struct {
        const char* item;
        std::vector<const char*> placed;
        std::vector<const char*> left;
    } cases[] = {
        // The firewall's inside /29 holds both core routers.
        {"Extend LAN Neighbors", {"fw1", "core-r2"}, {"edge-r2", "dist-sw1"}},
        {"Extend WAN Neighbors", {"core-r2", "edge-r2", "dist-sw1"}, {"fw1"}},
        {"Extend BGP Neighbors", {"edge-r2"}, {"core-r2", "fw1"}},
        {"Extend Neighbors", {"fw1", "core-r2", "edge-r2", "dist-sw1"}, {"edge-r3"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Choose(view, CentreOf(Find(view, "core-r1")), c.item)) << c.item;
        for (const char* name : c.placed)
            EXPECT_TRUE(Linked(*view->GetNetMap(), "core-r1", name)) << c.item << " " << name;
        for (const char* name : c.left)
            EXPECT_EQ(Find(view, name), nullptr) << c.item << " " << name;
        // Puts the map back to core-r1 alone. Without this, devices from one case would be found
        // by the next one's check for devices that must be absent.
        view->OnFileUndo();
        EXPECT_EQ(Devices(*view->GetNetMap()), 1) << c.item;
    }
}

TEST_F(MenuFixture, ExtendToDeviceGroupPlacesTheOtherMembersLinkedOnlyWhereTheWorkspaceLinksThem)
{
    AddGroup("Branches", {"core-r1", "edge-r2", "edge-r3"});
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, QStringList{Record("core-r1", 1000), Record("fw1", 1002)}.join('@')));
    // With nothing left selected, the right click alone decides which device the item works for.
    view->GetMapEditCtrl()->SelectClear();
    const int before = Devices(*view->GetNetMap());

    ASSERT_TRUE(Choose(view, CentreOf(Find(view, "core-r1")), "Extend to Device Group"));
    // The group has three members and core-r1 is on the map already, so two devices are added.
    EXPECT_EQ(Devices(*view->GetNetMap()), before + 2);
    EXPECT_TRUE(Linked(*view->GetNetMap(), "core-r1", "edge-r2"));
    // edge-r3 hangs off core-r2, which is no member.
    ASSERT_NE(Find(view, "edge-r3"), nullptr);
    EXPECT_FALSE(Linked(*view->GetNetMap(), "core-r1", "edge-r3"));
    view->OnFileUndo();
    EXPECT_EQ(Devices(*view->GetNetMap()), before);

    // A device of no group is told so.
    platform::UiScript script;
    // fw1 was left out of the group above, so the item is still offered but answers with a message
    // that names the device.
    ASSERT_TRUE(Choose(view, CentreOf(Find(view, "fw1")), "Extend to Device Group"));
    EXPECT_EQ(Devices(*view->GetNetMap()), before);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes().back().text, QStringLiteral("fw1 is in no device group with other devices."));
}

TEST_F(MenuFixture, ItemsThatNeedWhatTheProgramDoesNotKeepSayTheyAreNotAvailable)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, QStringList{Record("core-r1", 1000), Record("dist-sw1", 1001)}.join('@')));
    view->GetMapEditCtrl()->SelectClear();
    // Whether an item is offered can depend on the map type, so each case sets the type before it
    // opens the menu.
    const struct {
        int mapType;
        const char* device;
        const char* item;
    } cases[] = {{1, "core-r1", "Design Reader"},
                 {2, "core-r1", "Extend L2 Neighbors"},
                 {2, "dist-sw1", "Show Ports..."}};
    for (const auto& c : cases) {
        view->GetNetMap()->SetMapType(c.mapType);
        // A new script for each case, so that the count of one box does not include boxes from
        // earlier cases.
        platform::UiScript script;
        const std::size_t comps = view->GetNetMap()->GetCompCount();
        ASSERT_TRUE(Choose(view, CentreOf(Find(view, c.device)), c.item)) << c.item;
        EXPECT_EQ(view->GetNetMap()->GetCompCount(), comps);
        ASSERT_EQ(script.Boxes().size(), 1u) << c.item;
        EXPECT_TRUE(script.Boxes().back().text.contains("not available")) << script.Boxes().back().text.toStdString();
    }
}

TEST_F(MenuFixture, AToolOfTheDevicesToolsMenuRunsForTheDevice)
{
    const std::string tool = ws.folder() + "/tool.sh";
    const std::string out = ws.folder() + "/tool.out";
    // The script writes its first argument to the output file. It uses printf without a newline,
    // so the content can be compared with the bare device name.
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << out << "'\n";
    // The file was created as plain text and must be made executable before it can be run as a
    // program.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    // The value holds the program's path and its argument, with a double quote between them. The
    // $(Hostname) part is replaced by the name of the clicked device when the tool runs.
    ASSERT_TRUE(CConf(ExternalTools::kFileName).SetValue("tools", "Record", tool + "\"$(Hostname)"));
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropText(view, Record("core-r1", 1000)));
    ASSERT_TRUE(Choose(view, CentreOf(Find(view, "core-r1")), "Record"));
    // The tool runs as a separate process, so its result is polled for up to 5000 ms rather than
    // expected at once.
    ASSERT_TRUE(uitest::waitUntil([&] { return std::filesystem::exists(out); }, 5000));
    // The shell creates the output file before printf fills it, so the file can exist while still
    // empty. A second wait therefore polls the content.
    ASSERT_TRUE(uitest::waitUntil([&] {
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {}) == "core-r1";
    }, 5000));
}

TEST_F(MenuFixture, AWorkspaceGroupsObjectMapsItsMembersAndExtendsToTheDevicesTheyConnectTo)
{
    AddGroup("Core", {"core-r1", "core-r2"});
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    // The group object is added straight to the map at 700,400, and the workspace must know the
    // group by then for the menu items to find its members.
    CDropAssistant(view).AddDeviceGroup("Core", 700, 400);
    CCompBase* object = CMapCompFinder(view->GetNetMap()).FindLinkObj("Core");
    ASSERT_NE(object, nullptr);

    ASSERT_TRUE(Choose(view, CentreOf(object), "Map Device Group"));
    EXPECT_TRUE(Linked(*view->GetNetMap(), "core-r1", "core-r2"));
    EXPECT_EQ(Devices(*view->GetNetMap()), 2);

    // The members' neighbours outside the group: the firewall, the edge
    // routers and the distribution switches, each linked to the group.
    ASSERT_TRUE(Choose(view, CentreOf(object), "Extend to Device"));
    for (const char* name : {"fw1", "edge-r2", "edge-r3", "dist-sw1", "dist-sw2"}) {
        const CCompDevice* d = Find(view, name);
        ASSERT_NE(d, nullptr) << name;
        const auto links = view->GetNetMap()->GetLinksOf(object->GetId());
        // A link counts in either direction, because the test does not depend on which end the
        // group object was given.
        EXPECT_TRUE(std::any_of(links.begin(), links.end(), [&](const CCompLink* l) {
            return l->GetFromId() == d->GetId() || l->GetToId() == d->GetId();
        })) << name;
    }
    // access-sw1 connects to the distribution switches and not to a member, so it shows that the
    // item goes one step out and no further.
    EXPECT_EQ(Find(view, "access-sw1"), nullptr);
    view->OnFileUndo();
    // One undo removes all five neighbours, while the two members stay because mapping the group
    // was an earlier step.
    EXPECT_EQ(Devices(*view->GetNetMap()), 2);
}
