// The object browser in the device-tree pane, driven as a user drives it:
// the sample workspace by type, a router's children, the context menu's
// removal, the drag text; and the tree operations that the model's events run.
#include "app/tests/BrowserFixture.h"

#include "app/browser/ObjectBrowserManager.h"
#include "app/browser/WorkspaceDeviceEdits.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/docbase/CHostName.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPointer>

#include <filesystem>
#include <fstream>

namespace {

// The tree's image list holds the base images first and the device images after them, so a
// device's position is the base count plus the factory's index for its type.
int DeviceImageOf(const ObjectBrowser& b, int subType)
{
    return b.GetBaseImageCount() + QXDeviceFactory::Instance()->GetImageIndex(subType);
}

} // namespace

TEST_F(BrowserFixture, SampleWorkspaceListsItsTenDevicesByTypeWithTheirIcons)
{
    EXPECT_EQ(items()->rowCount(), 0); // nothing before a workspace opens
    Open();
    // Types without devices keep a node with a zero count. The counts add up to the ten devices: 4
    // + 2 + 1 + 3.
    EXPECT_EQ(TopTexts(), (QStringList{"Router(4)", "Layer-3 Switch(2)", "Firewall(1)", "Switch(3)", "End System(0)",
                                       "Generic Device(0)", "MPLS Cloud(0)", "WAN Cloud(0)", "Device Group(0)",
                                       "System Device Group(0)"}));
    EXPECT_EQ(Children(Top("Router")), (QStringList{"core-r1", "core-r2", "edge-r2", "edge-r3"}));
    EXPECT_EQ(Children(Top("Switch")), (QStringList{"access-sw1", "access-sw2", "access-sw3"}));
    EXPECT_TRUE(tree()->isExpanded(Top("Router")));

    // Each device shows its type's image, and the pane shows the tree.
    const struct {
        const char* name;
        // One device from each of the four types that have any: router 1000, layer-3 switch 1001,
        // firewall 1002 and switch 1009.
        int subType;
    } devices[] = {{"core-r1", 1000}, {"dist-sw1", 1001}, {"fw1", 1002}, {"access-sw2", 1009}};
    for (const auto& d : devices) {
        const QModelIndex item = Device(d.name);
        ASSERT_TRUE(item.isValid()) << d.name;
        EXPECT_EQ(ObjectBrowser::ItemImage(item), DeviceImageOf(*browser(), d.subType)) << d.name;
        EXPECT_FALSE(item.data(Qt::DecorationRole).value<QIcon>().isNull()) << d.name;
        EXPECT_LT(ObjectBrowser::ItemData(item), 0) << d.name; // the identifier, negated
        // It offers expansion; its children are made only when it is expanded.
        EXPECT_TRUE(items()->hasChildren(item)) << d.name;
        EXPECT_EQ(items()->rowCount(item), 0) << d.name;
    }
    // The loop compares against the same formula the tree may use, so this makes sure that two
    // types really get different images.
    EXPECT_NE(ObjectBrowser::ItemImage(Device("core-r1")), ObjectBrowser::ItemImage(Device("fw1")));
    EXPECT_TRUE(tree()->isVisible());

    // Renders the whole window and keeps the picture in the build folder for a look by eye. The
    // pixel near the corner must not be fully transparent, which shows that something was painted.
    const QImage shot = frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(FERRANOX_BUILD_DIR).filePath("object-browser.png")));
    EXPECT_GT(shot.pixelColor(5, 5).alpha(), 0);
}

TEST_F(BrowserFixture, ExpandingARouterListsItsInterfacesPortsAclsAndRoutingOnce)
{
    Open();
    const QModelIndex router = Device("core-r1");
    ASSERT_TRUE(router.isValid());
    // The Right key expands the current item, so the router has to be made current first.
    tree()->setCurrentIndex(router);
    QTest::keyClick(tree(), Qt::Key_Right);
    ASSERT_TRUE(tree()->isExpanded(router));
    const QStringList children = Children(router);
    // The first six rows are compared. An interface shows its address in parentheses, or
    // "shutdown" in its place; ports, ACLs and routing may follow, so they are looked up by name.
    EXPECT_EQ(children.mid(0, 6), (QStringList{"Loopback0(10.255.0.1)", "GigabitEthernet0/0(10.0.0.1)",
                                               "GigabitEthernet0/1(10.0.1.1)", "GigabitEthernet0/2(10.0.100.1)",
                                               "GigabitEthernet0/3(shutdown)", "Serial0/0/0(10.0.12.1)"}));
    EXPECT_TRUE(children.contains("ACL"));
    ASSERT_TRUE(children.contains("Routing Protocol"));
    const QModelIndex routing = Child(router, children.indexOf("Routing Protocol"));
    EXPECT_EQ(Children(routing).front(), "router ospf 1");
    const int interfaceImage = browser()->GetObjectImageBase() + ObjectBrowser::kInterfaceImage;
    EXPECT_EQ(ObjectBrowser::ItemImage(Child(router, 0)), interfaceImage);
    // Row 1, GigabitEthernet0/0, carries the positive number 2, whereas a device item carries its
    // identifier negated. The sign tells the two kinds apart.
    EXPECT_EQ(ObjectBrowser::ItemData(Child(router, 1)), 2);

    // A second expansion or a double-click keeps what is there; a refill
    // leaves the children to be made again.
    const QPersistentModelIndex first = Child(router, 0);
    tree()->collapse(router);
    tree()->expand(router);
    // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
    // not to the tree itself.
    const QPoint at = tree()->visualRect(router).center();
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, at); // the double-click leaves the button down
    EXPECT_EQ(QModelIndex(first), Child(router, 0));
    EXPECT_EQ(items()->rowCount(router), children.size());
    browser()->Refill();
    // The device is looked up again, because indexes taken before the refill refer to items that
    // have been replaced.
    EXPECT_EQ(items()->rowCount(Device("core-r1")), 0);
    EXPECT_TRUE(items()->hasChildren(Device("core-r1")));

    // A switch gets its ports only, made by a double-click as well.
    const QModelIndex sw = Device("access-sw1");
    // Calls the handler directly, without expanding the node, so the children must come from the
    // double-click alone.
    browser()->OnDoubleClick(sw, nullptr);
    // Stops here if there are no ports, since the loop below would then check nothing.
    ASSERT_GT(items()->rowCount(sw), 1);
    for (int i = 0; i < items()->rowCount(sw); ++i)
        EXPECT_EQ(ObjectBrowser::ItemImage(Child(sw, i)), browser()->GetObjectImageBase() + ObjectBrowser::kPortImage);
    EXPECT_EQ(Text(Child(sw, 0)), "FastEthernet0/1");
}

TEST_F(BrowserFixture, RemovingADeviceAsksFirstThenDeletesItsFileAndItem)
{
    Open();
    const std::string file = ws.folder() + "/Config/edge-r3.config";
    {
        // The block ends the first script before the second begins, so each has its own queue of
        // answers and its own list of boxes.
        platform::UiScript script;
        // The answer is queued before the menu command runs, because the question comes up while
        // the command is being carried out.
        script.PushAnswer(platform::IDNO);
        // The device's items as the map offers them, with the workspace removal.
        const QStringList offered = RightClickAndChoose(Device("edge-r3"), "Remove from Workspace");
        EXPECT_TRUE(offered.contains("Ping...\tCtrl+G")) << offered.join("|").toStdString();
        // The map's device menu and the browser could both bring a removal; the user must see it
        // once.
        EXPECT_EQ(offered.count("Remove from Workspace"), 1);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_TRUE(script.Boxes()[0].text.contains("edge-r3"));
    }
    // Answering No leaves both the item and the configuration file in place.
    EXPECT_TRUE(Device("edge-r3").isValid());
    EXPECT_TRUE(std::filesystem::exists(file));

    platform::UiScript script;
    script.PushAnswer(platform::IDYES);
    RightClickAndChoose(Device("edge-r3"), "Remove from Workspace");
    EXPECT_FALSE(Device("edge-r3").isValid());
    // The node's count follows the removal, from 4 to 3.
    EXPECT_EQ(Text(Top("Router")), "Router(3)");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The device must be gone from the network model too, not just from the tree and the disk.
    EXPECT_EQ(QXRoot::Instance()->GetCurrentNetwork()->GetGNI()->getDevice("edge-r3", false), nullptr);
    // Opening the workspace again shows that the removal was stored and did not merely change what
    // was in memory.
    Reopen();
    EXPECT_FALSE(Device("edge-r3").isValid());
}

TEST_F(BrowserFixture, ARemovedDevicesStoredPropertiesGoWithIt)
{
    Open();
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    // Properties are filed under the configuration's file name, while RemoveDevices below takes
    // the bare device name. The removal has to get from "edge-r3" to "edge-r3.config" to clear
    // them.
    ASSERT_TRUE(baseline->SetDeviceProperty("edge-r3.config", "Description", "branch 3"));
    const std::filesystem::path info =
        std::filesystem::path(baseline->GetFileSystem().GetDeviceInfoFolderName()) / "edge-r3.devInfo";
    // The folder need not exist in the sample, and opening a file in a missing folder would fail.
    std::filesystem::create_directories(info.parent_path());
    std::ofstream(info) << "kept device info\n";
    std::string error;
    ASSERT_TRUE(workspaceedits::RemoveDevices({"edge-r3"}, error)) << error;
    EXPECT_EQ(baseline->GetDeviceProperty("edge-r3.config", "Description"), "");
    EXPECT_FALSE(std::filesystem::exists(info));
    // A second removal finds no such device: it returns false and puts the reason into error.
    EXPECT_FALSE(workspaceedits::RemoveDevices({"edge-r3"}, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos);
}

TEST_F(BrowserFixture, ContextMenusFollowTheItemKind)
{
    Open();
    const QModelIndex router = Device("core-r1");
    // The interface cases below need child rows, and a router has none until it is expanded.
    tree()->expand(router);
    // The identifiers are compared as whole lists, so order matters and an additional command
    // fails the case. An empty list means that the item offers no menu, as for row 4,
    // GigabitEthernet0/3.
    struct Case {
        QModelIndex item;
        std::vector<UINT> ids;
    } cases[] = {
        {Top("Router"), {ID_ADD_DEVICE_CONFIG_FILE, ID_ADD_DEVICE}},
        {Top("Switch"), {ID_ADD_DEVICE_CONFIG_FILE}},
        {Top("End System"), {ID_NETWORK_ENDHOSTSERVERSETTING, ID_NETWORK_BATCHIMPORTSERVERS, ID_NETWORK_BATCHEXPORTSERVERS}},
        {Top("MPLS Cloud"), {ID_ADD_MPLSCLOUD}},
        {Child(router, 0), {33091, 33594, 33593}}, // an interface with an address
        {Child(router, 4), {}},                    // a shut-down interface
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser()->MenuCommands(c.item), c.ids) << Text(c.item).toStdString();
    // A device: the map's device items, with the browser's own workspace removal.
    const std::vector<UINT> device = browser()->MenuCommands(router);
    EXPECT_NE(std::find(device.begin(), device.end(), UINT(33050)), device.end()); // ping
    EXPECT_NE(std::find(device.begin(), device.end(), UINT(33140)), device.end()); // add to device group
    EXPECT_EQ(std::count(device.begin(), device.end(), ObjectBrowser::kMultiRemove), 1);
    // The map's own delete command is left out, since the browser's removal takes its place in
    // this menu.
    EXPECT_EQ(std::count(device.begin(), device.end(), UINT(ID_DELETE_DEVICE_CONFIG)), 0);
    EXPECT_NE(std::find(device.begin(), device.end(), UINT(ID_DEVICE_BAR_CONFIG_DESIGN_READER)), device.end());

    // Several devices selected: the selection's menu.
    tree()->clearSelection();
    Select({Device("core-r2"), Device("fw1")});
    EXPECT_EQ(browser()->MenuCommands(Device("fw1")),
              (std::vector<UINT>{ObjectBrowser::kMultiMap, ObjectBrowser::kMultiRemove, ObjectBrowser::kMultiAddToGroup}));
    browser()->SetSearchMode(true); // no search tree: no menus at all
    EXPECT_TRUE(browser()->MenuCommands(Top("Router")).empty());
    browser()->SetSearchMode(false);
}

TEST_F(BrowserFixture, DragTextCarriesDevicesAndInterfaceAddresses)
{
    Open();
    const QModelIndex router = Device("core-r1");
    tree()->expand(router);
    tree()->clearSelection();
    // Four kinds of item: the device, an interface with an address, a shut-down interface without
    // one, and a type node.
    Select({router, Child(router, 1), Child(router, 4), Top("Router")});
    // The item holds the identifier negated. It is made positive here because the expected text
    // writes the minus sign itself.
    const long long id = -ObjectBrowser::ItemData(router);
    // Device images go into the text as the factory's index, so the base count is taken off. The
    // interface image below keeps its full position in the list.
    const int deviceImage = ObjectBrowser::ItemImage(router) - browser()->GetBaseImageCount();
    const int itfImage = browser()->GetObjectImageBase() + ObjectBrowser::kInterfaceImage;
    // The type node has no parent item and adds no record.
    EXPECT_EQ(browser()->BuildDragText(),
              QStringLiteral("180,-%1,%2,core-r1@180,-%1,%3,10.0.0.1@180,-%1,%2,core-r1")
                  .arg(id)
                  .arg(deviceImage)
                  .arg(itfImage));
}

TEST_F(BrowserFixture, ModelEventsAddRemoveAndRenameItems)
{
    Open();
    GlobalNetworkInfo* model = QXRoot::Instance()->GetCurrentNetwork()->GetGNI();
    EventDispatcher* bus = EventDispatcher::Instance();

    // Three devices deleted in one event.
    std::vector<std::string> names{"core-r2", "fw1", "access-sw3"};
    // The event passes a pointer to the list, so the names must outlive the call. One device
    // leaves each of three nodes: routers go from 4 to 3, firewalls from 1 to 0 and switches from
    // 3 to 2.
    bus->DoAfter(265, 83, model, &names);
    EXPECT_EQ(TopTexts().mid(0, 4), (QStringList{"Router(3)", "Layer-3 Switch(2)", "Firewall(0)", "Switch(2)"}));

    // Added back: sorted into its node without regard to case, without a placeholder.
    ConfDeviceInfo* r2 = model->getDevice("core-r2", false);
    bus->DoAfter(265, 80, nullptr, r2);
    EXPECT_EQ(Children(Top("Router")), (QStringList{"core-r1", "core-r2", "edge-r2", "edge-r3"}));
    EXPECT_FALSE(items()->hasChildren(Device("core-r2")));
    // An added device also becomes the tree's current item.
    EXPECT_EQ(tree()->currentIndex(), Device("core-r2"));
    bus->DoAfter(265, 80, nullptr, r2); // no second copy
    EXPECT_EQ(Text(Top("Router")), "Router(4)");

    // A rename with the same type keeps the place; another type moves the device.
    ASSERT_TRUE(model->renameDevice("edge-r2", "Branch-2"));
    docbase::CHostName old("edge-r2", 1000);
    bus->DoAfter(265, 165, &old, model->getDevice("Branch-2", false));
    // The new name stands where edge-r2 was, although sorting would put it first.
    EXPECT_EQ(Children(Top("Router")), (QStringList{"core-r1", "core-r2", "Branch-2", "edge-r3"}));
    // Gives 1002 as the old type while the device is a router. The types differ, so the item is
    // taken out and inserted again in sorted order, and Branch-2 now comes before core-r1.
    docbase::CHostName oldType("Branch-2", 1002);
    bus->DoAfter(265, 165, &oldType, model->getDevice("Branch-2", false));
    EXPECT_EQ(Children(Top("Router")), (QStringList{"Branch-2", "core-r1", "core-r2", "edge-r3"}));

    // Closing empties the tree; the frame's refill then finds no network.
    ASSERT_TRUE(QXRoot::Instance()->CloseCurrentBaseline(false));
    EXPECT_EQ(browser()->GetCurrentNetwork(), nullptr);
    // Eight nodes with zero counts remain. The two device group nodes seen with an open workspace
    // are missing, as there is no network to fill them from.
    EXPECT_EQ(TopTexts(), (QStringList{"Router(0)", "Layer-3 Switch(0)", "Firewall(0)", "Switch(0)", "End System(0)",
                                       "Generic Device(0)", "MPLS Cloud(0)", "WAN Cloud(0)"}));
}

TEST_F(BrowserFixture, SelectAndRefillKeepTheSelectionByItsPath)
{
    Open();
    EXPECT_TRUE(browser()->SelectDeviceItem("fw1"));
    EXPECT_EQ(Text(tree()->currentIndex()), "fw1");
    EXPECT_EQ(browser()->GetSelectedDeviceName(), "fw1");
    // An unknown name returns false and leaves the selection alone: fw1 is still the current item
    // after the refill below.
    EXPECT_FALSE(browser()->SelectDeviceItem("nobody"));
    browser()->Refill();
    // The refill makes new items, so the selection can come back only by looking up its path, not
    // through an old index.
    EXPECT_EQ(tree()->currentIndex(), Device("fw1"));
    EXPECT_TRUE(tree()->selectionModel()->isSelected(Device("fw1")));

    // An interface vanishes with the refill: the selection stays as the fill left it.
    const QModelIndex router = Device("core-r1");
    tree()->expand(router);
    tree()->setCurrentIndex(Child(router, 0));
    // An interface is current, not a device, so there is no device name to report.
    EXPECT_TRUE(browser()->GetSelectedDeviceName().isEmpty());
    browser()->Refill();
    // Routers come out of a refill without children, so the path to the interface leads nowhere
    // and no item becomes current.
    EXPECT_FALSE(tree()->currentIndex().isValid());
}

TEST(ObjectBrowserAlone, WithoutATreeEveryOperationDoesNothing)
{
    // Initialize has not been called, so the browser has no tree to work on. Every call below must
    // return quietly, with false or an empty text where it has a result.
    ObjectBrowserManager manager;
    ObjectBrowser* b = manager.GetBrowser();
    b->Fill();
    b->Refill();
    b->AddDeviceItem("x", 1000, 1);
    b->RemoveDeviceItem("x");
    EXPECT_FALSE(b->SelectDeviceItem("x"));
    EXPECT_TRUE(b->GetSelectedDeviceName().isEmpty());
    EXPECT_FALSE(b->LeaveSearch());
    EXPECT_FALSE(b->Query(1));

    // A tree that goes away is forgotten.
    auto tree = std::make_unique<QTreeView>();
    b->Initialize(tree.get(), nullptr);
    b->Fill();
    // Without a network, the fill still lists the eight device types.
    EXPECT_EQ(tree->model()->rowCount(), 8);
    tree.reset();
    // Clear and Fill run after the tree is deleted. The browser must have noticed its end, or
    // these calls would reach into freed memory.
    b->Clear();
    b->Fill();
    EXPECT_EQ(b->GetTree(), nullptr);

    // Needed before the next call, which brings up a message box; the script records it so that
    // the test does not wait for a user.
    platform::UiScript script;
    b->SetSearchTree(nullptr);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "please use the search tree.");
}

TEST(ObjectBrowserAlone, AddedDevicesAreSortedWithoutRegardToCase)
{
    SampleWorkspace home; // a FERRANOX_HOME of its own
    GlobalNetworkInfo model;
    for (const char* name : {"a", "C"})
        model.addRouter(name)->setDeviceType(1000);
    // Fill takes its devices from this instance. The model is a local object, so the pointer is
    // reset at the end of the test, before the model goes away.
    GlobalNetworkInfo::setInstance(&model);
    QTreeView tree;
    ObjectBrowser b;
    b.Initialize(&tree, nullptr);
    b.Fill();
    // This index stays usable throughout the test: devices are inserted below the node, and the
    // node itself remains in row 0.
    const QModelIndex routers = b.GetModel()->index(0, 0);
    ASSERT_EQ(routers.data().toString(), "Router(2)");

    // Each case builds on the result of the one before, so their order matters. Plain byte order
    // would put "C" before "b". "A" is accepted beside "a" because the check for an existing
    // device respects case, while the sorting does not.
    const struct {
        const char* name;
        QStringList after;
    } cases[] = {
        {"b", {"a", "b", "C"}},
        {"A", {"A", "a", "b", "C"}}, // before the first that is not less
        {"0", {"0", "A", "a", "b", "C"}},
        {"z", {"0", "A", "a", "b", "C", "z"}},
        {"b", {"0", "A", "a", "b", "C", "z"}}, // no second copy
    };
    for (const auto& c : cases) {
        b.AddDeviceItem(c.name, 1000, 7);
        QStringList texts;
        for (int i = 0; i < b.GetModel()->rowCount(routers); ++i)
            texts << b.GetModel()->index(i, 0, routers).data().toString();
        EXPECT_EQ(texts, c.after) << c.name;
    }
    // Two devices from the fill plus four added ones; the second "b" did not count.
    EXPECT_EQ(routers.data().toString(), "Router(6)");
    b.AddDeviceItem("x", 4711, 1); // a type the factory does not know
    // A device of an unknown type is dropped without a new row, so the node still has six.
    EXPECT_EQ(b.GetModel()->rowCount(routers), 6);
    // Done while the model still exists, so that no pointer to it is left for later tests.
    GlobalNetworkInfo::setInstance(nullptr);
}

TEST(ObjectBrowserAlone, ShowSubTypeGivesASubTypeItsOwnNode)
{
    SampleWorkspace home;
    // The fresh home may lack this folder, and the settings file below could not be created
    // without it.
    std::filesystem::create_directories(QXFileSystem::GetSystemConfFolder());
    {
        std::ofstream ini(QXFileSystem::GetSystemConfFolder() + "fix_graphics.ini");
        // The key is the sub type's number and the value 1 switches its node on. The surrounding
        // block closes the stream, so the line is on disk before the browser fills.
        ini << "[Show SubType]\n2060=1\n";
    }
    // Makes 2060 a sub type of switch, 1009. The name given here becomes the label of its node.
    QXDeviceFactory::Instance()->RegisterType(2060, 1009, "Access Switch");
    GlobalNetworkInfo model;
    // sw-a gets the sub type and sw-b keeps the one addSwitch gave it, so the two must end up
    // under different nodes, with one device each.
    model.addSwitch("sw-a")->subType = 2060;
    model.addSwitch("sw-b");
    GlobalNetworkInfo::setInstance(&model);
    QTreeView tree;
    ObjectBrowser b;
    b.Initialize(&tree, nullptr);
    b.Fill();
    const ObjectTreeModel& items = *b.GetModel();
    // The nodes are found by their text, because the place of the additional one among the others
    // is not part of what is tested.
    QStringList tops;
    for (int i = 0; i < items.rowCount(); ++i)
        tops << items.index(i, 0).data().toString();
    EXPECT_TRUE(tops.contains("Switch(1)")) << tops.join(",").toStdString();
    ASSERT_TRUE(tops.contains("Access Switch(1)")) << tops.join(",").toStdString();
    const QModelIndex own = items.index(tops.indexOf("Access Switch(1)"), 0);
    EXPECT_EQ(items.index(0, 0, own).data().toString(), "sw-a");
    // Added later, a device of that sub type goes to its node as well.
    b.AddDeviceItem("sw-c", 2060, 3);
    // The count rises from 1 to 2 on the same node, so adding a single device follows the same
    // rule as the fill.
    EXPECT_EQ(own.data().toString(), "Access Switch(2)");
    GlobalNetworkInfo::setInstance(nullptr);
}

TEST_F(BrowserFixture, AddingADeviceConfigurationFromTheTypeNodeListsTheDevice)
{
    Open();
    const std::string source = ws.temp().path() + "/branch-9.txt";
    {
        // The block closes the file before the dialog picks it, so the whole configuration can be
        // read.
        std::ofstream out(source);
        out << "hostname branch-9\n!\ninterface GigabitEthernet0/0\n ip address 10.9.0.1 255.255.255.0\n!\nend\n";
    }
    platform::UiScript script;
    // The action selects the file and returns IDOK as the dialog's answer, without pressing a
    // button. The cast relies on the command opening a QFileDialog.
    script.PushDialogAction([&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(source));
        return platform::IDOK;
    });
    RightClickAndChoose(Top("Router"), "Add Device Configuration");
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].objectName, "AddDeviceConfigDialog");
    // The sample's four routers and the new one. The file was chosen as branch-9.txt, and the
    // workspace keeps it as branch-9.config.
    EXPECT_EQ(Text(Top("Router")), "Router(5)");
    ASSERT_TRUE(Device("branch-9").isValid());
    EXPECT_TRUE(std::filesystem::exists(ws.folder() + "/Config/branch-9.config"));
}

TEST(ObjectBrowserAlone, ThePaneWindowOfAGoneBrowserIsNotHandedOn)
{
    auto manager = std::make_unique<ObjectBrowserManager>();
    // The windows get no parent here, so no parent can delete them. A QPointer turns null when its
    // widget is destroyed, which lets the test see that they go together with the browser.
    QPointer<QWidget> tree = GuiBaselineCenter::Instance()->GetDeviceTreeWnd(nullptr, manager->GetBrowser());
    QPointer<QWidget> empty = GuiBaselineCenter::Instance()->GetEmptyTreeWnd(nullptr, manager->GetBrowser());
    ASSERT_FALSE(tree.isNull());
    // Another browser may come to live at the same address: it must get windows of its own.
    manager.reset();
    EXPECT_TRUE(tree.isNull());
    EXPECT_TRUE(empty.isNull());
}
