// The commands that change what a workspace holds, run from the menus as a
// user runs them: device groups, MPLS clouds and end systems made, exported
// and imported again; devices removed; the workspace reset, exported and
// deleted. Each checks the workspace afterwards.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/devicebridge/dialogs/DeviceChoiceList.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/FileText.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Opens a sample workspace through the menus of a running program, so that the tests drive
// commands as a user would and then look at what changed. Answers to choosers, dialogs and
// questions are queued in script first, in the order the program will ask for them, and ChooseMenu
// then runs the command that uses them up. Results are read from the open baseline, the network
// model, the object browser, the message box texts and the files on disk.
struct StoreCommands : RunningProgram {
    std::string folder;

    void SetUp() override
    {
        // The base set-up has to come first, since the frame, the script and the temporary folder
        // used below are inherited. A failed assertion at the end of this method keeps the test
        // body from running, so tests may use Baseline() without a check at their start.
        RunningProgram::SetUp();
        folder = MakeSampleWorkspace(temp, "site");
        PickInNextChooser(script, folder);
        ChooseMenu(*frame, ID_BASELINE_MAN);
        ASSERT_NE(Baseline(), nullptr);
    }
    // Asked for afresh on each call and not kept, so the answer is null once a command has closed
    // the workspace.
    CBaseline* Baseline() { return QXRoot::Instance()->GetCurrentBaseline(); }
    bool InModel(const std::string& name)
    {
        // The model is tested first because there may be none while no workspace is open.
        return GlobalNetworkInfo::instance() && GlobalNetworkInfo::instance()->getDevice(name, false);
    }
    bool InBrowser(const std::string& name)
    {
        // The search begins at the first top-level row, goes down into child rows and stops at the
        // first hit. The whole text must match, so a name that is only part of an entry does not
        // count.
        const QAbstractItemModel* items = frame->GetObjectBrowser()->GetTree()->model();
        return !items->match(items->index(0, 0), Qt::DisplayRole, QString::fromStdString(name), 1,
                             Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap)
                    .isEmpty();
    }
    QString LastBox() const { return script.Boxes().empty() ? QString() : script.Boxes().back().text; }
    // The next dialog gets its fields filled by fill, then OK.
    void FillNextDialog(std::function<void(QDialog&)> fill)
    {
        // The action runs after this method has returned, so it holds its own copy of fill. A
        // dialog may refuse OK in its accept(); its result is then not Accepted and the action
        // answers 2 instead of 1.
        script.PushDialogAction([fill](QDialog& dialog) {
            fill(dialog);
            dialog.accept();
            return dialog.result() == QDialog::Accepted ? 1 : 2;
        });
    }
    template <class W>
    static W* Field(QDialog& dialog, const char* name)
    {
        // Both the object name and the widget class must fit, or findChild gives null. The check
        // is an EXPECT because googletest's fatal assertions cannot be used in a function that
        // returns a value. Callers use the pointer at once, so the name must exist in the dialog.
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QDialog& dialog, const char* button)
    {
        QTest::mouseClick(Field<QPushButton>(dialog, button), Qt::LeftButton);
    }
};

} // namespace

TEST_F(StoreCommands, DeviceGroupsAreMadeInTheManagerThenExportedDeletedAndImported)
{
    // The manager: "New..." opens the group's dialog, where the user names the
    // group and ticks two devices.
    int listed = -1;
    // Two dialogs are nested here: the click on newGroup opens the group's dialog, which takes the
    // action queued second. The count is read after that click has returned, so it includes the
    // new group and listed becomes 1.
    script.PushDialogAction([&](QDialog& manager) {
        Click(manager, "newGroup");
        listed = Field<QListWidget>(manager, "groupList")->count();
        return 2;
    });
    FillNextDialog([](QDialog& dialog) {
        QTest::keyClicks(Field<QLineEdit>(dialog, "groupName"), "Core");
        // Field looks the list up by its Qt base class, and the cast to DeviceChoiceList is
        // unchecked, so the widget of this name must really be one.
        static_cast<DeviceChoiceList*>(Field<QListWidget>(dialog, "groupMembers"))->Check({"core-r1", "core-r2"});
    });
    ChooseMenu(*frame, ID_ANALYSIS_DEVICEGROUPMANAGER);
    EXPECT_EQ(listed, 1);
    netmodel::DeviceList* core = Baseline()->GetDeviceGroups()->FindGroup("Core");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetMembers(), (std::vector<netmodel::DeviceEntry>{{"core-r1", 1000}, {"core-r2", 1000}}));

    const std::string file = temp.file("groups.csv");
    PickInNextChooser(script, file);
    ChooseMenu(*frame, ID_EXPORT_DEVGROUPS);
    std::string text;
    ASSERT_TRUE(platform::ReadFileText(file, text));
    // The group's own columns are repeated in front of its second member, so each such row can be
    // read by itself.
    EXPECT_NE(text.find("Core,,0,0,core-r2,1000"), std::string::npos) << text;

    // Deleted in the manager after the question, then brought back by the import.
    script.PushDialogAction([&](QDialog& manager) {
        auto* list = Field<QListWidget>(manager, "groupList");
        // The row is made current before the click so that deleteGroup has a group to work on.
        // Core is the only one, hence row 0 and a count of 0 afterwards.
        list->setCurrentRow(0);
        Click(manager, "deleteGroup");
        listed = list->count();
        return 2;
    });
    // Queued after the manager's action because the question comes up while that action is
    // clicking deleteGroup.
    script.PushAnswer(platform::IDYES);
    ChooseMenu(*frame, ID_ANALYSIS_DEVICEGROUPMANAGER);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(Baseline()->GetDeviceGroups()->FindGroup("Core"), nullptr);

    PickInNextChooser(script, file);
    ChooseMenu(*frame, ID_IMPORT_DEVGROUPS);
    EXPECT_TRUE(LastBox().startsWith(QLatin1String("1 device groups were added"))) << LastBox().toStdString();
    ASSERT_NE(Baseline()->GetDeviceGroups()->FindGroup("Core"), nullptr);
    EXPECT_EQ(Baseline()->GetDeviceGroups()->FindGroup("Core")->GetSize(), 2);

    // A file that is no group file is refused with its reason.
    platform::ReplaceFileText(temp.file("bad.csv"), "a,\"b\n");
    // The quote before b is never closed, so the text already fails as comma-separated data,
    // before its columns could matter.
    PickInNextChooser(script, temp.file("bad.csv"));
    ChooseMenu(*frame, ID_IMPORT_DEVGROUPS);
    EXPECT_TRUE(LastBox().contains(QLatin1String("no comma-separated file"))) << LastBox().toStdString();
}

TEST_F(StoreCommands, MappingDeviceGroupsPutsThePickedGroupsMembersOnAMap)
{
    // With no groups the command ends in a message, so no dialog answer is queued for it.
    ChooseMenu(*frame, ID_DIAGRAM_DEVICE_LIST);
    EXPECT_EQ(LastBox(), QStringLiteral("The workspace has no device groups."));
    std::string error;
    // Edge is there only as a contrast: its member edge-r2 must stay off the map when Core is
    // picked.
    for (const auto& [name, members] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Core", {"core-r1", "core-r2"}}, {"Edge", {"edge-r2"}}}) {
        auto group = std::make_unique<netmodel::DeviceList>();
        group->SetName(name);
        for (const std::string& m : members)
            group->AddMember({m, 1000});
        // The collection takes over ownership of the group, and the local pointer is empty after
        // the move.
        ASSERT_TRUE(Baseline()->GetDeviceGroups()->AddGroup(std::move(group), error)) << error;
    }
    // Cancelling the choice must not leave an empty map behind.
    script.PushReject();
    ChooseMenu(*frame, ID_DIAGRAM_DEVICE_LIST);
    EXPECT_TRUE(GuiMapCenter::Instance()->GetOpenMapViews().empty());

    // Row 0 is expected to be Core, so this relies on the dialog listing Core before Edge.
    FillNextDialog([](QDialog& dialog) { Field<QListWidget>(dialog, "groupList")->item(0)->setSelected(true); });
    ChooseMenu(*frame, ID_DIAGRAM_DEVICE_LIST);
    // Gives 0 while no map view is open, so it can be polled before the view exists.
    const auto shown = [] {
        const auto views = GuiMapCenter::Instance()->GetOpenMapViews();
        return views.empty() ? std::size_t(0) : views.front()->GetNetMap()->GetCompCount();
    };
    // Waits for at least two components, one for each member of Core. Passing this also guarantees
    // the open view that the finder below takes its map from.
    ASSERT_TRUE(WaitFor([&] { return shown() >= 2; }, 2000));
    graphics::CMapCompFinder finder(GuiMapCenter::Instance()->GetOpenMapViews().front()->GetNetMap());
    EXPECT_NE(finder.FindDevice("core-r1", false), nullptr);
    EXPECT_NE(finder.FindDevice("core-r2", false), nullptr);
    EXPECT_EQ(finder.FindDevice("edge-r2", false), nullptr);
}

TEST_F(StoreCommands, AnMplsCloudIsAddedWithItsDevices)
{
    FillNextDialog([](QDialog& dialog) {
        QTest::keyClicks(Field<QLineEdit>(dialog, "cloudName"), "Carrier");
        static_cast<DeviceChoiceList*>(Field<QListWidget>(dialog, "cloudDevices"))->Check({"edge-r2", "edge-r3"});
    });
    ChooseMenu(*frame, ID_WORKSPACE_ADDMPLSCLOUD);
    const MplsCloud* cloud = Baseline()->GetMplsClouds()->Find("Carrier");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->devices, (std::vector<std::string>{"edge-r2", "edge-r3"}));

    // A second cloud of that name is refused in the dialog, which stays open.
    script.PushDialogAction([](QDialog& dialog) {
        // The name differs from the stored Carrier only in case, so the refusal shows that cloud
        // names are compared without regard to case.
        QTest::keyClicks(Field<QLineEdit>(dialog, "cloudName"), "carrier");
        dialog.accept();
        // FillNextDialog is not used because a refusal is the expected outcome here: a dialog
        // still visible, or one without an Accepted result, is answered with 2.
        return dialog.isVisible() || dialog.result() != QDialog::Accepted ? 2 : 1;
    });
    ChooseMenu(*frame, ID_WORKSPACE_ADDMPLSCLOUD);
    EXPECT_TRUE(LastBox().contains(QLatin1String("exists already"))) << LastBox().toStdString();
    EXPECT_EQ(Baseline()->GetMplsClouds()->GetClouds().size(), 1u);
}

TEST_F(StoreCommands, AnEndSystemIsAddedExportedAndImportedAgain)
{
    FillNextDialog([](QDialog& dialog) {
        QTest::keyClicks(Field<QLineEdit>(dialog, "serverName"), "web-1");
        QTest::keyClicks(Field<QLineEdit>(dialog, "snmpRo"), "pub");
        // The click adds the table row; only then are there cells at row 0 to write into. The same
        // goes for addRoute below.
        Click(dialog, "addInterface");
        auto* interfaces = Field<QTableWidget>(dialog, "interfaces");
        interfaces->item(0, 0)->setText(QStringLiteral("eth0"));
        interfaces->item(0, 1)->setText(QStringLiteral("10.0.0.5/24"));
        interfaces->item(0, 2)->setText(QStringLiteral("00aa.bbcc.ddee"));
        Click(dialog, "addRoute");
        Field<QTableWidget>(dialog, "routes")->item(0, 1)->setText(QStringLiteral("10.0.0.1"));
    });
    ChooseMenu(*frame, ID_NETWORK_ENDHOSTSERVERSETTING);
    const EndSystem* web = Baseline()->GetEndSystems()->Find("web-1");
    ASSERT_NE(web, nullptr) << LastBox().toStdString();
    EXPECT_EQ(web->interfaces, (std::vector<EndSystemInterface>{{"eth0", "10.0.0.5", "255.255.255.0", "00AABBCCDDEE"}}));
    EXPECT_EQ(web->routes, (std::vector<EndSystemRoute>{{"0.0.0.0", "0.0.0.0", "10.0.0.1"}}));
    // The command must also bring the model up to date, as the test does not rebuild it itself.
    EXPECT_TRUE(InModel("web-1"));

    const std::string file = temp.file("servers.csv");
    PickInNextChooser(script, file);
    ChooseMenu(*frame, ID_NETWORK_BATCHEXPORTSERVERS);
    EXPECT_EQ(LastBox(), QStringLiteral("The system finished exporting the data!"));
    std::string text;
    ASSERT_TRUE(platform::ReadFileText(file, text));
    // One row carries the interface, the route and the SNMP text together, with each mask written
    // in dotted form after a slash.
    EXPECT_NE(text.find("web-1,eth0,10.0.0.5/255.255.255.0,00AABBCCDDEE,0.0.0.0/0.0.0.0,10.0.0.1,pub,"),
              std::string::npos)
        << text;

    // Gone from the workspace, then back from the file, with a line that names a router skipped.
    std::vector<std::string> unknown;
    ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().RemoveDevices({"web-1"}, unknown));
    EXPECT_FALSE(InModel("web-1"));
    platform::ReplaceFileText(file, text + "core-r1,eth9,10.9.9.9,,,,,\n");
    PickInNextChooser(script, file);
    ChooseMenu(*frame, ID_NETWORK_BATCHIMPORTSERVERS);
    EXPECT_TRUE(LastBox().startsWith(QLatin1String("The system finished importing the data!\nNot imported:\nline 3")))
        << LastBox().toStdString();
    ASSERT_NE(Baseline()->GetEndSystems()->Find("web-1"), nullptr);
    EXPECT_EQ(Baseline()->GetEndSystems()->Find("web-1")->snmpRo, "pub");
    EXPECT_TRUE(InModel("web-1"));

    // A file that cannot be read is not reported as imported.
    PickInNextChooser(script, temp.file("missing.csv"));
    ChooseMenu(*frame, ID_NETWORK_BATCHIMPORTSERVERS);
    EXPECT_TRUE(LastBox().contains(QLatin1String("cannot be read"))) << LastBox().toStdString();
}

TEST_F(StoreCommands, PickedDevicesAreRemovedWithTheirFilesAfterTheQuestion)
{
    ASSERT_TRUE(InBrowser("core-r1"));
    // This only queues the choice of devices. Each run of the command uses up one choice, so it is
    // called again before the second run.
    const auto pick = [this] {
        FillNextDialog([](QDialog& dialog) {
            static_cast<DeviceChoiceList*>(Field<QListWidget>(dialog, "devices"))->Check({"core-r1", "fw1"});
        });
    };
    pick();
    script.PushAnswer(platform::IDNO);
    ChooseMenu(*frame, ID_DELETE_WORDSPACE_DEVICES);
    EXPECT_TRUE(InModel("core-r1"));

    pick();
    script.PushAnswer(platform::IDYES);
    ChooseMenu(*frame, ID_DELETE_WORDSPACE_DEVICES);
    // The last box is still the question itself, and its number must agree with the two devices
    // ticked.
    EXPECT_TRUE(LastBox().contains(QLatin1String("remove the 2 selected devices"))) << LastBox().toStdString();
    EXPECT_FALSE(InModel("core-r1"));
    EXPECT_FALSE(InModel("fw1"));
    // A device that was not ticked has to survive the rebuilt model.
    EXPECT_TRUE(InModel("core-r2"));
    EXPECT_FALSE(fs::exists(folder + "/Config/core-r1.config"));
    EXPECT_FALSE(InBrowser("core-r1"));
    EXPECT_TRUE(InBrowser("core-r2"));
}

TEST_F(StoreCommands, ResetEmptiesTheWorkspaceOnlyWhenConfirmed)
{
    script.PushAnswer(platform::IDNO);
    ChooseMenu(*frame, ID_RESET_WORKSPACE);
    EXPECT_TRUE(InModel("core-r1"));
    script.PushAnswer(platform::IDYES);
    ChooseMenu(*frame, ID_RESET_WORKSPACE);
    // A reset leaves the workspace open with a model that holds no devices, unlike closing it, so
    // the instance can still be used here.
    EXPECT_TRUE(GlobalNetworkInfo::instance()->getDevices(0, 0).empty());
    // The folder itself must remain, since is_empty throws for a path that does not exist.
    EXPECT_TRUE(fs::is_empty(folder + "/Config"));
    EXPECT_FALSE(InBrowser("core-r1"));
}

TEST_F(StoreCommands, TheNetworkIsExportedAndReplacingAskedFirst)
{
    const std::string target = temp.file("export");
    PickInNextChooser(script, target);
    // The chooser answer is only a queued path, so the folder may be made after it, as long as it
    // exists before the command runs. It is empty, so no question about replacing is expected.
    fs::create_directories(target);
    ChooseMenu(*frame, ID_EXPORT_NETWORK);
    EXPECT_TRUE(LastBox().startsWith(QLatin1String("10 configuration files were exported"))) << LastBox().toStdString();
    EXPECT_TRUE(fs::exists(target + "/core-r1.config"));

    // A marker text in place of the exported file shows whether the next export wrote over it: it
    // must survive No and be gone after Yes.
    platform::ReplaceFileText(target + "/core-r1.config", "mine");
    PickInNextChooser(script, target);
    script.PushAnswer(platform::IDNO);
    ChooseMenu(*frame, ID_EXPORT_NETWORK);
    std::string text;
    platform::ReadFileText(target + "/core-r1.config", text);
    EXPECT_EQ(text, "mine");
    PickInNextChooser(script, target);
    script.PushAnswer(platform::IDYES);
    ChooseMenu(*frame, ID_EXPORT_NETWORK);
    platform::ReadFileText(target + "/core-r1.config", text);
    EXPECT_NE(text, "mine");
}

TEST_F(StoreCommands, TheOpenWorkspaceIsClosedAndDeletedWhenConfirmed)
{
    // The command asks for the folder to delete, and here it is given the one that is open.
    PickInNextChooser(script, folder);
    script.PushAnswer(platform::IDNO);
    ChooseMenu(*frame, ID_DELETE_BASELINE);
    EXPECT_NE(Baseline(), nullptr);
    EXPECT_TRUE(fs::exists(folder + "/Config"));

    PickInNextChooser(script, folder);
    script.PushAnswer(platform::IDYES);
    ChooseMenu(*frame, ID_DELETE_BASELINE);
    // Deleting the open workspace must close it as well, so there is no current baseline left and
    // the whole folder is gone, not just its Config part.
    EXPECT_EQ(Baseline(), nullptr);
    EXPECT_FALSE(fs::exists(folder));
}
