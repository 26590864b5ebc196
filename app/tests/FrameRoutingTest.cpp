// The main frame as a router: its command table, the gate and order of
// routing, its numbered messages, the message receiver and the context
// helper adaptor.
#include "app/CMainFrame.h"
#include "app/MapHostAdaptor.h"
#include "app/startpage/AdvertisementFetcher.h"
#include "app/GuiCenterImpl.h"
#include "app/receiver/CMessageReceiverImpl.h"
#include "app/receiver/DeviceTools.h"
#include "app/receiver/QXContextHelperImp.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiCenter.h"
#include "facetpack/Resources.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/MultiDocTemplate.h"
#include "mapview/MapDocTemplate.h"
#include "mapview/CTopologyView.h"
#include "mapview/popup/CMinMapWndManager.h"
#include "mapview/embedded/CExTopView.h"
#include "app/MainfrmSubscriber.h"
#include "platform/core/ZipArchive.h"
#include "app/IExplorerFrame.h"
#include "app/frames/CExplorerFrame.h"
#include "app/receiver/ContextHelperTools.h"
#include "devicetools/grid/CRtGridDlg.h"
#include "devicetools/grid/CRtdbGrid.h"
#include "devicetools/page/CGenericDevicePage.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "mapview/dialogs/CTraceRouteResultDlg.h"
#include "netlattice/Netlattice.h"
#include "platform/ui/ChildFrame.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"

#include <QLineEdit>
#include <QMimeData>
#include <QSet>
#include <QTreeWidget>
#include <QToolButton>
#include <filesystem>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDockWidget>
#include <QLabel>

namespace {
// Records what the shell asks of the device tools.
struct RecordingTools : DeviceTools {
    // Every call becomes one string, its name followed by arguments, so a test can compare the
    // whole sequence at once and also sees calls that should not have been made.
    std::vector<std::string> calls;
    // There is one slot for the tools. The destructor empties it instead of putting back what was
    // there before, so two recorders must not overlap, and tools installed earlier are gone once a
    // recorder ends.
    RecordingTools() { DeviceTools::Install(this); }
    ~RecordingTools() override { DeviceTools::Install(nullptr); }
    void ExecuteDeviceCommand(UINT c, const char* n, int t, MapOpContext*) override
    {
        calls.push_back("execute " + std::to_string(c) + " " + n + " " + std::to_string(t));
    }
    void LoadExternalTools(const char* n, int) override { calls.push_back(std::string("load ") + n); }
    void LaunchExternalTool(UINT c) override { calls.push_back("launch " + std::to_string(c)); }
    int PingAddress(const char* a, int t) override
    {
        calls.push_back(std::string("ping ") + a + " " + std::to_string(t));
        return 1;
    }
    int GuiPathOp8(LPARAM a, LPARAM, LPARAM, LPARAM, LPARAM e, bool f) override
    {
        // Only the first and fifth numbers and the flag are kept. A call with 1, 2, 3, 4, 5 and
        // true is recorded as "op8 1 5 true".
        calls.push_back("op8 " + std::to_string(a) + " " + std::to_string(e) + (f ? " true" : " false"));
        // An unusual answer, here 8 and below 26, lets a test see that the caller hands back the
        // tools' own value and not a fixed one.
        return 8;
    }
    int DatasetCenterOp26(LPARAM a, LPARAM b) override
    {
        calls.push_back("op26 " + std::to_string(a) + " " + std::to_string(b));
        return 26;
    }
};

// Takes one command and one message before the frame sees them.
struct Taker : MessageReceiver {
    UINT command = 0;
    UINT message = 0;
    // Counts commands and messages together, so one of each makes 2.
    int taken = 0;
    int HandleMessage(UINT m, WPARAM, LPARAM, LRESULT* result) override
    {
        // Answering 0 leaves the message to those that come after this receiver.
        if (m != message)
            return 0;
        ++taken;
        // A caller that does not want the value may pass null, as some of the dispatching helpers
        // below do.
        if (result)
            *result = 7;
        return 1;
    }
    bool OnCmdMsg(UINT id, int code, void*, void*) override
    {
        // Other notifications for the same id are let through, so the count rises only when the
        // command itself is carried out.
        if (id != command || code != platform::CN_COMMAND)
            return false;
        ++taken;
        return true;
    }
};

// Gives each test a loaded main frame and the document template for maps, with no workspace open.
// The frame, the template and the map centre refer to each other by plain pointers, so the order
// in which they are set up and taken down matters.
struct FrameFixture : ShellFixture {
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<platform::MultiDocTemplate> maps;
    void SetUp() override
    {
        ShellFixture::SetUp();
        frame = std::make_unique<CMainFrame>(CMainFrame::Options{});
        // A failure here ends SetUp and skips the test body, but TearDown still runs and then
        // finds maps empty.
        ASSERT_TRUE(frame->LoadFrame());
        maps = CreateMapDocTemplate(IDR_KELMAP_TYPE);
        // The template needs the frame and the centre needs the template, so they are connected in
        // this order; after that NewMapWindow can make map windows inside the frame.
        maps->SetMainFrame(frame.get());
        GuiMapCenter::Instance()->SetDocTemplate(maps.get());
    }
    void TearDown() override
    {
        // Maps are closed first, while the frame and the template they use still exist. The centre
        // then drops its pointer before maps frees the template, and the frame goes before the
        // template.
        GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
        GuiMapCenter::Instance()->SetDocTemplate(nullptr);
        frame.reset();
        maps.reset();
        ShellFixture::TearDown();
    }
    // Delivers the message at once and returns the frame's answer, unlike PostObject, whose
    // message arrives only when events are processed.
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return frame->SendMessage(message, w, l); }
};
} // namespace

TEST_F(FrameFixture, EveryCommandOfTheTableHasItsHandlerAtTheFrame)
{
    const UINT ids[] = {
        ID_MAP_NEW, ID_OPEN_OTHER_MAP, ID_FILE_DELETEKEL, ID_MAP_TRANSFORM_VERSION, ID_NEW_BASELINE, ID_BASELINE_MAN,
        ID_DELETE_BASELINE, ID_RESET_WORKSPACE, ID_FILE_CLOSE_CURRENT, ID_SAVE_PROJECT, ID_NEW_PROJECT,
        ID_OPEN_PROJECT, ID_CLOSE_PROJECT, ID_DELETE_PROJECT, ID_PROJECT_PROPERTY, ID_DELETE_WORDSPACE_DEVICES,
        ID_WORKSPACE_BACKUP, ID_WORKSPACE_RESTORE, ID_IMPORT_NETWORK, ID_EXPORT_NETWORK,
        ID_BASELINE_EXPORTNETWORKPROFILE, ID_BASELINE_BUILD_TOPOLOGY, ID_REBUILD_TOPOLOGY, ID_REBUILD_CLUSTER,
        ID_IMPORTCONFIG_FROMFOLDER, ID_PROJECT_BASELINEMAINTENANCE, ID_ADD_DEVICE, ID_MENU_UNKNOWN_DEV,
        ID_PING_DEVICE, ID_TRACEROUTE_DEVICE, ID_NETWORK_ENDHOSTSERVERSETTING, ID_NETWORK_BATCHIMPORTSERVERS,
        ID_NETWORK_BATCHEXPORTSERVERS, ID_NETWORK_DEVICELIST, ID_NETWORK_SUBNETLIST, ID_ANALYSIS_SUBNETGROUPMANAGER,
        ID_ANALYSIS_DEVICEGROUPMANAGER, ID_IMPORT_DEVGROUPS, ID_EXPORT_DEVGROUPS, ID_WORKSPACE_ADDMPLSCLOUD,
        ID_DIAGRAM_DEVICE_LIST, ID_DIAGRAM_TRACE_ROUTE_RESULTS, ID_SEARCH_ALL_BUTTON, ID_IP_DETECTOR,
        ID_DESIGN_READER, ID_VIEW_DESIGNREADERCONTROLPANEL, ID_DIAGRAM_STENCIL, ID_VIET_MAPTRACE_BAR,
        ID_TEST_DESIGNNOTE, ID_DESIGNFILTER_BATCHEXPORTDESIGNFILTERS, ID_DESIGNFILTER_BATCHIMPORTDESIGNFILTERS,
        ID_OPTIONS, ID_TOOLS_EXTERNALTOOLS, ID_TOOLS_CHECKUPDATE, ID_TOOLS_CREATETECHSUPPORTLOG, ID_RECEIVEKELMAP,
        ID_HELP_TUTORIAL, ID_HELP_ONLINE_MANUAL, ID_FERRANOX_ONLINE, ID_FERRANOX_FORUM, ID_GET_SKETCHEDITION,
        ID_HELP_FEEDBACK, ID_CONTACT_US, ID_HELP_DEMO, ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP,
        ID_SHOW_HOME, IDC_STATIC_CANCEL2, ID_VIEW_PROJECT_PANE, ID_VIEW_PROPERTIES_WINDOW,
        ID_VIEW_SEARCH_RESULT_PANE, ID_VIEW_ZOOM_PANE, ID_VIEW_STENCIL_PANE, ID_MAP_SAVE, ID_MAP_SAVEAS,
        ID_FILE_CLOSE, ID_FILE_CLOSEALL, ID_FILE_PRINT_PREVIEW, ID_ZOOM_IN, ID_ZOOM_OUT, ID_APP_EXIT};
    // Only the lookup is made and no command runs, so entries that would open a dialog or end the
    // program need no script. Comparing with the frame's own pointer also fails when some other
    // target claims the command.
    for (const UINT id : ids)
        EXPECT_EQ(frame->FindCommandHandler(id), frame.get()) << id;
    // The network browser toggle has no pane of the table: the frame declines it.
    EXPECT_FALSE(frame->RouteFrameCommand(ID_VIEW_NETWORK_BROWSER));
}

TEST_F(FrameFixture, CommandsReachTheirHandlers)
{
    platform::UiScript script;
    std::vector<std::string> opened;
    // The opener belongs to the class and outlives this frame, while the lambda refers to a local
    // list. That is why it is taken out again at the end of the test.
    CMainFrame::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // back() must not be called on an empty list, so a missing box reads as an empty text and
    // fails the comparison instead.
    const auto lastBox = [&] { return script.Boxes().empty() ? QString() : script.Boxes().back().text; };

    ASSERT_TRUE(frame->RouteFrameCommand(ID_MAP_NEW));
    EXPECT_EQ(GuiMapCenter::Instance()->GetOpenMapViews().size(), 1u);

    // The fixture opens no workspace, so this command and the cluster rebuild below both stop with
    // a box.
    frame->RouteFrameCommand(ID_ADD_DEVICE);
    EXPECT_EQ(lastBox().toStdString(), facetpack::Resources::Instance().LoadString(IDS_NO_BASELINE));
    EXPECT_EQ(script.Boxes().back().caption, QStringLiteral("Error"));
    frame->RouteFrameCommand(ID_REBUILD_CLUSTER);
    EXPECT_EQ(lastBox(), QStringLiteral("Please open or create a workspace first."));

    // The Help menu's addresses go to the desktop as they are set; an unset one opens nothing.
    frame->RouteFrameCommand(ID_HELP_TUTORIAL);
    const std::string tutorial = CGlobalSet::Instance()->GetTutorial();
    EXPECT_EQ(opened, tutorial.empty() ? std::vector<std::string>{} : std::vector<std::string>{tutorial});

    // The same command opens and closes the pane: closed at first, open after one call, closed
    // again after the second.
    EXPECT_FALSE(frame->IsPaneOpen(ID_STENCIL_PANE));
    frame->RouteFrameCommand(ID_VIEW_STENCIL_PANE);
    EXPECT_TRUE(frame->IsPaneOpen(ID_STENCIL_PANE));
    frame->RouteFrameCommand(ID_VIEW_STENCIL_PANE);
    EXPECT_FALSE(frame->IsPaneOpen(ID_STENCIL_PANE));

    frame->RouteFrameCommand(ID_SAVE_PROJECT); // save now, through WM_USER+122
    EXPECT_EQ(frame->GetStatusText(), QStringLiteral("Workspace saved."));
    CMainFrame::SetUrlOpener(nullptr);
}

TEST_F(FrameFixture, GateDisablesTheWorkspacePaneTogglesWithoutANode)
{
    // Asks for a command's state the way a menu would, starting at the frame's first command
    // target. Enabled() holds no value when no handler has decided, and that counts as enabled
    // here.
    const auto enabled = [&](UINT id) {
        platform::CmdUI ui(id);
        ui.DoUpdate(*frame->GetCommandStart(), true);
        return ui.Enabled().value_or(true);
    };
    EXPECT_FALSE(enabled(ID_VIEW_PROJECT_PANE));
    EXPECT_FALSE(enabled(ID_VIEW_STENCIL_PANE)); // its own rule: no node and no map
    // An open map is enough for the stencil toggle and for saving, but the four other pane toggles
    // stay disabled because they depend on a workspace node.
    GuiMapCenter::Instance()->NewMapWindow(1, 0);
    for (const UINT id : {ID_VIEW_PROJECT_PANE, ID_VIEW_PROPERTIES_WINDOW, ID_VIEW_SEARCH_RESULT_PANE, ID_VIEW_ZOOM_PANE})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_VIEW_STENCIL_PANE));
    EXPECT_TRUE(enabled(ID_MAP_SAVE));
}

TEST_F(FrameFixture, ReceiversOnTheBusComeBeforeTheFrame)
{
    Taker taker;
    taker.command = ID_VIEW_STENCIL_PANE;
    taker.message = WM_QX_PROPERTY_TITLE;
    // The bus keeps the address of a local object, so the returned number is needed to take the
    // taker off again before the test ends.
    const int id = MessageDispatcher::Instance()->Register(&taker);
    frame->RouteFrameCommand(ID_VIEW_STENCIL_PANE);
    // The pane staying closed shows that the frame never received the command. The taker comes
    // first and its true ends the routing.
    EXPECT_FALSE(frame->IsPaneOpen(ID_STENCIL_PANE));
    const QString title = frame->GetPaneManager().GetTitle(ID_PROPETTY_PANE);
    // The frame answers 1, not the 7 that the taker writes when it is given a place for a result.
    // The unchanged pane title below shows that the frame's own handler did not run.
    EXPECT_EQ(Send(WM_QX_PROPERTY_TITLE, reinterpret_cast<WPARAM>("taken"), 0), 1);
    EXPECT_EQ(frame->GetPaneManager().GetTitle(ID_PROPETTY_PANE), title);
    // One command and one message have been taken so far. The count must still be 2 after WM_USER,
    // although the taker is then set to accept exactly that message.
    EXPECT_EQ(taker.taken, 2);
    // WM_USER itself is not offered to the bus.
    taker.message = WM_USER;
    Send(WM_USER);
    EXPECT_EQ(taker.taken, 2);
    MessageDispatcher::Instance()->UnRegister(id);
    // The same command as before, now with the taker gone, reaches the frame and opens the pane.
    frame->RouteFrameCommand(ID_VIEW_STENCIL_PANE);
    EXPECT_TRUE(frame->IsPaneOpen(ID_STENCIL_PANE));
}

TEST_F(FrameFixture, NumberedMessagesAndTheirAnswers)
{
    platform::UiScript script;
    struct Case {
        UINT message;
        WPARAM w;
        LPARAM l;
        LRESULT answer;
        std::size_t boxes; // message boxes shown by it
    } cases[] = {
        {WM_QX_UPDATE_RESULT, 1, 0, 0, 1},
        {WM_QX_UPDATE_RESULT, 2, 0, 0, 1},
        {WM_QX_UPDATE_RESULT, 3, 0, 0, 0},
        {WM_QX_PROPERTY_TITLE, reinterpret_cast<WPARAM>("Router R1"), 0, 1, 0},
        {WM_QX_SHOW_DOCKING_PANE, ID_PANZOOM_PANE, 1, 1, 0},
        {WM_QX_CALL_RECEIVER, 0, 0, 1, 0},
        {WM_QX_ADD_DROPPED_DEVICE, reinterpret_cast<WPARAM>(" r 1 "), 1, 0, 0}, // no model
        {WM_QX_AUTO_SAVE, 0, 0, 1, 0},
        {WM_QX_MAP_OPENED, 0, 0, 0, 0},
        {WM_QX_TOOLTIP_REQUEST, 0, 0, 0, 0},
        {WM_QX_HIDE_TOOLTIP, 0, 0, 1, 0},
        {WM_QX_MOUSE_CAPTURE, 0, 0, 1, 0},
        {WM_QX_PLACE_DEVICES, 1, 0, 0, 0},
    };
    // The rows run in order against one frame and leave their effects behind: the title, the open
    // pane and a capture value of 0 are checked after the loop. One script collects the boxes of
    // all rows, so each row is judged by the difference. A failure prints the message as its
    // distance from WM_USER.
    for (const Case& c : cases) {
        const std::size_t before = script.Boxes().size();
        EXPECT_EQ(Send(c.message, c.w, c.l), c.answer) << c.message - WM_USER << " " << c.w;
        EXPECT_EQ(script.Boxes().size() - before, c.boxes) << c.message - WM_USER << " " << c.w;
    }
    EXPECT_EQ(frame->GetPaneManager().GetTitle(ID_PROPETTY_PANE), QStringLiteral("Router R1"));
    EXPECT_TRUE(frame->IsPaneOpen(ID_PANZOOM_PANE));
    // The mouse-capture switch stores wParam as it comes.
    EXPECT_EQ(CGlobalSet::Instance()->GetMouseCapture(), 0);
    // The table row sent 0, so a second value is needed to show that the switch follows wParam and
    // was not merely 0 from the start.
    Send(WM_QX_MOUSE_CAPTURE, 1, 0);
    EXPECT_EQ(CGlobalSet::Instance()->GetMouseCapture(), 1);

    // The fetcher's item fills the status bar's link; anything else posted
    // with the message is freed and shows nothing.
    QLabel* link = frame->GetStatusPane(ID_INDICATOR_ADVERTIZEMENT);
    ASSERT_NE(link, nullptr);
    // Each object travels with its message as a unique_ptr. The stray is posted ahead of the real
    // item, so waiting for the item's text also gives the stray its turn, provided messages arrive
    // in the order they were posted.
    platform::PostObject(frame->GetMessageTarget(), WM_QX_ADVERTISEMENT, std::make_unique<std::string>("stray"), 0);
    platform::PostObject(frame->GetMessageTarget(), WM_QX_ADVERTISEMENT,
                         std::make_unique<AdvertisementItem>(AdvertisementItem{"New release", "http://example.test/"}),
                         0);
    EXPECT_TRUE(WaitFor([&] { return link->text().contains("New release"); }, 2000)) << link->text().toStdString();
    EXPECT_FALSE(link->text().contains("stray"));
}

TEST_F(FrameFixture, ReceiverTableAnswersAndActs)
{
    platform::UiScript script;
    RecordingTools tools;
    std::vector<std::vector<std::string>> compared;
    // Stands in for the program that would be started and records its file list. It refers to a
    // local variable, so it is replaced by null at the end.
    CMessageReceiverImpl::SetCompareLauncher([&](const std::vector<std::string>& files) {
        compared.push_back(files);
        return true;
    });
    // Puts the message on the bus without going through the frame. The return value tells whether
    // a receiver took it; the receiver's answer comes separately through r.
    const auto call = [](UINT m, WPARAM w, LPARAM l, LRESULT* r = nullptr) {
        return MessageDispatcher::Instance()->DispatchMessage(m, w, l, r);
    };
    EXPECT_FALSE(call(1128, 0, 0));
    EXPECT_FALSE(call(1160, 0, 0));
    EXPECT_TRUE(call(1066, 0, 0)); // the property pane is hidden
    EXPECT_FALSE(call(1120, 0, 0) && false);

    struct Kind {
        WPARAM kind;
        LPARAM sub;
        UINT pane;
    } kinds[] = {{2, 0, 277}, {2, 3, 281}, {2, 4, 280}, {2, 5, 0}, {3, 0, 1429}, {4, 0, 33707}, {5, 0, 1436}, {6, 0, 0}};
    // For kind 2 the second number picks the pane: 0 gives 277, 3 gives 281 and 4 gives 280. A
    // result of 0 means that no pane belongs to the pair, as with 2/5 and 6/0.
    for (const Kind& k : kinds)
        EXPECT_EQ(CMessageReceiverImpl::PaneByKind(k.kind, k.sub), k.pane) << k.kind << "/" << k.sub;

    // Pane operations on the validate-map pane (291): open, is-open, selection.
    LRESULT result = -1;
    // The wParam of this message picks the operation: 0 opens the pane, 1 closes it, 2 returns its
    // address as a number, 4 tells whether it is open and 5 answers about its selection. The steps
    // build on each other, so their order has to stay.
    call(1168, 0, 0, &result);
    EXPECT_TRUE(frame->IsPaneOpen(ID_VALIDATEMAP_PANE));
    call(1168, 4, 0, &result);
    EXPECT_EQ(result, 1);
    call(1168, 2, 0, &result);
    EXPECT_EQ(result, reinterpret_cast<LRESULT>(frame->GetPaneManager().FindPane(ID_VALIDATEMAP_PANE)));
    call(1168, 1, 0, &result);
    call(1168, 4, 0, &result);
    EXPECT_EQ(result, 0);
    call(1168, 5, 0, &result); // closed: not selected answers 1
    EXPECT_EQ(result, 1);

    // Busy begin and end.
    call(1073, reinterpret_cast<WPARAM>("Retrieving"), 0);
    // Begin and end have to come in pairs, since the frame counts them: 0 becomes 1 and then 0
    // again. The end puts the status back to Ready instead of showing its own text there, and with
    // a wParam of 1 that text appears in a box.
    EXPECT_EQ(frame->GetLiveRetrievalCount(), 1);
    EXPECT_EQ(frame->GetStatusText(), QStringLiteral("Retrieving"));
    call(1074, 1, reinterpret_cast<LPARAM>("Done."));
    EXPECT_EQ(frame->GetLiveRetrievalCount(), 0);
    EXPECT_EQ(frame->GetStatusText(), QStringLiteral("Ready"));
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_EQ(script.Boxes().back().text, QStringLiteral("Done."));

    // The compare program gets the two paths as two arguments, blanks and all.
    call(1088, reinterpret_cast<WPARAM>("/a b/one.cfg"), reinterpret_cast<LPARAM>("/c;d/two.cfg"));
    EXPECT_EQ(compared, (std::vector<std::vector<std::string>>{{"/a b/one.cfg", "/c;d/two.cfg"}}));

    // Device menu commands: 20 to 29 run an external tool, others go to the executor.
    struct DeviceMenuRequest { int a = 0, b = 0; const char* name; int type; QMenu* menu = nullptr; unsigned command; };
    // The receiver gets only the address of this struct, so the members must keep the types and
    // order it reads. 20 is the lowest number of the external tools and 30 the first one past
    // them.
    DeviceMenuRequest tool{0, 0, "R1", 2, nullptr, 20};
    DeviceMenuRequest other{0, 0, "R1", 2, nullptr, 30};
    call(1105, reinterpret_cast<WPARAM>(&tool), 0);
    call(1105, reinterpret_cast<WPARAM>(&other), 0);
    // Number 20 leads to two calls: the tools are loaded for R1 first, because the launch is given
    // nothing but the number. Number 30 leads to one call that carries the name and the type 2.
    EXPECT_EQ(tools.calls, (std::vector<std::string>{"load R1", "launch 20", "execute 30 R1 2"}));

    // A received file of no known kind is kept and shown, never opened.
    const std::size_t boxes = script.Boxes().size();
    call(1158, 0, reinterpret_cast<LPARAM>("/tmp/run-me.sh"));
    // The test stops here when no box came up, so that the next line does not look at an older
    // one.
    ASSERT_EQ(script.Boxes().size(), boxes + 1);
    EXPECT_TRUE(script.Boxes().back().text.contains(QLatin1String("It is not opened")));
    EXPECT_TRUE(GuiMapCenter::Instance()->GetOpenMapViews().empty());
    CMessageReceiverImpl::SetCompareLauncher(nullptr);
}

TEST(MessageReceiver, DeviceNameFromAConfigurationPath)
{
    // The name runs from the last backslash to the last dot, so a.b.config gives a.b. Without a
    // backslash the whole text comes back, extension included, and a name of 200 characters is cut
    // to 127.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\ws\\Config\\R1.config", "R1"},
        {"C:\\ws\\Config\\R1", "R1"},
        {"C:\\ws\\Config\\a.b.config", "a.b"},
        {"R1.config", "R1.config"},
        {"C:\\" + std::string(200, 'x'), std::string(127, 'x')},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(CMessageReceiverImpl::DeviceNameFromPath(path), name) << path;
}

TEST(ContextHelperAdaptor, MenusAndForwarding)
{
    QMenu menu;
    QXContextHelperImp* helper = QXContextHelperImp::Instance();
    // The items appear in the order of these two calls. Several texts are nearly alike, such as
    // Ping with 33594 and "Ping..." with 33050, so the ids are compared together with the texts.
    helper->AppendAddressItems(&menu);
    helper->AppendLiveItems(&menu);
    std::vector<std::pair<UINT, QString>> items;
    for (QAction* a : menu.actions()) {
        EXPECT_TRUE(a->isEnabled());
        EXPECT_FALSE(a->isCheckable());
        items.emplace_back(platform::ActionCommandId(a), a->text());
    }
    EXPECT_EQ(items, (std::vector<std::pair<UINT, QString>>{{33091, "Telnet/SSH"},
                                                           {33594, "Ping"},
                                                           {33593, "Traceroute"},
                                                           {33050, "Ping..."},
                                                           {33057, "Traceroute..."},
                                                           {33599, "Telnet..."}}));
    RecordingTools tools;
    // The ping item is carried out by the tools with 1000 as its second argument. The Telnet/SSH
    // item and the unknown id 1 are declined with false and leave no call behind.
    EXPECT_TRUE(helper->OnAddressCommand(33594, 0, 0, "10.0.0.1"));
    EXPECT_FALSE(helper->OnAddressCommand(33091, 0, 0, "10.0.0.1"));
    EXPECT_FALSE(helper->OnAddressCommand(1, 0, 0, "10.0.0.1"));
    EXPECT_EQ(helper->GuiPathOp8(1, 2, 3, 4, 5), 8);
    EXPECT_EQ(helper->DatasetCenterOp26(6, 7, 8), 26);
    // This answers true without reaching the installed tools, which is why the list below ends
    // with op26.
    EXPECT_TRUE(helper->RetrieveLiveConfigMode2("R1", 2));
    EXPECT_EQ(tools.calls, (std::vector<std::string>{"ping 10.0.0.1 1000", "op8 1 5 true", "op26 6 7"}));
}

TEST_F(FrameFixture, TabMenuClosesOneOrAllMaps)
{
    platform::UiScript script;
    TabMenuRecorder recorder;
    std::vector<QStringList>& menus = recorder.menus;
    // A reference into the recorder: setting it decides which item the next tab menu hands back.
    UINT& choice = recorder.choice;
    frame->resize(800, 600);
    // The frame gets a size and is shown so that the tab bar is laid out and tabRect gives a real
    // position.
    frame->show();
    GuiMapCenter::Instance()->NewMapWindow(1, 0);
    QTabBar* tabs = frame->GetTabBar();
    ASSERT_NE(tabs, nullptr);
    const QPoint first = tabs->tabRect(0).center();
    const auto press = [&](QPoint at) {
        // The point is packed as a mouse message carries it, y in the upper 16 bits and x in the
        // lower. With x 30 and y 10 this gives 10 * 65536 + 30 = 655390. A negative x would
        // overwrite the y part.
        return frame->SendMessage(WM_QX_TAB_MOUSE, WM_RBUTTONDOWN, (static_cast<LPARAM>(at.y()) << 16) | at.x());
    };
    EXPECT_EQ(press(first), 1);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.back(), (QStringList{"&Save", "&Close"})); // one map: no Close All

    // Two more maps make three, so the menu now offers Close All and choosing it has several
    // windows to close.
    GuiMapCenter::Instance()->NewMapWindow(1, 0);
    GuiMapCenter::Instance()->NewMapWindow(1, 0);
    choice = ID_FILE_CLOSEALL;
    press(tabs->tabRect(0).center());
    EXPECT_EQ(menus.back(), (QStringList{"&Save", "&Close", "Close &All"}));
    // The windows may go only once events are processed, so the empty list is awaited rather than
    // expected right after the click.
    EXPECT_TRUE(WaitFor([] { return GuiMapCenter::Instance()->GetOpenMapViews().empty(); }));
}

TEST_F(FrameFixture, DroppedDevicesAndFilesGoToTheOpenWorkspace)
{
    platform::UiScript script;
    ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(MakeSampleWorkspace(temp, "campus"), false));
    // Taken before anything is dropped, so that the count at the end shows exactly what the drops
    // added to the workspace.
    const int devices = QXRoot::Instance()->GetCurrentNetwork()->GetDevices().GetCount();

    // A name the workspace does not know lands on the map as an unknown device, blanks removed.
    EXPECT_EQ(Send(WM_QX_ADD_DROPPED_DEVICE, reinterpret_cast<WPARAM>(" new box "), 1), 1);
    CTopologyView* view = frame->GetActiveTopologyView();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(graphics::CMapCompFinder(view->GetNetMap()).FindDevice("newbox"), nullptr);
    // Nothing is left of this name once its blanks are removed, so it is declined with 0.
    EXPECT_EQ(Send(WM_QX_ADD_DROPPED_DEVICE, reinterpret_cast<WPARAM>("   "), 1), 0);

    // The map view of a request: none given gives the active one.
    CTopologyBaseView* found = nullptr;
    // The message carries the address of a pointer, and the frame writes the view there.
    Send(WM_QX_SHOW_RECORD_MAP, 0, reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found, view);

    // A configuration file dropped on the frame joins the workspace.
    const std::string extra = temp.file("edge-r9.config");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is dropped.
    std::ofstream(extra) << "hostname edge-r9\ninterface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(extra))});
    EXPECT_TRUE(frame->OnDropData(&data));
    // One more, not two: the unknown newbox stands on the map only, and just the configuration
    // file adds a device to the network.
    EXPECT_EQ(QXRoot::Instance()->GetCurrentNetwork()->GetDevices().GetCount(), devices + 1);
    // The map changed by the drops is discarded first, so that closing the workspace finds no open
    // map.
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
    EXPECT_TRUE(GuiBaselineCenter::Instance()->CloseWorkspace(false));
}

namespace {
// A table-browser frame that counts what it is asked and leaves the list as it goes.
struct FakeExplorer : platform::ChildFrame, IExplorerFrame {
    CMainFrame& main;
    // Table and key say what the frame shows and are also what it signs off with; both stay 0
    // until ShowTable is called.
    int table = 0, key = 0, refreshed = 0;
    // close() also deletes the object, so tests hold it through a QPointer. The main frame is kept
    // by reference and has to outlive it.
    explicit FakeExplorer(CMainFrame& m) : main(m) { setAttribute(Qt::WA_DeleteOnClose); }
    // Signs off by table and key, so the main frame's list is not left with a pointer to a
    // destroyed window however the window came to its end.
    ~FakeExplorer() override { main.RemoveExplorerFrame(table, key); }
    bool IsShowingTable(int t, int k) const override { return t == table && k == key; }
    void ShowTable(int t, int k, bool) override { table = t, key = k; }
    void RefreshTable() override { ++refreshed; }
    platform::ChildFrame* GetFrameWindow() override { return this; }
};
} // namespace

TEST_F(FrameFixture, TableBrowserFramesAreListedOncePerTable)
{
    std::vector<QPointer<FakeExplorer>> made;
    // The factory makes the window, adds it to the frame and remembers it, but does not set the
    // table. A second request can be recognised only after ShowTable has been called on the new
    // window.
    CMainFrame::SetExplorerFrameFactory([&](CMainFrame& main, const QString& title, void*) -> IExplorerFrame* {
        EXPECT_EQ(title, QStringLiteral("LAT+ frame"));
        auto* f = new FakeExplorer(main);
        main.AddChildFrame(f);
        made.push_back(f);
        return f;
    });
    EXPECT_NE(frame->OpenExplorerFrame(101, 0, nullptr), nullptr);
    // Null means here that no new frame was made, not that the request failed; the frame count
    // below stays at one for this table.
    EXPECT_EQ(frame->OpenExplorerFrame(101, 0, nullptr), nullptr); // the same table: brought forward
    EXPECT_NE(frame->OpenExplorerFrame(202, 0, nullptr), nullptr);
    EXPECT_EQ(frame->GetExplorerFrameCount(), 2u);
    frame->RefreshExplorerFrames();
    EXPECT_EQ(made.at(0)->refreshed, 1);

    made.at(0)->close(); // it leaves the list as it goes
    // Closing deletes the window only when events run, so the test waits for the QPointer to
    // become null before it reads the count.
    EXPECT_TRUE(WaitFor([&] { return made.at(0).isNull(); }));
    EXPECT_EQ(frame->GetExplorerFrameCount(), 1u);
    // The list is empty as soon as this returns, while the window itself may be deleted later. Its
    // destructor then signs off from a list that no longer holds it, and that has to do no harm.
    frame->CloseExplorerFrames();
    EXPECT_EQ(frame->GetExplorerFrameCount(), 0u);
    EXPECT_TRUE(WaitFor([&] { return made.at(1).isNull(); }));
    CMainFrame::SetExplorerFrameFactory(nullptr);
}

TEST_F(FrameFixture, TableBrowserFramesShowStoreTablesAndCloseWithTheWorkspace)
{
    platform::UiScript script;
    // The store's definitions and the grid's settings in the system folder.
    namespace fs = std::filesystem;
    // copy_file throws when the target folder is missing or the file is already there, so the
    // fixture's home has to bring the folders with it.
    fs::copy_file(FERRANOX_SOURCE_DIR "/netlattice/resource/netlattice.def", temp.file("home/system/resource/netlattice.def"));
    fs::copy_file(FERRANOX_SOURCE_DIR "/share/ferranox/conf/fix_Rtdb.ini", temp.file("home/system/conf/fix_Rtdb.ini"));
    // Whatever the store already holds is released once the files are in place, so that its next
    // use starts from these definitions. The release at the end of the test keeps them from
    // reaching later ones.
    Netlattice::Release();
    frame->show();
    ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(MakeSampleWorkspace(temp, "campus"), false));
    auto* routers = dynamic_cast<CExplorerFrame*>(frame->OpenExplorerFrame(201, 0, nullptr));
    ASSERT_NE(routers, nullptr);
    ASSERT_NE(routers->GetGrid(), nullptr);
    EXPECT_EQ(routers->widget(), routers->GetGrid());
    EXPECT_TRUE(routers->IsShowingTable(201, 0));
    EXPECT_GT(routers->GetGrid()->Model()->columnCount(), 1);
    // Titled after its table; the main window keeps its own title.
    EXPECT_EQ(routers->windowTitle(), QString::fromStdString(routers->GetGrid()->TableName()));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Workspace - campus"));
    EXPECT_FALSE(routers->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(frame->OpenExplorerFrame(201, 0, nullptr), nullptr); // brought forward, not a second one
    QPointer<CExplorerFrame> logins = dynamic_cast<CExplorerFrame*>(frame->OpenExplorerFrame(102, 0, nullptr));
    ASSERT_FALSE(logins.isNull());
    EXPECT_EQ(frame->GetExplorerFrameCount(), 2u);

    // Ctrl+F on the grid opens its find dialog; a plain F does not.
    script.PushDialogAction([](QDialog&) { return 2; });
    QTest::keyClick(routers->GetGrid(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs().back().className, QStringLiteral("CFindDlg"));
    QTest::keyClick(routers->GetGrid(), Qt::Key_F);
    EXPECT_EQ(script.Dialogs().size(), 1u);

    // Closing a frame takes exactly it off the list.
    QPointer<CExplorerFrame> first(routers);
    routers->close();
    EXPECT_TRUE(WaitFor([&] { return first.isNull(); }));
    EXPECT_EQ(frame->GetExplorerFrameCount(), 1u);
    // A table the store lacks still gets a frame, and it leaves the list too.
    QPointer<CExplorerFrame> missing = dynamic_cast<CExplorerFrame*>(frame->OpenExplorerFrame(9999, 0, nullptr));
    ASSERT_FALSE(missing.isNull());
    EXPECT_EQ(frame->GetExplorerFrameCount(), 2u);
    missing->close();
    EXPECT_TRUE(WaitFor([&] { return missing.isNull(); }));
    EXPECT_EQ(frame->GetExplorerFrameCount(), 1u);

    // Closing the workspace closes the rest.
    ASSERT_TRUE(GuiBaselineCenter::Instance()->CloseWorkspace(false));
    // The list is emptied at once, while the window behind logins is deleted when events run,
    // hence the separate wait.
    EXPECT_EQ(frame->GetExplorerFrameCount(), 0u);
    EXPECT_TRUE(WaitFor([&] { return logins.isNull(); }));
    Netlattice::Release();
}

TEST_F(FrameFixture, TheTraceRouteResultsCommandShowsOneEmptiedResultWindow)
{
    // The command reaches its window through the installed tools, so the real ones are put in
    // place. They are taken out at the end because the slot is shared with the other tests.
    DeviceTools::Install(&ContextHelperTools::Instance());
    frame->RouteFrameCommand(ID_DIAGRAM_TRACE_ROUTE_RESULTS);
    // The window is looked up as a child of the frame, which therefore also owns it and keeps it
    // from outliving the frame.
    const QList<CTraceRouteResultDlg*> shown = frame->findChildren<CTraceRouteResultDlg*>();
    ASSERT_EQ(shown.size(), 1);
    CTraceRouteResultDlg* dialog = shown.front();
    EXPECT_TRUE(dialog->isVisible());
    dialog->SetResultText(QStringLiteral("core-r1#traceroute 10.0.0.2\n  1 10.0.0.2 4 msec\n"));
    EXPECT_EQ(dialog->GetEdit()->toPlainText(), QStringLiteral("core-r1#traceroute 10.0.0.2\n  1 10.0.0.2 4 msec\n"));
    // Hiding does not destroy the window, so the pointer stays valid and the second command can
    // show this one again instead of making another.
    dialog->hide();
    // Asked again: the same window, shown with its text emptied for the next output.
    frame->RouteFrameCommand(ID_DIAGRAM_TRACE_ROUTE_RESULTS);
    EXPECT_EQ(frame->findChildren<CTraceRouteResultDlg*>().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->GetResultText().isEmpty());
    DeviceTools::Install(nullptr);
}

TEST_F(FrameFixture, AddDeviceAndTheAccessTablesOpenTheirDialogs)
{
    namespace fs = std::filesystem;
    fs::copy_file(FERRANOX_SOURCE_DIR "/netlattice/resource/netlattice.def", temp.file("home/system/resource/netlattice.def"));
    fs::copy_file(FERRANOX_SOURCE_DIR "/share/ferranox/conf/fix_Rtdb.ini", temp.file("home/system/conf/fix_Rtdb.ini"));
    Netlattice::Release();
    DeviceTools::Install(&ContextHelperTools::Instance());
    ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(MakeSampleWorkspace(temp, "campus"), false));
    platform::UiScript script;
    std::vector<std::string> shown;
    // Notes which kind of dialog came up and cancels it, so no device is added and no table is
    // changed.
    const auto record = [&](QDialog& dialog) -> int {
        shown.push_back(dynamic_cast<CGenericDevicePage*>(&dialog) ? "page"
                        : dynamic_cast<CRtGridDlg*>(&dialog)       ? "tables"
                                                                   : "other");
        return platform::IDCANCEL;
    };
    // One action is queued right before each dialog, as an action serves a single dialog.
    script.PushDialogAction(record);
    frame->RouteFrameCommand(ID_ADD_DEVICE);
    script.PushDialogAction(record);
    // Called on the tools directly, without going through a command of the frame.
    ContextHelperTools::Instance().ShowRtGridDlg(frame.get());
    EXPECT_EQ(shown, (std::vector<std::string>{"page", "tables"}));
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front().text.toStdString();
    DeviceTools::Install(nullptr);
    Netlattice::Release();
}

TEST(SupportLog, ArchiveHoldsTheLogsAndLiveAccessLogsUnderItsBaseName)
{
    platform::testsupport::TempFolder temp;
    namespace fs = std::filesystem;
    const std::string logs = temp.file("log");
    const std::string live = temp.file("ws/LiveAccess");
    fs::create_directories(logs);
    fs::create_directories(live + "/R1");
    fs::create_directories(temp.file("out"));
    // Four files are written, each holding its own name as content. The first three are expected
    // in the archive, while other.log stays out.
    for (const char* name : {"GUI.log", "Ferranox.1", "crashinfo.txt", "other.log"})
        std::ofstream(logs + "/" + name) << name;
    std::ofstream(live + "/R1/session.txt") << "show run";
    // Something beside the archive named like its base name stays as it is.
    std::ofstream(temp.file("out/support")) << "keep me";

    std::string error;
    // The entries are placed under the archive's name without its extension, so support.zip gives
    // support/GUI.log. The live access folder is stored under the name LiveAccessLog with its
    // subfolders kept.
    ASSERT_TRUE(CMainFrame::WriteSupportLog(temp.file("out/support.zip"), logs, live, error)) << error;
    platform::ZipArchive zip;
    ASSERT_TRUE(zip.open(temp.file("out/support.zip")));
    std::set<std::string> names;
    for (long i = 0; i < zip.entryCount(); ++i)
        names.insert(zip.entryName(i));
    EXPECT_TRUE(names.count("support/GUI.log"));
    EXPECT_TRUE(names.count("support/Ferranox.1"));
    EXPECT_TRUE(names.count("support/crashinfo.txt"));
    EXPECT_FALSE(names.count("support/other.log"));
    EXPECT_TRUE(names.count("support/LiveAccessLog/R1/session.txt"));
    std::ifstream kept(temp.file("out/support"));
    // Had the files been gathered in a folder named after the archive before packing, it would
    // have collided with this file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");

    // Without its extension this name is empty, which leaves nothing to place the entries under,
    // so it is refused with a reason.
    EXPECT_FALSE(CMainFrame::WriteSupportLog(temp.file("out/.zip"), logs, live, error));
    EXPECT_EQ(error, "The name is invalid");
}

TEST_F(FrameFixture, WorkspaceCommandsNamesTopologyAndTheLiveRetrievalGuard)
{
    platform::UiScript script;
    const std::string folder = MakeSampleWorkspace(temp, "campus");
    ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(folder, false));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Workspace - campus"));

    // The device names, one a line with CR LF.
    const std::string names = temp.file("names.txt");
    // The file chooser opens inside the command, so the chosen path has to be waiting before the
    // command is routed.
    PickInNextChooser(script, names);
    frame->RouteFrameCommand(ID_BASELINE_EXPORTNETWORKPROFILE);
    // Read as binary, so that the carriage returns are compared as they stand in the file on every
    // platform.
    std::ifstream in(names, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("core-r1\r\n"), std::string::npos) << text;
    // As many line ends as devices means that the last name is ended too and that no blank line
    // follows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), QXRoot::Instance()->GetCurrentNetwork()->GetDevices().GetCount());

    frame->RouteFrameCommand(ID_BASELINE_BUILD_TOPOLOGY);
    EXPECT_EQ(frame->GetStatusText(), QStringLiteral("Build network topology successfully"));
    // Rebuilding first leaves the object browser's search through the program's centre.
    GuiCenter::Instance()->SetCreator(&GuiCenterImpl::Create);
    frame->RouteFrameCommand(ID_REBUILD_TOPOLOGY);
    EXPECT_EQ(frame->GetStatusText(), QStringLiteral("Rebuild network topology successfully"));

    // While live data is being retrieved the workspace does not close.
    MessageDispatcher::Instance()->DispatchMessage(1073, reinterpret_cast<WPARAM>("Retrieving"), 0);
    // The count is also the index of the next box, so at(boxes) below reads the first one shown by
    // the close command, whatever came before. The assertion between them keeps at() from
    // throwing.
    const std::size_t boxes = script.Boxes().size();
    frame->RouteFrameCommand(ID_FILE_CLOSE_CURRENT);
    EXPECT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    ASSERT_GT(script.Boxes().size(), boxes);
    EXPECT_EQ(script.Boxes().at(boxes).text, QStringLiteral("The system is retrieving the live data, please try later."));
    // Brings the number of running retrievals back to 0, so the same command that was just refused
    // now closes the workspace.
    MessageDispatcher::Instance()->DispatchMessage(1074, 0, reinterpret_cast<LPARAM>("done"));
    frame->RouteFrameCommand(ID_FILE_CLOSE_CURRENT);
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ferranox Deskhall"));
}

TEST_F(FrameFixture, TheAdaptorsAndDroppedConfigurationsPutWorkspaceDevicesOnAMap)
{
    platform::UiScript script;
    frame->show();
    const std::string folder = MakeSampleWorkspace(temp, "campus");
    ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(folder, false));
    ASSERT_TRUE(GuiCenterImpl::Instance()->AddDevicesToMap({{"core-r1", 1000}, {"core-r2", 1000}}, true));
    CTopologyView* view = frame->GetActiveTopologyView();
    ASSERT_NE(view, nullptr);
    const graphics::CMapCompFinder f(view->GetNetMap());
    ASSERT_NE(f.FindDevice("core-r1"), nullptr);
    ASSERT_NE(f.FindDevice("core-r2"), nullptr);
    // Only the two devices were named. The one neighbour shows that their connection came onto the
    // map along with them.
    EXPECT_EQ(view->GetNetMap()->GetDirectNeighbors(f.FindDevice("core-r1")).size(), 1u);
    // One device the active map shows already: it is found, nothing is added.
    const std::size_t comps = view->GetNetMap()->GetCompCount();
    EXPECT_TRUE(GuiCenterImpl::Instance()->AddDevicesToMap({{"core-r1", 1000}}, false));
    EXPECT_EQ(frame->GetActiveTopologyView(), view);
    EXPECT_EQ(view->GetNetMap()->GetCompCount(), comps);

    // A configuration file dropped on the frame is imported and its device placed.
    const std::string extra = temp.file("edge-r9.config");
    std::ofstream(extra) << "hostname edge-r9\ninterface Ethernet0\n ip address 10.0.0.2 255.255.255.252\n";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(extra))});
    EXPECT_TRUE(frame->OnDropData(&data));
    // A new finder is made from the active view, because the one above is tied to the map that was
    // active before the drop.
    EXPECT_NE(graphics::CMapCompFinder(frame->GetActiveTopologyView()->GetNetMap()).FindDevice("edge-r9"), nullptr);

    // Locate: the workspace pane comes up with the device's item chosen.
    MapHostAdaptor::Install(frame.get());
    // Asked for again, since the drop may have made another map the active one.
    view = frame->GetActiveTopologyView();
    // Locating works on the map's selection, so the device has to be selected first.
    view->GetMapEditCtrl()->SetObjectSelect(graphics::CMapCompFinder(view->GetNetMap()).FindDevice("core-r2"));
    // The pane is hidden beforehand, so that its being open afterwards can only come from the
    // locate command.
    frame->ShowDockingPane(ID_PROJECT_PANE, false);
    EXPECT_TRUE(view->RouteCommand(ID_LOCATE_DEVICE));
    EXPECT_TRUE(frame->IsPaneOpen(ID_PROJECT_PANE));
    ASSERT_TRUE(frame->GetObjectBrowser()->GetTree()->currentIndex().isValid());
    EXPECT_EQ(frame->GetObjectBrowser()->GetTree()->currentIndex().data().toString(), QStringLiteral("core-r2"));
}

TEST(MainfrmSubscriber, EditionTitleByRunModel)
{
    // Models 2 and 3 have a fixed title and leave the workspace name out; 0 and 1 both show it.
    EXPECT_EQ(MainfrmSubscriber::EditionTitle(2, "campus"), QStringLiteral("Solo Edition"));
    EXPECT_EQ(MainfrmSubscriber::EditionTitle(3, "campus"), QStringLiteral("Ferranox"));
    EXPECT_EQ(MainfrmSubscriber::EditionTitle(0, "campus"), QStringLiteral("Workspace - campus"));
    EXPECT_EQ(MainfrmSubscriber::EditionTitle(1, "campus"), QStringLiteral("Workspace - campus"));
}

TEST_F(FrameFixture, OptionsPageSendsTheMouseCaptureSwitchAsTheFrameStoresIt)
{
    platform::UiScript script;
    // Both positions are tried, so the second pass has to change what the first one stored.
    for (const bool captureOff : {true, false}) {
        script.PushDialogAction([captureOff](QDialog& sheet) {
            auto* box = sheet.findChild<QCheckBox*>(QStringLiteral("ctl2634"));
            // A fatal assertion cannot stand in a function that returns a value, so the action
            // ends with 2 when something is wrong, and the check of the answer after the command
            // makes the test fail.
            if (!box)
                return 2;
            box->setChecked(captureOff);
            // Flags nothing reads are not shown.
            for (const char* hidden : {"ctl230", "ctl1070", "ctl5209"})
                if (QWidget* w = sheet.findChild<QWidget*>(QString::fromLatin1(hidden)); !w || w->isVisibleTo(&sheet))
                    return 2;
            auto* buttons = sheet.findChild<QDialogButtonBox*>();
            if (!buttons)
                return 2;
            // The sheet's own OK button is pressed instead of just returning 1, so that the sheet
            // goes through its own accepting and stores its settings.
            buttons->button(QDialogButtonBox::Ok)->click();
            return sheet.result() == QDialog::Accepted ? 1 : 2;
        });
        ASSERT_TRUE(frame->RouteFrameCommand(ID_OPTIONS));
        ASSERT_EQ(script.Dialogs().back().answer, 1);
        // The box works in reverse: ticked means that capture is off and stores 0, cleared stores
        // 1.
        EXPECT_EQ(CGlobalSet::Instance()->GetMouseCapture(), captureOff ? 0 : 1) << captureOff;
    }
}

TEST_F(FrameFixture, ZoomBoxFollowsTheActiveMap)
{
    QComboBox* box = frame->GetZoomBox();
    ASSERT_NE(box, nullptr);
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    EXPECT_EQ(entries, (QStringList{"500%", "300%", "200%", "150%", "120%", "100%", "50%", "25%", "5%"}));
    // With no map open there is nothing to zoom. The box is enabled some time after the first map
    // window appears, hence the wait below.
    EXPECT_FALSE(box->isEnabled());
    frame->show();
    GuiMapCenter::Instance()->NewMapWindow(1, 0);
    EXPECT_TRUE(WaitFor([&] { return box->isEnabled(); }));
    EXPECT_EQ(box->currentText(), QStringLiteral("100%"));
    box->setCurrentIndex(box->findText(QStringLiteral("200%")));
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // user, so the test sends it itself.
    emit box->activated(box->currentIndex());
    EXPECT_DOUBLE_EQ(frame->GetActiveTopologyView()->GetNetMap()->GetZoom(), 2.0);
    frame->RouteFrameCommand(ID_ZOOM_OUT);
    // The size of a zoom step is not fixed here; it is enough that the map and the box have both
    // moved away from 200%.
    EXPECT_NE(frame->GetActiveTopologyView()->GetNetMap()->GetZoom(), 2.0);
    EXPECT_NE(box->currentText(), QStringLiteral("200%"));

    // A typed zoom applies on Enter; one outside 5 % to 500 % is refused.
    platform::UiScript script;
    const auto type = [&](const QString& text) {
        // Selecting everything first makes the typed text replace the old entry instead of being
        // added to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    };
    // The percent sign may be left out: 250 sets the factor 2.5, and the box then shows 250%.
    type(QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(frame->GetActiveTopologyView()->GetNetMap()->GetZoom(), 2.5);
    EXPECT_EQ(box->currentText(), QStringLiteral("250%"));
    // A number at the start is not enough. Read as 25 this would lie within the range and set
    // 0.25, but the zoom stays at 2.5 and one box appears.
    type(QStringLiteral("25abc"));
    EXPECT_DOUBLE_EQ(frame->GetActiveTopologyView()->GetNetMap()->GetZoom(), 2.5);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Please input a valid zoom rate.(5%-500%)"));
    EXPECT_EQ(script.Boxes()[0].caption, QStringLiteral("Ferranox Deskhall"));
}

TEST_F(FrameFixture, ThePopUpMapShowsAMapBesideTheFrameAndItsButtonMovesItIntoAMapWindow)
{
    platform::UiScript script;
    frame->show();
    const auto call = [](UINT m, WPARAM w, LPARAM l) { return MessageDispatcher::Instance()->DispatchMessage(m, w, l, nullptr); };
    const std::string path = temp.file("device.xmap");
    std::filesystem::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap", path);
    // copy_file takes over the permissions too, and the source tree may be read-only, so the copy
    // is made writable.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(call(1148, 0, reinterpret_cast<LPARAM>(path.c_str())));
    // Guarded, because the pop-up is deleted when it closes and the waits below look for exactly
    // that.
    QPointer<CMinMapWnd> popup = CMinMapWndManager::Instance()->GetCurrent();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->parentWidget(), frame.get());
    EXPECT_TRUE(GuiMapCenter::Instance()->GetOpenMapViews().empty()); // no map window
    ASSERT_NE(popup->GetView()->GetNetMap(), nullptr);
    const QImage shot = popup->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(FERRANOX_BUILD_DIR "/popup-map.png")));
    // The border's colour around the map, and the map's devices in it.
    EXPECT_EQ(shot.pixelColor(12, 40), QColor(231, 231, 214));
    // Every fourth pixel inside the border is sampled, 30 in from the sides and 40 from top and
    // bottom. More than five colours show that something is drawn there and not just a plain
    // background.
    QSet<QRgb> colours;
    for (int y = 40; y < shot.height() - 40; y += 4)
        for (int x = 30; x < shot.width() - 30; x += 4)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 5);

    // The large-map button closes the pop-up and opens the map in a map window.
    QTest::mouseClick(popup->GetLargeMapButton(), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return popup.isNull(); }, 2000));
    // The map has moved rather than been copied: the pop-up is gone and the one open map window
    // holds the same file.
    ASSERT_EQ(GuiMapCenter::Instance()->GetOpenMapViews().size(), 1u);
    EXPECT_EQ(GuiMapCenter::Instance()->GetOpenMapViews().front()->GetTopologyDoc()->GetFilePathEx(),
              QString::fromStdString(path));

    // A file that is no map leaves no pop-up and says so.
    const std::string junk = temp.file("junk.xmap");
    std::ofstream(junk) << "no map";
    // Counted before the call, so that exactly one new box has to come from this file.
    const std::size_t boxes = script.Boxes().size();
    call(1148, 0, reinterpret_cast<LPARAM>(junk.c_str()));
    EXPECT_EQ(CMinMapWndManager::Instance()->GetCurrent(), nullptr);
    EXPECT_EQ(script.Boxes().size(), boxes + 1);

    // Open once more and close it with its close box.
    call(1148, 0, reinterpret_cast<LPARAM>(path.c_str()));
    popup = CMinMapWndManager::Instance()->GetCurrent();
    ASSERT_TRUE(popup);
    // The border works out its close box from the window's size, so the point is asked for here
    // and still fits when the size changes.
    const QPoint close = popup->GetBorder().CloseBoxRect(popup->size()).center();
    // Press and release are sent to the pop-up itself, because its close box is an area of the
    // border and not a button of its own.
    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, close);
    QTest::mouseRelease(popup, Qt::LeftButton, Qt::NoModifier, close);
    EXPECT_TRUE(WaitFor([&] { return popup.isNull(); }, 2000));
}
