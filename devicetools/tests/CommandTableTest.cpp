/*
 * Runs device commands through the context helper against recording objects, so the tests see
 * which call a command leads to while no device is contacted. A test first puts its recorders,
 * operations object and UI script in place, then runs commands or calls the helper directly.
 * Afterwards it compares the shared log, the boxes the script has kept and, where files are
 * replaced or added, their contents on disk. Recorders and operations work by scope, so they have
 * to be alive before the first command runs. The last test needs none of them and checks how
 * learned logins are merged into plain settings objects.
 */
#include "devicetools/commands/CContextHelper.h"
#include "devicetools/commands/LearnedDeviceAccess.h"
#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/viewer/CShowFileContentDlg.h"
#include "DeviceToolsSupport.h"
#include "outside/graphics/CNetMap.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "switchfacts/DeviceSetting.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

using namespace devicetools_test;
using H = CContextHelper;

namespace {

// One row of the command table: an id and the complete log expected from it. An empty list means
// that the command must make no recorded call.
struct CommandCase {
    UINT id;
    std::vector<std::string> calls;
};

// Changes recorded instead of made.
class RecordingOps : public WorkspaceConfigOps {
public:
    // The object installs itself and clears the instance when it goes, so it has to live as long
    // as the commands that should reach it. Two must not overlap: the first to go would clear the
    // instance for both.
    RecordingOps() { SetInstance(this); }
    ~RecordingOps() override { SetInstance(nullptr); }
    bool SetDeviceType(const std::string& name, int type, std::string&) override
    {
        // Success is reported without a change, so the log entry is the sole trace. It holds the
        // type asked for, not the one the device had.
        Log().push_back(Call("SetDeviceType", name, type));
        return true;
    }
    bool DeleteDevices(const std::vector<std::string>& names, std::string& error) override
    {
        // Only the first name is logged, and at(0) throws if the list is empty.
        Log().push_back("DeleteDevices(" + names.at(0) + ")");
        // An empty failWith means success: error becomes empty and the result is true. With a text
        // in it, the caller gets that text and false.
        error = failWith;
        return failWith.empty();
    }
    std::string failWith;
};

} // namespace

TEST(CommandTable, EachIdMakesItsCall)
{
    // Each command gets core-r1 with type 1000. Square brackets hold what a recorder adds after
    // name and type: AddToDeviceList(core-r1,1000)[1,] means one item and an empty text. The
    // design reader is passed four numbers and no type, so 1000 does not show up there.
    const std::vector<CommandCase> cases = {
        {H::ID_NEW_LIVECLI, {"NewLiveCli(core-r1,1000)[]"}},
        {H::ID_PING_DEVICE, {"PingDevice(core-r1,1000)"}},
        {H::ID_SET_ACSINFO, {"SetAccessInfo(core-r1,1000)"}},
        {H::ID_TRACEROUTE_DEVICE, {"TracerouteDevice(core-r1,1000)"}},
        {H::ID_KELMAP_KELROUTE_ADDTO_DEVLIST, {"AddToDeviceList(core-r1,1000)[1,]"}},
        {H::ID_KELMAP_KELROUTE_DEVICES_REMOVE, {"RemoveFromDeviceList(core-r1,1000)[1]"}},
        {H::ID_KELMAP_DISCOVERCDPNEIGHBOR, {"DiscoverCdpNeighbor(core-r1,1000)"}},
        {H::ID_GUI_KELMAP_EDIT_SWITCH, {"EditSwitch(core-r1,1000)"}},
        {H::ID_TRACEROUTE_DEVICE_FROM, {"TracerouteFromDevice(core-r1,1000)[,,-1,]"}},
        {H::ID_KELMAP_DISCOVERL2TOPOLOGY, {"DiscoverL2Topology(core-r1,1000)"}},
        {H::ID_GUI_KELMAP_SWITCH_PORTMAPPER, {"SwitchPortMapper(core-r1,1000)"}},
        {H::ID_GUI_KELMAP_ONEIP_MAPPER, {"OneIpMapper(core-r1,1000)"}},
        {H::ID_GUI_KELMAP_PORTMAPPER_INCURRENTDATASET, {"PortMapperInDataSet(core-r1,1000)[,1]"}},
        {H::ID_GUI_KELMAP_PORTMAPPER_IMPORT, {"ImportPortMap(core-r1,1000)"}},
        {H::ID_GUI_KELMAP_PORTMAPPER_EXPORT, {"ExportPortMap(core-r1,1000)"}},
        {H::ID_DEVICE_BAR_CONFIG_DESIGN_READER, {"OpenDesignReader(core-r1,0,0,0,-1)"}},
        {H::ID_GUI_ADD_SWITCH_TO_LAN, {"AddSwitchToLan(core-r1,1000)"}},
        {H::ID_GUI_ADD_LAN_TO_SWITCH, {"AddLanToSwitch(core-r1,1000)"}},
        {H::ID_GUI_VIEW_LAN_ONEIP_TABLE, {"ViewLanOneIpTable(core-r1,1000)"}},
        // Changes of the workspace ask the workspace root, which refuses without a workspace.
        {H::ID_UPDATE_DEVICE_CONFIG, {}},
        {H::ID_DELETE_DEVICE_CONFIG, {}},
        {H::ID_SET_AS_IOS, {}},
        // Unknown ids, and tool ids while no tools are loaded, do nothing.
        {33041, {}},
        {0, {}},
        {20, {}},
        {29, {}},
        {30, {}},
    };
    for (const CommandCase& c : cases) {
        // New for each row, because the Recorders constructor empties the log; otherwise the calls
        // of one command would count against the next.
        Recorders recorders;
        RecordingOps ops;
        platform::UiScript script;
        H::ExecuteDeviceCommand(c.id, "core-r1", 1000, nullptr);
        // The whole log is compared, so an extra call fails the row just as a missing one does.
        EXPECT_EQ(Log(), c.calls) << "command " << c.id;
        // A command that makes no call must also be silent. The update command is excepted because
        // it shows a box when no workspace is open; the next test checks that text.
        if (c.calls.empty() && c.id != H::ID_UPDATE_DEVICE_CONFIG) {
            EXPECT_TRUE(script.Boxes().empty()) << "command " << c.id;
        }
    }
}

// Begins without a workspace to see the refusal, then opens one and tries a known device, an
// unknown one, a busy live access and a failing deletion. The single log comparison near the end
// covers these steps in order.
TEST(CommandTable, WorkspaceChangesRunOnlyWhenTheRootAgrees)
{
    Recorders recorders;
    RecordingOps ops;
    platform::UiScript script;
    H::ExecuteDeviceCommand(H::ID_UPDATE_DEVICE_CONFIG, "core-r1", 1000, nullptr);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "Please open a workspace first.");

    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    H::ExecuteDeviceCommand(H::ID_SET_AS_IOS, "core-r1", 1000, nullptr);
    H::ExecuteDeviceCommand(H::ID_SET_AS_IOS, "nobody", 1000, nullptr); // not in the model: nothing
    // The live recorder is a static object that outlives the test, so busy has to be set back
    // below or later tests would still find it set.
    recorders.live().busy = true;
    // The deletion asks about live access first and returns 0 when it is busy, before the
    // operations object is reached.
    EXPECT_EQ(H::DeleteDeviceConfig("core-r1", 1000, true), 0);
    recorders.live().busy = false;
    ops.failWith = "The file is held open.";
    EXPECT_EQ(H::DeleteDeviceConfig("core-r1", 1000, true), 0);
    // Traced: the first type command, given 1000, logs 1001; the one for "nobody" logs nothing;
    // the first deletion ends after "Busy"; the second gets past it and reaches DeleteDevices,
    // which fails.
    EXPECT_EQ(Log(), (std::vector<std::string>{"SetDeviceType(core-r1,1001)", "Busy", "Busy", "DeleteDevices(core-r1)"}));
    // The error text set by DeleteDevices reaches the user unchanged.
    EXPECT_EQ(script.Boxes().back().text, "The file is held open.");
}

TEST(CommandTable, ViewerPropertyPageAndDiagramCommands)
{
    Recorders recorders;
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    H::ExecuteDeviceCommand(H::ID_SHOW_CONFIG_FILE, "core-r1", 0, nullptr);
    // Viewers are looked up by file path, so a hit also shows that the command resolved the name
    // core-r1 to its workspace file.
    QWidget* viewer = CShowFileContentDlg::FindModalessDlg(QString::fromStdString(ws.config("core-r1")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    CShowFileContentDlg::DestroyAllModalessDlg();

    H::ExecuteDeviceCommand(H::ID_MODIFY_GENERIC_DEVICE, "core-r1", 1000, nullptr);
    // Has to stop the test when no dialog came up, since back() on an empty list is undefined.
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().className, "CGenericDevicePage");
    EXPECT_EQ(script.Dialogs().back().title, "Unclassified Device");

    // Without a layer-3 map view one new map is asked for (none comes here) and nothing loops.
    H::ExecuteDeviceCommand(H::ID_DIAGRAM_DEVICE, "core-r1", 1000, nullptr);
    EXPECT_TRUE(Log().empty());
    ActiveView active;
    graphics::CNetMap map;
    // The same map and view serve for both attempts, so the map type alone decides: with 2 the
    // command leaves the view alone, with 1 it calls it.
    map.SetMapType(2);
    DiagramView view;
    view.SetNetMap(&map);
    // The centre keeps a bare pointer to this local view. The ActiveView object sets it back to
    // null when the test ends.
    active.centre().active = &view;
    H::ExecuteDeviceCommand(H::ID_DIAGRAM_DEVICE, "core-r1", 1000, nullptr);
    EXPECT_TRUE(Log().empty()); // a layer-2 map is not diagrammed into
    map.SetMapType(1);
    H::ExecuteDeviceCommand(H::ID_DIAGRAM_DEVICE, "core-r1", 1000, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"AutoDiagramDevice(core-r1,1000)"}));
}

// For the address type, 1036 in the log, a device of the workspace goes to the device call, a
// valid address to the address call, and other text is refused. With type 1000 even a name that
// looks like an address goes to the device call unchecked.
TEST(PingRouting, AddressObjectsAreCheckedBeforeAnythingIsSent)
{
    Recorders recorders;
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    // A null call text marks a refusal. Those rows cover plain text, the all-zeros and all-ones
    // addresses, and the short form 1.2, which the classic inet_aton would read as 1.0.0.2.
    const struct {
        const char* name;
        int type;
        const char* ping;
        const char* trace;
    } cases[] = {
        {"core-r1", H::kAddressObjectType, "PingDevice(core-r1,1036)", "TracerouteDevice(core-r1,1036)"},
        {"10.1.2.3", H::kAddressObjectType, "PingAddress(10.1.2.3,1036)", "TracerouteToAddress(10.1.2.3,1036)"},
        {"10.1.2.3", 1000, "PingDevice(10.1.2.3,1000)", "TracerouteDevice(10.1.2.3,1000)"},
        {"not an address", H::kAddressObjectType, nullptr, nullptr},
        {"0.0.0.0", H::kAddressObjectType, nullptr, nullptr},
        {"255.255.255.255", H::kAddressObjectType, nullptr, nullptr},
        {"1.2", H::kAddressObjectType, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Emptied by hand because one Recorders object serves the whole loop.
        Log().clear();
        const size_t boxes = script.Boxes().size();
        EXPECT_EQ(H::PingDevice(c.name, c.type), c.ping != nullptr) << c.name;
        EXPECT_EQ(H::TracerouteDevice(c.name, c.type), c.trace != nullptr) << c.name;
        if (c.ping) {
            EXPECT_EQ(Log(), (std::vector<std::string>{c.ping, c.trace}));
        } else {
            EXPECT_TRUE(Log().empty()) << c.name;
            // Ping and traceroute each show a box, hence two more. Counting starts from the number
            // before the calls because the boxes of earlier rows are still in the list.
            ASSERT_EQ(script.Boxes().size(), boxes + 2);
            EXPECT_EQ(script.Boxes().back().text, "The IP address is invalid.");
        }
    }
    EXPECT_FALSE(H::CheckIpAddress(nullptr));

    // Without a name the user gives the target.
    Log().clear();
    script.PushDialogAction([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("target")->setText(" 127.0.0.1 ");
        return platform::IDOK;
    });
    EXPECT_TRUE(H::PingDevice("", H::kRouterType));
    // Rejecting the dialog makes the traceroute return false without a call, so the log still
    // holds the ping alone.
    script.PushReject();
    EXPECT_FALSE(H::TracerouteDevice("", H::kRouterType));
    EXPECT_EQ(Log(), (std::vector<std::string>{"PingAddress(127.0.0.1,1000)"}));
}

TEST(ConfigReplacement, RefusalsComeInOrder)
{
    platform::UiScript script;
    EXPECT_FALSE(H::ReplaceDeviceConfigFile("core-r1", 1000, "/tmp/x.config", true));
    EXPECT_TRUE(script.Boxes().empty()); // no workspace: silent

    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    const std::string noHost = ws.file("nohost.config");
    std::ofstream(noHost) << "!\ninterface Loopback0\n ip address 10.0.0.1 255.255.255.255\n!\n";
    // Each row fails on one point: no path, a bare file name, a file without a hostname line, and
    // a host that differs only in case, Core-R1 for core-r1. The last one shows that host names
    // are compared with case.
    const struct {
        std::string path;
        const char* message;
    } refusals[] = {
        {"", "The new file path cannot be empty."},
        {"core-r1.config", "The new file path is invalid."},
        {noHost, "The hostname is not configured."},
        {ws.WriteConfig("case.config", "Core-R1"), "The hostname is different from the old one."},
    };
    for (const auto& r : refusals) {
        const size_t boxes = script.Boxes().size();
        EXPECT_FALSE(H::ReplaceDeviceConfigFile("core-r1", 1000, r.path.c_str(), true)) << r.path;
        // Exactly one more box: a refused file gives one message, not a list of them.
        ASSERT_EQ(script.Boxes().size(), boxes + 1);
        EXPECT_EQ(script.Boxes().back().text, r.message);
    }
    const std::string good = ws.WriteConfig("good.config", "core-r1");
    EXPECT_TRUE(H::ReplaceDeviceConfigFile("core-r1", 1000, good.c_str(), true));
    EXPECT_EQ(script.Boxes().back().text, "Configuration files were modified, please rebuild the workspace.");
    // The workspace file must be a byte-for-byte copy of the new one, not a text written anew from
    // the model.
    EXPECT_EQ(ReadAll(ws.config("core-r1")), ReadAll(good));
    EXPECT_TRUE(WorkspaceConfigOps::IsKnownDevice("core-r1")); // rebuilt from the new file
}

// The middle one of three files names another host. The first device is already replaced by then
// and stays so, and the third is not reached although its file is good.
TEST(ConfigReplacement, FolderReplacementStopsAtTheFirstFailure)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    const std::string folder = ws.file("new");
    std::filesystem::create_directories(folder);
    // Files in the folder are found by device name plus .config. The files a, b and c merely
    // supply the text; the stream is a temporary, so each copy is closed at the end of its
    // statement.
    std::ofstream(folder + "/core-r1.config") << ReadAll(ws.WriteConfig("a", "core-r1", "! new one\n"));
    std::ofstream(folder + "/core-r2.config") << ReadAll(ws.WriteConfig("b", "someone-else"));
    std::ofstream(folder + "/edge-r2.config") << ReadAll(ws.WriteConfig("c", "edge-r2", "! new two\n"));
    const std::string before = ReadAll(ws.config("edge-r2"));
    H::ReplaceConfigFilesFromFolder({{"core-r1", 1000}, {"core-r2", 1000}, {"edge-r2", 1000}}, folder.c_str());
    EXPECT_NE(ReadAll(ws.config("core-r1")).find("! new one"), std::string::npos);
    EXPECT_EQ(ReadAll(ws.config("edge-r2")), before);
    // One box for the refused file and one closing box for the run, which appears because core-r1
    // did change.
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0].text, "The hostname is different from the old one.");
    EXPECT_EQ(script.Boxes()[1].text, "Configuration files were modified, please rebuild the workspace.");
}

TEST(ConfigAddition, CountsAddedAndFailedButNotExisting)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    int added = 0, failed = 0;
    const std::string source = ws.WriteConfig("new-r9.cfg", "new-r9");
    // The target exists already, so nothing is copied and neither counter moves. The second
    // argument is the name shown in the message.
    H::AddConfigFile(source.c_str(), "core-r1.config", ws.config("core-r1").c_str(), 1000, &added, &failed);
    EXPECT_EQ(script.Boxes().back().text, "The configuration file 'core-r1.config' is existing!");
    EXPECT_EQ(added + failed, 0);
    const std::string noHost = ws.file("empty.cfg");
    std::ofstream(noHost) << "!\n";
    H::AddConfigFile(noHost.c_str(), "x", ws.config("x").c_str(), 1000, &added, &failed);
    EXPECT_EQ(script.Boxes().back().text.toStdString(), "The hostname is not found in the configuration file '" + noHost + "'.");
    H::AddConfigFile(source.c_str(), "new-r9.config", ws.config("new-r9").c_str(), 1000, &added, &failed);
    EXPECT_EQ(added, 1);
    // This is the count from the file without a hostname: the counters are added to, not reset, so
    // one pair can be carried through many calls.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ReadAll(ws.config("new-r9")), ReadAll(source));
}

TEST(LiveConfigOffer, OnlyYesReplacesTheWorkspaceFile)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    std::string live = ws.WriteConfig("live.cfg", "core-r1", "! live\n");
    const std::string before = ReadAll(ws.config("core-r1"));
    script.PushAnswer(platform::IDNO);
    EXPECT_FALSE(H::OfferLiveConfigUpdate("core-r1", 1000, &live));
    EXPECT_EQ(script.Boxes().back().caption, "Confirm");
    EXPECT_EQ(ReadAll(ws.config("core-r1")), before);
    script.PushAnswer(platform::IDYES);
    EXPECT_TRUE(H::OfferLiveConfigUpdate("core-r1", 1000, &live));
    EXPECT_EQ(ReadAll(ws.config("core-r1")), ReadAll(live));
    std::string other = ws.WriteConfig("other.cfg", "edge-r2");
    script.PushAnswer(platform::IDYES);
    // Yes alone is not enough: the file names edge-r2, so replacing core-r1 with it is refused and
    // the result is false.
    EXPECT_FALSE(H::OfferLiveConfigUpdate("core-r1", 1000, &other));
    EXPECT_EQ(script.Boxes().back().text, "The systme failed to replace the configuration file.");
}

TEST(LearnedAccess, FillsOnlyEmptyFieldsAndKeepsOtherBits)
{
    // Settings before the merge, what was learned, and the settings expected afterwards. The text
    // in what names the row in failure messages and also picks the proxy values in the loop.
    struct Case {
        const char* what;
        std::string user;
        int method;
        int portBefore;
        int wordBefore;
        LearnedAccess learned;
        int wordAfter;
        int telnetAfter;
        int sshAfter;
        std::string userAfter;
    };
    // Worked on the access word: an SSH login turns 0x1000 into 0x1203, adding 0x203 and keeping
    // 0x1000. A telnet login turns 0x200 into 0x403, so the SSH bit 0x200 gives way to 0x400, and
    // the port goes from 2323 to 23. A community adds just 0x10 to 0x200. With a user name already
    // set, the learned method is dropped as well.
    const Case cases[] = {
        // Nothing taken: the access word and a custom port stay.
        {"nothing learned", "admin", 0, 2323, 0x403, LearnedAccess{}, 0x403, 2323, 22, "admin"},
        {"field already set", "admin", 0, 2323, 0x403, LearnedAccess{"other", "", "", "", "", 0, 512}, 0x403, 2323, 22, "admin"},
        // A login taken over SSH: its bits and the SSH choice, other bits kept.
        {"ssh login", "", 0, 2323, 0x1000, LearnedAccess{"neo", "", "", "", "", 0, 512}, 0x1203, 2323, 22, "neo"},
        {"telnet login", "", 0, 2323, 0x200, LearnedAccess{"neo", "", "", "", "", 0, 0}, 0x403, 23, 22, "neo"},
        // A community alone changes only its bit.
        {"community", "admin", 0, 2323, 0x200, LearnedAccess{"", "", "", "", "rw", 0, 0}, 0x210, 2323, 22, "admin"},
    };
    for (const Case& c : cases) {
        DeviceSetting setting(nullptr);
        setting.setUserName(c.user);
        setting.setTelnetPort(c.portBefore);
        setting.setAccessMethod(c.wordBefore);
        // The proxy follows the same rule as the other fields: 0 counts as empty and takes the
        // learned 7, while the 4 of the community row stays. Wrapping the literal in std::string
        // compares text, not pointers.
        setting.setTelnetProxyID(c.what == std::string("community") ? 4 : 0);
        LearnedAccess learned = c.learned;
        learned.proxyId = 7;
        LearnedDeviceAccess::MergeInto(setting, learned);
        EXPECT_EQ(setting.getAccessMethod(), c.wordAfter) << c.what;
        EXPECT_EQ(setting.getTelnetPort(), c.telnetAfter) << c.what;
        EXPECT_EQ(setting.getSSHPort(), c.sshAfter) << c.what;
        EXPECT_EQ(setting.getUserName(), c.userAfter) << c.what;
        EXPECT_EQ(setting.getTelnetProxyID(), c.what == std::string("community") ? 4 : 7) << c.what;
    }
}
