// Edits that change what stands on a map, as a user makes them from the
// map's menus on an open workspace: an unknown device replaced by the
// workspace device that owns its address, a device replaced by an imported
// configuration, device groups highlighted, extended and deleted. Each is
// one undo step that undo and redo take back and bring again.
#include "WorkspaceMapSupport.h"

#include "mapview/commands/CMapCmdTarget.h"
#include "mapview/dialogs/CResolveIPNetworkObjectDlg.h"
#include "mapview/WorkspaceModel.h"
#include "mapview/drop/DevicePlacement.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"

#include "facetpack/ResourceIds.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QFileDialog>
#include <QTreeWidget>

#include <fstream>

using namespace mapview::test;
using namespace graphics;

namespace {

// Helpers for the edits below. The map commands take no argument and work on the selection, so the
// usual order is: select a symbol, queue the answers for the dialogs, then route the command.
struct EditsFixture : WorkspaceMapFixture {
    static CCompDevice* Find(CTopologyView* view, const std::string& name)
    {
        return CMapCompFinder(view->GetNetMap()).FindDevice(name);
    }
    // SELECT_ONLY drops any earlier selection, so the command that follows sees exactly this one
    // component.
    static void Select(CTopologyView* view, CCompBase* comp)
    {
        view->GetMapEditCtrl()->SetObjectSelect(comp, CBaseEditControl::SELECT_ONLY);
    }
    std::string WriteConfig(const std::string& name, const std::string& text)
    {
        const std::string path = ws.temp().path() + "/" + name;
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the import opens the file. A file of the same name is overwritten, which the
        // refused cases rely on.
        std::ofstream(path) << text;
        return path;
    }
    static void ChooseFile(platform::UiScript& script, const std::string& path)
    {
        // Only queues the choice, so it must come before the command that opens the dialog. The
        // path is captured by value because the action runs after this function has returned. The
        // cast requires the next dialog to be a file dialog.
        script.PushDialogAction([path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(path));
            return platform::IDOK;
        });
    }
};

} // namespace

TEST_F(EditsFixture, AnUnknownDeviceIsReplacedByTheDeviceThatOwnsItsAddress)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CCompDevice* unknown = view->AddUnknownDevice("10.0.100.5", GPoint{300, 200});
    ASSERT_NE(unknown, nullptr);
    // Copied now, as the unknown symbol leaves the map when it is replaced. The undo count is
    // taken after placing it, so that step is not mistaken for one of the command's.
    const GPoint centre = unknown->GetRect().Center();
    const std::size_t steps = edit->GetUndoCount();

    // Cancelled: nothing changes and no step is left.
    platform::UiScript script;
    Select(view, unknown);
    script.PushReject();
    view->RouteCommand(ID_RESOLVE_UNKNOWN_DEVICE);
    // Compares the pointer, not just the name: the very same symbol must still stand there.
    EXPECT_EQ(Find(view, "10.0.100.5"), unknown);
    EXPECT_EQ(edit->GetUndoCount(), steps);

    std::string chosen;
    // Takes the first row, whichever device that is, and notes its name for the checks below. If
    // the dialog never opened, chosen stays empty and the ASSERT after the command stops the test.
    script.PushDialogAction([&](QDialog& d) {
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("251"));
        list->setCurrentItem(list->topLevelItem(0));
        chosen = list->topLevelItem(0)->text(0).toStdString();
        static_cast<CResolveIPNetworkObjectDlg&>(d).OnOK();
        return d.result();
    });
    view->RouteCommand(ID_RESOLVE_UNKNOWN_DEVICE);
    ASSERT_FALSE(chosen.empty());
    CCompDevice* known = Find(view, chosen);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(Find(view, "10.0.100.5"), nullptr);
    // The centres are compared and not the rectangles, because the symbol of another device type
    // can differ in size.
    EXPECT_EQ(known->GetRect().Center(), centre);

    // One undo must both bring back the unknown device and take away the known one; two separate
    // steps would leave the map half changed here.
    view->OnFileUndo();
    EXPECT_NE(Find(view, "10.0.100.5"), nullptr);
    EXPECT_EQ(Find(view, chosen), nullptr);
    view->OnFileRedo();
    EXPECT_EQ(Find(view, "10.0.100.5"), nullptr);
    EXPECT_NE(Find(view, chosen), nullptr);
    (void)map;
}

TEST_F(EditsFixture, ADeviceIsReplacedByTheDeviceOfAnImportedConfiguration)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CCompDevice* old = Find(view, "edge-r3");
    ASSERT_NE(old, nullptr);
    const GPoint centre = old->GetRect().Center();
    const std::size_t count = view->GetNetMap()->GetCompCount();
    platform::UiScript script;

    // Refused files: each says why and leaves the map as it was.
    struct Case {
        std::string text;
        QString message;
    } refused[] = {
        {"interface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n!\nend\n",
         QStringLiteral("The imported configuration file is not valid.")},
        {"hostname core-r2\n!\ninterface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n!\nend\n",
         QStringLiteral("Failed to import the specified configuration file, because a device \nwith the same "
                        "hostname('core-r2') exists on map already.")},
        {"hostname ../../etc\n!\ninterface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n!\nend\n",
         QStringLiteral("The imported configuration file is not valid.")},
    };
    // The three texts fail in different ways: no hostname at all, the hostname of a device on the
    // map, and a hostname with path characters. Each must end in its message with the component
    // count and the old symbol untouched.
    for (const Case& c : refused) {
        Select(view, old);
        ChooseFile(script, WriteConfig("refused.cfg", c.text));
        view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
        ASSERT_FALSE(script.Boxes().empty()) << c.text;
        EXPECT_EQ(script.Boxes().back().text, c.message);
        EXPECT_EQ(view->GetNetMap()->GetCompCount(), count);
        EXPECT_EQ(Find(view, "edge-r3"), old);
    }
    // The hostname must not be shortened to its last part either: no device "etc" may have reached
    // the model.
    EXPECT_EQ(model().getDevice("etc", false), nullptr);

    // A host the workspace has: No keeps everything.
    Select(view, Find(view, "core-r1"));
    // core-r1 leaves the map but stays in the workspace. While its symbol was there the import
    // would be refused outright; now it comes to the question of replacing the workspace device.
    view->OnDelete();
    const std::size_t afterDelete = view->GetNetMap()->GetCompCount();
    Select(view, old);
    ChooseFile(script, WriteConfig("core-r1.cfg", "hostname core-r1\n!\ninterface Ethernet0\n ip address 10.9.9.1 "
                                                  "255.255.255.0\n!\nend\n"));
    // Two replies are queued in the order they are needed: first the file, then No to the
    // question.
    script.PushAnswer(platform::IDNO);
    view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
    EXPECT_EQ(script.Boxes().back().text,
              QStringLiteral("the same hostname('core-r1') of device exists in workspace, do you want to replace it?"));
    EXPECT_EQ(view->GetNetMap()->GetCompCount(), afterDelete);

    // A new host: the workspace gets it and it takes the old symbol's place, as one step.
    Select(view, old);
    ChooseFile(script, WriteConfig("branch.cfg", "hostname branch-7\n!\ninterface Ethernet0\n ip address 10.77.0.1 "
                                                 "255.255.255.0\n!\nend\n"));
    view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
    ASSERT_NE(model().getDevice("branch-7", false), nullptr);
    CCompDevice* placed = Find(view, "branch-7");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Find(view, "edge-r3"), nullptr);
    EXPECT_EQ(placed->GetRect().Center(), centre);
    // One step covers both symbols: the undo returns edge-r3 and removes branch-7 together.
    view->OnFileUndo();
    EXPECT_NE(Find(view, "edge-r3"), nullptr);
    EXPECT_EQ(Find(view, "branch-7"), nullptr);
    view->OnFileRedo();
    EXPECT_EQ(Find(view, "edge-r3"), nullptr);
    EXPECT_NE(Find(view, "branch-7"), nullptr);
    EXPECT_TRUE(edit->CanUndo());

    // Nothing selected: nothing is asked.
    edit->SelectClear();
    // No reply is queued this time. The dialog count must not change, so the command has to stop
    // before it opens the file dialog.
    const std::size_t dialogs = script.Dialogs().size();
    view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
    EXPECT_EQ(script.Dialogs().size(), dialogs);
}

namespace {

struct GroupsFixture : EditsFixture {
    // Asked for anew on each call, so it is always the manager of the baseline that is current
    // then.
    CDeviceGroupManager& Groups() { return *QXRoot::Instance()->GetCurrentBaseline()->GetDeviceGroups(); }
    // The manager takes ownership of the list and returns a pointer to it that the caller must not
    // delete, or null with the cause in error. EXPECT is used because ASSERT cannot leave a
    // function that returns a value.
    netmodel::DeviceList* AddGroup(const std::string& name, const std::vector<std::string>& members, bool system = false)
    {
        auto list = std::make_unique<netmodel::DeviceList>();
        list->SetName(name);
        list->SetColor(0x3366cc);
        list->SetSystemCreated(system);
        for (const std::string& m : members)
            list->AddMember({m, 1000});
        std::string error;
        netmodel::DeviceList* added = Groups().AddGroup(std::move(list), error);
        EXPECT_NE(added, nullptr) << error;
        return added;
    }
    // Places the symbol by name alone, whether or not the workspace has such a group; the tests
    // use this to get symbols without a group behind them.
    static CCompBase* GroupObject(CTopologyView* view, const std::string& name, int x, int y)
    {
        CDropAssistant(view).AddDeviceGroup(name, x, y);
        return CMapCompFinder(view->GetNetMap()).FindLinkObj(name);
    }
    static int Highlighted(const CNetMap& map)
    {
        int n = 0;
        // Null starts the walk, each device found leads to the next, and null again ends it.
        for (CCompDevice* d = map.GetNextDevice(nullptr); d; d = map.GetNextDevice(d))
            n += d->IsHighlighted();
        return n;
    }
};

} // namespace

TEST_F(GroupsFixture, GroupsAreHighlightedAndDeletedFromMapAndWorkspaceAsOneStep)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    AddGroup("Core", {"core-r1", "core-r2"});
    AddGroup("Everything", {"fw1"}, true);
    CCompBase* core = GroupObject(view, "Core", 900, 100);
    CCompBase* system = GroupObject(view, "Everything", 900, 250);
    // "Gone" is never added to the groups, so this symbol has nothing behind it in the workspace.
    CCompBase* gone = GroupObject(view, "Gone", 900, 400);
    ASSERT_TRUE(core && system && gone);
    platform::UiScript script;

    Select(view, core);
    view->RouteCommand(ID_HIGHLIGHT_DEVICE_GROUP_EXCL);
    // Exactly the two members of "Core"; the other devices on the map stay plain.
    EXPECT_EQ(Highlighted(map), 2);
    EXPECT_TRUE(Find(view, "core-r1")->IsHighlighted());
    view->RouteCommand(ID_NO_HIGHLIGHT_DEVICE_GROUP);
    EXPECT_EQ(Highlighted(map), 0);

    // Properties: the workspace's group dialog; taken, the object shows the group's colour.
    {
        // A script of its own keeps this dialog out of the counts that the outer script is checked
        // for below.
        platform::UiScript dialogs;
        dialogs.PushAccept();
        view->RouteCommand(ID_DEVICE_GROUP_PROPERTY);
        ASSERT_EQ(dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(dynamic_cast<CCompShape*>(core)->GetFillColor(), 0x3366ccu);
    }

    // A group the workspace does not keep, and a system group, are refused.
    Select(view, gone);
    view->RouteCommand(ID_HIGHLIGHT_DEVICE_GROUP);
    view->RouteCommand(ID_DEL_DEVICE_GROUP);
    Select(view, system);
    view->RouteCommand(ID_DEL_DEVICE_GROUP);
    // Three commands, three boxes, in that order: both commands on the missing group give the same
    // message, the third concerns the system group.
    ASSERT_EQ(script.Boxes().size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(script.Boxes()[i].text, QStringLiteral("This Device Group doesn't exist in system anymore"));
        EXPECT_EQ(script.Boxes()[i].caption, QStringLiteral("Ferranox Deskhall"));
    }
    EXPECT_EQ(script.Boxes()[2].text, QStringLiteral("The system Device Group cannot be deleted."));
    EXPECT_EQ(script.Boxes()[2].caption, QStringLiteral("Error"));
    EXPECT_NE(Groups().FindGroup("Everything"), nullptr);
    EXPECT_GE(map.IndexOf(system), 0);

    // No keeps it; Yes deletes object and group; undo brings both back.
    Select(view, core);
    script.PushAnswer(platform::IDNO);
    view->RouteCommand(ID_DEL_DEVICE_GROUP);
    EXPECT_EQ(script.Boxes().back().caption, QStringLiteral("Warning"));
    // IndexOf is negative for a component that is not on the map, so 0 or more means it is still
    // there.
    EXPECT_GE(map.IndexOf(core), 0);
    script.PushAnswer(platform::IDYES);
    view->RouteCommand(ID_DEL_DEVICE_GROUP);
    EXPECT_LT(map.IndexOf(core), 0);
    EXPECT_EQ(Groups().FindGroup("Core"), nullptr);
    view->OnFileUndo();
    // Looks for the old pointer: undo puts the same object back instead of making a new one, so
    // the pointer taken at the start can be used through undo and redo.
    EXPECT_GE(map.IndexOf(core), 0);
    ASSERT_NE(Groups().FindGroup("Core"), nullptr);
    // The group returns with its members, not as an empty group of the same name.
    EXPECT_EQ(Groups().FindGroup("Core")->GetSize(), 2);
    view->OnFileRedo();
    EXPECT_LT(map.IndexOf(core), 0);
    EXPECT_EQ(Groups().FindGroup("Core"), nullptr);
}

TEST_F(GroupsFixture, ExtendingAGroupAddsItsNeighbourClustersLinkedWithTheirCountsAsOneStep)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    // The neighbours come from the model, so "Next" is sure to hold a real neighbour of core-r1
    // without naming it here. The list must not be empty for front().
    const std::vector<std::string> around = workspacemodel::IpNeighbors(model(), "core-r1", "");
    ASSERT_FALSE(around.empty());
    AddGroup("Core", {"core-r1"});
    AddGroup("Next", {around.front()});
    // Its only member is unknown to the workspace, so it can have no neighbours. Extending it must
    // change nothing and leave no empty undo step.
    AddGroup("Lonely", {"no-such-device"});
    CCompBase* core = GroupObject(view, "Core", 200, 200);
    CCompBase* lonely = GroupObject(view, "Lonely", 200, 400);
    const std::size_t steps = view->GetMapEditCtrl()->GetUndoCount();
    const std::size_t before = map.GetCompCount();

    Select(view, lonely);
    view->RouteCommand(ID_EXTEND_DEVICE_GROUP);
    EXPECT_EQ(map.GetCompCount(), before);
    EXPECT_EQ(view->GetMapEditCtrl()->GetUndoCount(), steps);

    Select(view, core);
    view->RouteCommand(ID_EXTEND_DEVICE_GROUP);
    // The neighbour group is added as a device symbol named after the group, so the device lookup
    // finds it, in the colour AddGroup gave it.
    CCompDevice* next = Find(view, "Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetBackColor(), 0x3366ccu);
    const auto links = map.GetLinksOf(next->GetId());
    ASSERT_EQ(links.size(), 1u);
    // The link runs from the extended group to the new one. With a single member in each group its
    // count label reads 1.
    EXPECT_EQ(links.front()->GetFromId(), core->GetId());
    ASSERT_EQ(map.GetLabelOfLink(links.front(), LABEL_COUNT).size(), 1u);
    EXPECT_EQ(map.GetLabelOfLink(links.front(), LABEL_COUNT).front()->GetText(), "1");
    const std::size_t extended = map.GetCompCount();
    EXPECT_GT(extended, before + 2); // the cluster, its label, the link and its count
    EXPECT_EQ(view->GetMapEditCtrl()->GetUndoCount(), steps + 1);

    view->OnFileUndo();
    EXPECT_EQ(map.GetCompCount(), before);
    EXPECT_EQ(Find(view, "Next"), nullptr);
    view->OnFileRedo();
    EXPECT_EQ(map.GetCompCount(), extended);
}

TEST_F(GroupsFixture, DeletingAnEndSystemTakesItOutOfTheWorkspaceInTheSameStep)
{
    EndSystem server;
    server.name = "srv-1";
    server.interfaces.push_back({"eth0", "10.0.100.6", "255.255.255.248", ""});
    std::string error;
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    ASSERT_GT(baseline->GetEndSystems()->Save(server, error), 0) << error;
    // The model learns of the stored end system only through this rebuild, and placing it by name
    // needs the model.
    ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork());
    ASSERT_NE(model().getDevice("srv-1", false), nullptr);
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(placement::AddDevicesToMap(view, {{"srv-1", 1004}}, false), 1);
    CCompDevice* symbol = Find(view, "srv-1");
    ASSERT_NE(symbol, nullptr);
    ASSERT_EQ(symbol->GetType(), 1004);

    platform::UiScript script;
    // Its settings open in the workspace's end-system dialog.
    Select(view, symbol);
    script.PushAccept();
    view->RouteCommand(ID_MODIFY_SERVER);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].objectName, QStringLiteral("EndSystemDlg"));
    // Accepting the settings dialog unchanged must keep the end system stored.
    EXPECT_NE(baseline->GetEndSystems()->Find("srv-1"), nullptr);

    script.PushAnswer(platform::IDNO);
    view->RouteCommand(ID_DELETE_SERVER);
    EXPECT_EQ(script.Boxes().back().text, QStringLiteral("Are you sure you want to delete the end system?"));
    EXPECT_NE(Find(view, "srv-1"), nullptr);
    script.PushAnswer(platform::IDYES);
    view->RouteCommand(ID_DELETE_SERVER);
    EXPECT_EQ(Find(view, "srv-1"), nullptr);
    EXPECT_EQ(baseline->GetEndSystems()->Find("srv-1"), nullptr);
    // The test does not rebuild the network here, so the command itself has to bring the model up
    // to date after deleting.
    EXPECT_EQ(model().getDevice("srv-1", false), nullptr);

    view->OnFileUndo();
    EXPECT_NE(Find(view, "srv-1"), nullptr);
    ASSERT_NE(baseline->GetEndSystems()->Find("srv-1"), nullptr);
    // All interface fields are compared with the values first saved, so an undo that restored only
    // the name would fail. The model must know the device again as well.
    EXPECT_EQ(baseline->GetEndSystems()->Find("srv-1")->interfaces, server.interfaces);
    EXPECT_NE(model().getDevice("srv-1", false), nullptr);
    view->OnFileRedo();
    EXPECT_EQ(Find(view, "srv-1"), nullptr);
    EXPECT_EQ(baseline->GetEndSystems()->Find("srv-1"), nullptr);
}

TEST_F(MapWindowFixture, ExtendingAGroupWithoutAWorkspaceSaysTheGraphIsNotReady)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    // This fixture opens a map without a workspace. A group symbol can still be placed by its
    // name, which gives the command something selected to work on.
    CDropAssistant(view).AddDeviceGroup("Core", 900, 100);
    view->GetMapEditCtrl()->SetObjectSelect(CMapCompFinder(view->GetNetMap()).FindLinkObj("Core"));
    platform::UiScript script;
    view->RouteCommand(ID_EXTEND_DEVICE_GROUP);
    // Exactly one box: the command gives this message and stops, as without a workspace there is
    // no graph to look for neighbours in.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("The system is computing the network cluster graph, please wait."));
    EXPECT_EQ(script.Boxes()[0].caption, QStringLiteral("Ferranox"));
}
