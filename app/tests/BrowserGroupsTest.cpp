// Device groups in the object browser: the user groups and the system groups
// by category as the workspace keeps them, their members on expansion, the
// store's changes as they happen, and the group commands of the menu.
#include "app/tests/BrowserFixture.h"

#include "app/browser/WorkspaceDeviceEdits.h"
#include "mapview/MapDocTemplate.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/UiScript.h"

namespace {

// Drives the group nodes of the object browser over an open workspace and compares the tree with
// the group store. Groups go straight into the store through AddGroup, and the tests then read the
// tree, which follows the store's events or is filled anew by Reopen. The two ways lay out system
// groups differently, so it matters which came last. Deletions and removals go through the context
// menu, with the answers to their questions queued beforehand in a UiScript.
struct GroupsFixture : BrowserFixture {
    void SetUp() override
    {
        BrowserFixture::SetUp();
        Open();
    }
    static CDeviceGroupManager& Groups() { return *QXRoot::Instance()->GetCurrentBaseline()->GetDeviceGroups(); }
    // Hands the group over to the manager and returns the manager's own pointer, which callers may
    // go on editing. Each member gets sub type 1000, whatever the device is. A failed add is
    // reported but doesn't end the test, and null comes back.
    static netmodel::DeviceList* AddGroup(const std::string& name, std::vector<std::string> members, bool system = false)
    {
        auto group = std::make_unique<netmodel::DeviceList>();
        group->SetName(name);
        group->SetSystemCreated(system);
        for (const std::string& m : members)
            group->AddMember({m, 1000});
        std::string error;
        netmodel::DeviceList* added = Groups().AddGroup(std::move(group), error);
        EXPECT_NE(added, nullptr) << error;
        return added;
    }
    // The standing groups: one user group and three system groups in two
    // categories.
    void AddSampleGroups()
    {
        // The name ghost belongs to no device of the workspace. It is stored all the same, so that
        // the expansion has a member to leave out.
        AddGroup("Core", {"core-r1", "ghost", "core-r2"});
        AddGroup("xIsland 5", {"edge-r2"}, true);    // first of its category
        AddGroup("abc--Island 5", {"edge-r3"}, true); // shown cut short below it
        AddGroup("Plain", {"fw1"}, true);             // a category of its own
    }
};

} // namespace

TEST_F(GroupsFixture, GroupsAreListedAsTheStoreKeepsThemAndShowTheirMembersWhenExpanded)
{
    AddSampleGroups(); // arrive through the store's events
    // The first pass sees the tree as the events built it, the second as the fill builds it.
    // Reopen also ends the second pass, so the checks after the loop again work on a freshly
    // filled tree.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as added" : "after reopening");
        // The first eight top-level nodes are not of interest here. The count in brackets is of
        // groups, so it stays 3 even when the fill shows only two nodes below it.
        EXPECT_EQ(TopTexts().mid(8), (QStringList{"Device Group(1)", "System Device Group(3)"}));
        // After the fill, xIsland 5 appears as #Island 5 and Plain as #lain, the first character
        // giving way to the sign. The group abc--Island 5 moves below #Island 5, so three groups
        // leave two nodes here.
        if (pass == 0) // the events put the system groups below their node, the fill by category
            EXPECT_EQ(Children(Top("System Device Group")), (QStringList{"xIsland 5", "abc--Island 5", "Plain"}));
        else
            EXPECT_EQ(Children(Top("System Device Group")), (QStringList{"#Island 5", "#lain"}));
        const QModelIndex core = Child(Top("Device Group"), 0);
        ASSERT_EQ(Text(core), "Core");
        EXPECT_EQ(ObjectBrowser::ItemImage(core), browser()->GetObjectImageBase() + ObjectBrowser::kGroupImage);
        // The node must report children before it is expanded, or the view would offer no way to
        // open it.
        EXPECT_TRUE(items()->hasChildren(core));
        tree()->expand(core);
        EXPECT_EQ(Children(core), (QStringList{"core-r1", "core-r2"})); // a member the workspace lacks is left out
        EXPECT_EQ(ObjectBrowser::ItemImage(Child(core, 0)), ObjectBrowser::ItemImage(Device("core-r1")));
        EXPECT_EQ(ObjectBrowser::ItemData(Child(core, 0)), 1000); // the member's sub type
        Reopen();
    }
    const QModelIndex island = Child(Top("System Device Group"), 0);
    // The name abc--Island 5 is shown as ab: the ending --Island 5 goes, and one more character
    // with it.
    EXPECT_EQ(Children(island), (QStringList{"ab"}));
    tree()->expand(Child(island, 0));
    EXPECT_EQ(Children(Child(island, 0)), (QStringList{"edge-r3"}));
    // Dragged, a system group carries its whole name.
    tree()->clearSelection();
    Select({Child(island, 0)});
    EXPECT_TRUE(browser()->BuildDragText().endsWith(",abc--Island 5")) << browser()->BuildDragText().toStdString();
}

TEST_F(GroupsFixture, ChangedGroupsShowTheirNewNameAndMembers)
{
    netmodel::DeviceList* core = AddGroup("Core", {"core-r1"});
    // Expanded before the change, so the checks below cover members already shown and not only a
    // first expansion.
    tree()->expand(Child(Top("Device Group"), 0));
    core->SetName("Backbone");
    core->AddMember({"fw1", 1002});
    std::string error;
    // The edits above were made on the list itself; the tree is checked for them only after this
    // save.
    ASSERT_TRUE(Groups().SaveGroup(*core, error)) << error;
    // Looked up again, because a plain QModelIndex must not be kept across changes to the model.
    const QModelIndex item = Child(Top("Device Group"), 0);
    EXPECT_EQ(Text(item), "Backbone");
    EXPECT_EQ(Children(item), (QStringList{"core-r1", "fw1"}));

    // Its members follow the devices that are renamed or leave the workspace.
    std::string reason;
    ASSERT_TRUE(workspaceedits::RenameDevice("core-r1", "core-1", reason)) << reason;
    EXPECT_EQ(Children(Child(Top("Device Group"), 0)), (QStringList{"core-1", "fw1"}));
    platform::UiScript script;
    // The removal asks first, so the answer has to be waiting before the menu entry is chosen.
    script.PushAnswer(platform::IDYES);
    RightClickAndChoose(Device("fw1"), "Remove from Workspace");
    EXPECT_EQ(Children(Child(Top("Device Group"), 0)), (QStringList{"core-1"}));
    // Closing and opening again shows that the new name, the renamed member and the removal were
    // stored, not just displayed.
    Reopen();
    EXPECT_EQ(Groups().FindGroup("Backbone")->GetMembers(), (std::vector<netmodel::DeviceEntry>{{"core-1", 1000}}));
}

TEST_F(GroupsFixture, DeletingAGroupAsksFirstAndSystemGroupsCannotBeDeleted)
{
    AddSampleGroups();
    EXPECT_EQ(RightClickAndChoose(Top("Device Group"), QString()),
              (QStringList{"New Device Group", "Batch Import...", "Batch Export..."}));
    const QStringList offered = RightClickAndChoose(Child(Top("Device Group"), 0), QString());
    // The empty text is a separator, since the helper lists the text of every action in the menu.
    EXPECT_EQ(offered, (QStringList{"Delete", "Properties...", "Highlight Current Kel-map", "Highlight Exclusively",
                                    "Clear Current Kel-map Highlight", "", "Topology Map"}));
    {
        // Each script lives in its own block, so the No is gone before the Yes is queued and the
        // box count covers this one command.
        platform::UiScript script;
        script.PushAnswer(platform::IDNO);
        RightClickAndChoose(Child(Top("Device Group"), 0), "Delete");
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].text, "Are you sure you want to delete the device group?");
        EXPECT_EQ(Text(Top("Device Group")), "Device Group(1)");
    }
    {
        platform::UiScript script;
        script.PushAnswer(platform::IDYES);
        RightClickAndChoose(Child(Top("Device Group"), 0), "Delete");
        EXPECT_EQ(Text(Top("Device Group")), "Device Group(0)");
        EXPECT_EQ(Groups().FindGroup("Core"), nullptr);
    }
    // A system group offers no deletion, and refuses the command.
    Reopen();
    EXPECT_EQ(Text(Top("Device Group")), "Device Group(0)");
    // The fill puts #Island 5 in row 0 and #lain in row 1, so this is the group Plain, which the
    // last check looks for.
    const QModelIndex system = Child(Top("System Device Group"), 1);
    EXPECT_EQ(RightClickAndChoose(system, QString()).front(), "Properties...");
    platform::UiScript script;
    // The menu has no Delete here, so the command is sent directly. It names no group and relies
    // on the right-click before it. The refusal still counts as handled, hence true.
    EXPECT_TRUE(browser()->RouteCommand(ID_DEL_DEVICE_GROUP, 0, nullptr, nullptr));
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "The system Device Group cannot be deleted.");
    EXPECT_NE(Groups().FindGroup("Plain"), nullptr);
}

TEST_F(GroupsFixture, TopologyMapPutsTheMembersOnANewMap)
{
    auto maps = CreateMapDocTemplate(IDR_KELMAP_TYPE);
    maps->SetMainFrame(frame.get());
    // The map center gets a plain pointer to a template this test owns, so it must be cleared
    // before maps goes out of scope.
    GuiMapCenter::Instance()->SetDocTemplate(maps.get());
    AddGroup("Core", {"core-r1", "core-r2"});
    RightClickAndChoose(Child(Top("Device Group"), 0), "Topology Map");
    ASSERT_EQ(GuiMapCenter::Instance()->GetOpenMapViews().size(), 1u);
    CTopologyBaseView* view = GuiMapCenter::Instance()->GetOpenMapViews().front();
    EXPECT_NE(graphics::CMapCompFinder(view->GetNetMap()).FindDevice("core-r2"), nullptr);
    // The maps are closed while their template is still set and alive, and only then is the
    // pointer taken away.
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
    GuiMapCenter::Instance()->SetDocTemplate(nullptr);
}

TEST_F(GroupsFixture, TheWorkspacesCloudsAndEndSystemsAreListedAndRemovedAfterAsking)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    std::string error;
    ASSERT_GT(baseline->GetMplsClouds()->Save({0, "mpls-a", "provider", {"edge-r2"}}, error), 0) << error;
    // This also refills the tree, so the cloud saved just before is in it by the time of the
    // checks.
    AddEndSystem("srv1", "10.10.99.50");
    EXPECT_EQ(Children(Top("MPLS Cloud")), (QStringList{"mpls-a"}));
    EXPECT_EQ(Children(Top("End System")), (QStringList{"srv1"}));

    for (const char* name : {"mpls-a", "srv1"}) {
        SCOPED_TRACE(name);
        {
            platform::UiScript script;
            script.PushAnswer(platform::IDNO);
            EXPECT_TRUE(RightClickAndChoose(Device(name), "Remove from Workspace").contains("Remove from Workspace"));
            ASSERT_EQ(script.Boxes().size(), 1u);
            // After a No the device must still be there, which also leaves it for the second round
            // with Yes.
            EXPECT_TRUE(Device(name).isValid());
        }
        platform::UiScript script;
        script.PushAnswer(platform::IDYES);
        RightClickAndChoose(Device(name), "Remove from Workspace");
        EXPECT_FALSE(Device(name).isValid());
    }
    EXPECT_EQ(Text(Top("MPLS Cloud")), "MPLS Cloud(0)");
    EXPECT_EQ(Text(Top("End System")), "End System(0)");
    Reopen();
    // The assignment is meant: Reopen closed the old baseline, so the pointer from the start of
    // the test must not be used any more.
    EXPECT_TRUE(baseline = QXRoot::Instance()->GetCurrentBaseline());
    EXPECT_TRUE(baseline->GetMplsClouds()->GetClouds().empty());
    EXPECT_TRUE(baseline->GetEndSystems()->GetServers().empty());
    // The network built on reopening must lack the removed server too, not only the store.
    EXPECT_EQ(QXRoot::Instance()->GetCurrentNetwork()->GetGNI()->getDevice("srv1", false), nullptr);
}
