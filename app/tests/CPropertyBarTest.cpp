// The property pane: what it shows for the clicked object, and edits that go
// to the workspace, are refused with a reason, are undone and stay saved.
#include "app/tests/BrowserFixture.h"

#include "app/panes/DeviceProperties.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/CPathProperty.h"
#include "outside/devicebridge/GuiPathCenter.h"
#include "outside/docbase/UiActionManager.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompSwitchPort.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/pathengine/PathDefinitions.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QPlainTextEdit>
#include <QUndoStack>

namespace {

// Drives the property pane inside a running main frame with the sample workspace open, and checks
// both the grid and the state behind it: tree items, the network's device index and the undo
// stack. The fixture shows the pane before it opens the workspace, so a click on a tree item is
// enough to fill the grid. Edits go in through the grid, are read back from tree and network, and
// are checked for persistence by opening the workspace again. Map elements, paths and the project
// reach the pane without the tree, through direct calls or the action manager.
struct PropertyFixture : BrowserFixture {
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The visibility checks on the grid hold only while its pane is shown, because Qt reports
        // a child of a hidden parent as not visible.
        frame->ShowDockingPane(ID_PROPETTY_PANE, true);
        Open();
    }
    // Reads the grid rather than the property object behind it, so a check notices when the object
    // changed but the grid was not refilled.
    QString Value(int id) const { return bar()->GetGrid()->GetValue(id); }
};

} // namespace

TEST_F(PropertyFixture, ClickingAnObjectShowsItsProperties)
{
    Click(Device("core-r1"));
    EXPECT_EQ(bar()->GetShownName(), "core-r1");
    EXPECT_EQ(Value(CDeviceProperty::kName), "core-r1");
    EXPECT_EQ(Value(CDeviceProperty::kConfigFile), "core-r1.config");
    EXPECT_TRUE(bar()->IsConfigAvailable());
    EXPECT_TRUE(bar()->GetGrid()->isVisible());

    // The configuration view shows the stored file.
    bar()->OnPropertiesConf();
    EXPECT_FALSE(bar()->GetGrid()->isVisible());
    EXPECT_TRUE(bar()->GetConfigWindow()->toPlainText().contains("hostname core-r1"));
    bar()->OnPropertiesDefault();
    EXPECT_TRUE(bar()->GetGrid()->isVisible());

    Click(Device("access-sw1"));
    EXPECT_EQ(Value(CDeviceProperty::kAddress), "10.10.99.11");

    // An interface: its address and its section of the configuration.
    const QModelIndex router = Device("core-r1");
    // Rows below a collapsed item have no visible rectangle in a QTreeView, so a click could not
    // land on the interface before this.
    tree()->expand(router);
    Click(Child(router, 1));
    EXPECT_EQ(bar()->GetShownKind(), CPropertyBar::kInterface);
    EXPECT_EQ(Value(CInterfaceProperty::kName), "GigabitEthernet0/0");
    EXPECT_EQ(Value(CInterfaceProperty::kAddress), "10.0.0.1");
    EXPECT_EQ(Value(CInterfaceProperty::kMask), "255.255.255.252");
    EXPECT_TRUE(Value(CInterfaceProperty::kConfig).contains("ip address 10.0.0.1 255.255.255.252"));

    // A device's ACLs: the configuration view alone.
    const QModelIndex acl = Child(router, Children(router).indexOf("ACL"));
    // The ACL node is found by its text, so the test does not depend on how many rows stand before
    // it.
    Click(acl);
    EXPECT_EQ(bar()->GetShownKind(), CPropertyBar::kAcls);
    EXPECT_FALSE(bar()->IsGridAllowed());
    EXPECT_TRUE(bar()->GetConfigWindow()->isVisible());
    EXPECT_TRUE(bar()->GetConfigWindow()->toPlainText().contains("access-list"));

    // A type node has no parent item: nothing changes.
    CBaseProperty* shown = bar()->GetProperty();
    Click(Top("Router"));
    // The pointers are compared, so even a freshly built property with equal values would count as
    // a change.
    EXPECT_EQ(bar()->GetProperty(), shown);
}

TEST_F(PropertyFixture, RenamingADeviceRenamesItsItemAndUndoRestoresIt)
{
    Click(Device("edge-r2"));
    EditGridValue(CDeviceProperty::kName, "branch-2");
    // The renamed device keeps its place: branch-2 stands third, where edge-r2 was, although by
    // name it would come before core-r1.
    EXPECT_EQ(Children(Top("Router")), (QStringList{"core-r1", "core-r2", "branch-2", "edge-r3"}));
    EXPECT_NE(QXRoot::Instance()->GetCurrentNetwork()->GetGNI()->getDevice("branch-2", false), nullptr);
    // The grid may be refilled only after the edit has returned, so its value is awaited. The next
    // line repeats the comparison because EXPECT_EQ prints the actual value on failure.
    EXPECT_TRUE(uitest::waitUntil([&] { return Value(CDeviceProperty::kName) == QStringLiteral("branch-2"); }));
    EXPECT_EQ(Value(CDeviceProperty::kName), QStringLiteral("branch-2"));
    ASSERT_TRUE(bar()->GetUndoStack()->canUndo());

    // The keys go to the grid as the user's would, so this covers the pane's handling of Ctrl+Z as
    // well as the stack.
    bar()->GetGrid()->setFocus();
    QTest::keyClick(bar()->GetGrid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Children(Top("Router")), (QStringList{"core-r1", "core-r2", "edge-r2", "edge-r3"}));
    EXPECT_EQ(Value(CDeviceProperty::kName), "edge-r2");
    // Without this a stale entry could remain in the index, and the device would be found under
    // both names after the undo.
    EXPECT_EQ(QXRoot::Instance()->GetCurrentNetwork()->GetGNI()->getDevice("branch-2", false), nullptr);

    // Made again, it stays after the workspace is opened again; the closed
    // workspace's steps are not undone in the next one.
    bar()->GetUndoStack()->redo();
    EXPECT_TRUE(Device("branch-2").isValid());
    Reopen();
    EXPECT_EQ(Children(Top("Router")), (QStringList{"core-r1", "core-r2", "branch-2", "edge-r3"}));
    EXPECT_FALSE(bar()->GetUndoStack()->canUndo());
    EXPECT_EQ(bar()->GetProperty(), nullptr);
}

TEST_F(PropertyFixture, BadNamesAreRefusedWithTheirReasonAndChangeNothing)
{
    // The reason is matched as part of the box's text. Three names hold a character that is not
    // allowed; the last is well formed but already taken.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"core/r1", "may hold only letters"},
        {"core\tr1", "may hold only letters"},
        {"../etc", "may hold only letters"},
        {"core-r2", "A device named 'core-r2' already exists"},
    };
    for (const auto& c : cases) {
        Click(Device("core-r1"));
        // A script for each case starts its box count at zero; a shared one would hold two boxes
        // by the second case.
        platform::UiScript script;
        EditGridValue(CDeviceProperty::kName, QString::fromUtf8(c.name));
        ASSERT_EQ(script.Boxes().size(), 1u) << c.name;
        EXPECT_TRUE(script.Boxes()[0].text.contains(c.reason)) << script.Boxes()[0].text.toStdString();
        EXPECT_EQ(Value(CDeviceProperty::kName), "core-r1") << c.name;
        EXPECT_TRUE(Device("core-r1").isValid()) << c.name;
        // A refused edit must leave no step, or Ctrl+Z would later undo a change that was never
        // made.
        EXPECT_FALSE(bar()->GetUndoStack()->canUndo()) << c.name;
    }
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline()->GetDeviceProperty("core-r1.config", "Name"), "");
}

TEST_F(PropertyFixture, AChangedDescriptionIsSavedWithTheWorkspace)
{
    Click(Device("fw1"));
    EditGridValue(CDeviceProperty::kDescription, "internet edge, rack 4");
    EXPECT_EQ(Value(CDeviceProperty::kDescription), "internet edge, rack 4");

    Reopen();
    // The pane is without a property after the reopening, so the device is clicked again; what the
    // grid then shows comes from the saved workspace.
    Click(Device("fw1"));
    EXPECT_EQ(Value(CDeviceProperty::kDescription), "internet edge, rack 4");
    // Another device keeps its own.
    Click(Device("core-r1"));
    EXPECT_EQ(Value(CDeviceProperty::kDescription), "");
}

TEST_F(PropertyFixture, ARemovedDeviceLeavesThePane)
{
    Click(Device("edge-r3"));
    ASSERT_NE(bar()->GetProperty(), nullptr);
    platform::UiScript script;
    // The question box runs modally inside the menu command, so its answer has to be queued before
    // the command is chosen.
    script.PushAnswer(platform::IDYES);
    RightClickAndChoose(Device("edge-r3"), "Remove from Workspace");
    EXPECT_EQ(bar()->GetProperty(), nullptr);
    EXPECT_EQ(bar()->GetGrid()->topLevelItemCount(), 0);
}

TEST_F(PropertyFixture, MapElementsShowTheirWorkspaceObjectOrThemselves)
{
    using namespace graphics;
    CCompDevice router(1000, 1000);
    router.SetDevNmgrID("core-r1");
    CCompDevice sw(1009, 1009);
    sw.SetDevNmgrID("access-sw1");
    CCompSwitchPort port("FastEthernet0/1");
    // A port or label carries no device name of its own; the parent element leads to the workspace
    // device.
    port.SetParentComp(&sw);
    CCompDevice cloud(1024, 1024);
    CCompDevice unknown(1036, 1036);
    unknown.SetDevNmgrID("not-in-workspace");
    CCompLabel itfLabel;
    itfLabel.SetParentComp(&router);
    itfLabel.SetPortName("GigabitEthernet0/0");
    itfLabel.SetText("GigabitEthernet0/0");
    CCompLabel valueLabel;
    valueLabel.SetParentComp(&router);
    valueLabel.SetPortName("GigabitEthernet0/0");
    // Both labels hang on the same router and port, and only their text differs. The one that
    // reads like its port name shows the interface; the one that reads 1000M is shown as a plain
    // element.
    valueLabel.SetText("1000M");
    CCompText text;
    text.SetName("note");

    struct Case {
        const CCompBase* comp;
        const char* category; // the grid's first category afterwards
    } cases[] = {
        {&router, "Device"},    {&port, "Switch Port"},  {&unknown, "Element"},
        {&itfLabel, "Interface"}, {&valueLabel, "Element"}, {&text, "Element"},
    };
    for (const Case& c : cases) {
        bar()->ShowComponentProperty(c.comp, false);
        // topLevelItem(0) is null on an empty grid, so the test has to stop here before the next
        // line uses it.
        ASSERT_GT(bar()->GetGrid()->topLevelItemCount(), 0) << c.category;
        EXPECT_EQ(bar()->GetGrid()->topLevelItem(0)->text(0).toStdString(), c.category);
    }
    bar()->ShowComponentProperty(&itfLabel, false);
    EXPECT_EQ(Value(CInterfaceProperty::kAddress), "10.0.0.1");

    // An MPLS cloud shows nothing: the pane keeps what it showed.
    CBaseProperty* before = bar()->GetProperty();
    bar()->ShowComponentProperty(&cloud, false);
    EXPECT_EQ(bar()->GetProperty(), before);
}

TEST_F(PropertyFixture, HelpAsksTheMapsContextOnlyWhileAMapIsShown)
{
    std::vector<UINT> asked;
    bar()->SetHelpCall([&](UINT id) { asked.push_back(id); });
    Click(Device("core-r1"));
    // The answer tells whether help was asked for: context 0 calls nothing and gives 0, while 4242
    // is passed on and gives 1. The recorded list therefore starts with 4242.
    EXPECT_EQ(bar()->OnCommandHelp(0), 0);
    EXPECT_EQ(bar()->OnCommandHelp(4242), 1);

    graphics::CNetMap map;
    bar()->ShowMapProperty(&map, nullptr, false);
    EXPECT_TRUE(bar()->IsMapHelp());
    bar()->GetGrid()->setFocus();
    QTest::keyClick(bar()->GetGrid(), Qt::Key_F1);
    EXPECT_EQ(asked, (std::vector<UINT>{4242, 0x60001}));
    Click(Device("core-r1")); // any other object ends the map's help
    EXPECT_FALSE(bar()->IsMapHelp());
}

TEST_F(PropertyFixture, TheFrameHandsADeviceNameToThePane)
{
    frame->ShowDeviceProperty("fw1");
    EXPECT_EQ(bar()->GetShownName(), "fw1");
    EXPECT_EQ(Value(CDeviceProperty::kConfigFile), "fw1.config");
}

TEST_F(PropertyFixture, SelectingTheProjectShowsItsPropertiesUntilThePaneGoes)
{
    Click(Device("core-r1"));
    docbase::UiActionManager* actions = docbase::UiActionManager::Instance();
    ASSERT_TRUE(actions->Select(267, nullptr, 0));
    EXPECT_NE(dynamic_cast<CProjectProperty*>(bar()->GetProperty()), nullptr);
    // A node that is no path the centre keeps shows nothing.
    ASSERT_TRUE(actions->Select(259, nullptr, 0));
    EXPECT_NE(dynamic_cast<CProjectProperty*>(bar()->GetProperty()), nullptr);
    // Both actions have to leave the manager together with the pane, or a later Select would reach
    // a pane that is gone.
    frame.reset();
    EXPECT_EQ(actions->Find(267), nullptr);
    EXPECT_EQ(actions->Find(259), nullptr);
}

TEST_F(PropertyFixture, ASelectedPathShowsItsPropertiesWhichFollowThePathUntilItGoes)
{
    GuiPathCenter* paths = GuiPathCenter::Instance();
    auto make = [](const char* name) {
        auto path = std::make_unique<P2pDime>(NetAddress("10.0.0.1", "255.255.255.255"),
                                              NetAddress("10.9.0.0", "255.255.0.0"));
        path->SetName(name);
        return path;
    };
    // The centre takes over the path and hands back a number. The test reaches the path through
    // that number from here on, as the unique_ptr has been given away.
    const int web = paths->AddPath(make("web"));
    const int mail = paths->AddPath(make("mail"));
    docbase::Node* path = paths->FindPath(web);
    docbase::UiActionManager* actions = docbase::UiActionManager::Instance();
    ASSERT_TRUE(actions->Select(259, path, 0));
    EXPECT_EQ(Value(CPathProperty::kName), "web");
    EXPECT_EQ(Value(CPathProperty::kKind), "Point to Point");
    EXPECT_EQ(Value(CPathProperty::kSource), "10.0.0.1/255.255.255.255");
    EXPECT_EQ(Value(CPathProperty::kDestination), "10.9.0.0/255.255.0.0");

    // A change of the path refills the grid in place; another path's does nothing.
    QTreeWidgetItem* current = bar()->GetGrid()->FindItem(CPathProperty::kName);
    bar()->GetGrid()->setCurrentItem(current);
    // Renaming alone does not touch the grid. The notice for mail still leaves it at web, and only
    // the notice for web brings web-2 into the same row, which stays the current item.
    path->SetName("web-2");
    paths->FindPath(mail)->SetName("mail-2");
    paths->PathChanged(mail);
    EXPECT_EQ(Value(CPathProperty::kName), "web");
    paths->PathChanged(web);
    EXPECT_EQ(Value(CPathProperty::kName), "web-2");
    EXPECT_EQ(bar()->GetGrid()->currentItem(), current);

    // A change that touches another object leaves it; one of the path clears it.
    EventDispatcher::Instance()->DoBefore(GuiPathCenter::kPathDocumentEvent, GuiPathCenter::kAffected, nullptr,
                                          paths->FindPath(mail));
    EXPECT_NE(bar()->GetProperty(), nullptr);
    EventDispatcher::Instance()->DoBefore(GuiPathCenter::kPathDocumentEvent, GuiPathCenter::kAffected, nullptr, path);
    EXPECT_EQ(bar()->GetProperty(), nullptr);

    // Removing another path leaves the pane; removing the shown one clears it.
    bar()->ShowPathProperty(web, false);
    EXPECT_TRUE(paths->RemovePath(mail));
    EXPECT_NE(bar()->GetProperty(), nullptr);
    EXPECT_TRUE(paths->RemovePath(web));
    EXPECT_EQ(bar()->GetProperty(), nullptr);
    EXPECT_EQ(bar()->GetGrid()->topLevelItemCount(), 0);
    // The number is used up by the first removal, so a second one answers false.
    EXPECT_FALSE(paths->RemovePath(web));
}
