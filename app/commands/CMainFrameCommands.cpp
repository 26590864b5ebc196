// The main frame's command map: every menu and toolbar command that ends at
// the frame, with its update rule, and the routing gate in front of it.
#include "mapview/CChildFrame.h"
#include "app/CAboutDlg.h"
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/panes/CPropertyBar.h"
#include "app/startpage/CStartupView.h"
#include "platform/ui/HelpService.h"
#include "app/CPageGenericSetting.h"
#include "app/CQXChkUpdNotifierImpl.h"
#include "mapview/CTopologyView.h"
#include "app/receiver/DeviceTools.h"
#include "devicetools/detector/CSkTipIpDlg.h"
#include "facetpack/ResourceIds.h"
#include "facetpack/Resources.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/Node.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/core/DesktopOpen.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "update/QXChkUpdFacade.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QTreeView>

#include <map>

namespace {
// The five pane toggles: command -> docking pane.
const std::map<UINT, UINT>& ViewToggles()
{
    // Built once, on the first call. RegisterViewCommands walks this table and gives each entry a
    // toggle handler and a check-mark rule, so a new pair here gets both. The command is the key:
    // of two entries with the same command, std::map keeps the first and drops the other without a
    // word.
    static const std::map<UINT, UINT> toggles{{ID_VIEW_PROJECT_PANE, ID_PROJECT_PANE},
                                              {ID_VIEW_PROPERTIES_WINDOW, ID_PROPETTY_PANE},
                                              {ID_VIEW_SEARCH_RESULT_PANE, ID_SEARCH_OUTPUT_PANE},
                                              {ID_VIEW_ZOOM_PANE, ID_PANZOOM_PANE},
                                              {ID_VIEW_STENCIL_PANE, ID_STENCIL_PANE}};
    return toggles;
}

// Looser than WorkspaceUpdate: a current node of any type will do. The pane toggles in OnCmdMsg,
// the MPLS cloud command and the stencil rules go by this.
bool HasCurrentNode()
{
    return QXRoot::Instance()->GetCurrentNode() != nullptr;
}

// The update rule "workspace": enabled exactly when the current node is a workspace.
void WorkspaceUpdate(platform::CmdUI& ui)
{
    // The current node may be null, so the pointer is tested before its type is read.
    // CMainFrame::IsWorkspaceOpen makes the same test; change both together, or menus and code
    // will disagree about whether a workspace is open.
    docbase::Node* node = QXRoot::Instance()->GetCurrentNode();
    ui.Enable(node && node->GetNodeType() == CBaseline::kNodeType);
}

// The text in what is UTF-8 and becomes the start of the sentence, so pass a phrase that reads
// well before "is not available", such as "Exporting design filters".
void NotAvailable(QWidget* parent, const char* what)
{
    platform::MessageBox(parent, QStringLiteral("%1 is not available in this version.").arg(QString::fromUtf8(what)),
                         QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void NoWorkspace(QWidget* parent)
{
    platform::MessageBox(parent, QStringLiteral("Please open or create a workspace first."));
}

// Firewalls pass as well, despite the name. Ping and traceroute use this to decide whether the
// selected device is handed to ExecuteDeviceCommand.
bool IsRouterOrSwitch(const ConfDeviceInfo& device)
{
    const int type = DeviceTypeCode::KindOf(device);
    return type == DeviceTypeCode::kRouter || type == DeviceTypeCode::kFirewall ||
           type == DeviceTypeCode::kLayer2Switch;
}

// One slot for the whole program, not one per frame. It starts empty, and OpenUrl then goes to the
// desktop.
CMainFrame::UrlOpener& UrlOpenerSlot()
{
    static CMainFrame::UrlOpener opener;
    return opener;
}
} // namespace

bool CMainFrame::IsWorkspaceOpen() const
{
    docbase::Node* node = QXRoot::Instance()->GetCurrentNode();
    return node && node->GetNodeType() == CBaseline::kNodeType;
}

// Command and update requests pass three stages: the pane rule below, then the receivers of the
// MessageDispatcher, then the base class. The first stage to answer true ends the routing.
bool CMainFrame::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    // With no current node these four toggles are disabled here, before their own update rules can
    // run. The stencil toggle is left out because its rule also allows it for an active map
    // without a node. The code test has to come first: extra is taken as a CmdUI on the strength
    // of it.
    if (code == platform::CN_UPDATE_COMMAND_UI && !HasCurrentNode() &&
        (id == ID_VIEW_PROJECT_PANE || id == ID_VIEW_PROPERTIES_WINDOW || id == ID_VIEW_SEARCH_RESULT_PANE ||
         id == ID_VIEW_ZOOM_PANE)) {
        static_cast<platform::CmdUI*>(extra)->Enable(false);
        return true;
    }
    // Receivers come before the base class, so one that answers true for an id keeps the request
    // from going further. Look there first when a handler registered in this frame does not seem
    // to run.
    if (MessageDispatcher::Instance()->OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    return platform::MainFrameBase::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMainFrame::SetUrlOpener(UrlOpener opener)
{
    // Replaces the opener for all later OpenUrl calls. An empty one brings back opening through
    // the desktop.
    UrlOpenerSlot() = std::move(opener);
}

bool CMainFrame::OpenUrl(const std::string& url)
{
    // An empty address is refused without a message. The help links and the advertisement label
    // pass on whatever text they hold, so this is where an unset one ends.
    if (url.empty())
        return false;
    // A set opener decides alone: its answer is returned as it is, with no fallback to the desktop
    // and no warning box from here.
    if (UrlOpenerSlot())
        return UrlOpenerSlot()(url);
    platform::DesktopOpen desktop;
    if (desktop.openUrl(url))
        return true;
    platform::MessageBox(this, QStringLiteral("'%1' cannot be opened: %2")
                                   .arg(QString::fromStdString(url), QString::fromStdString(desktop.error())),
                         QString(), platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

// Gives the display text of the tree's current row. No browser, no tree or no current row all give
// an empty string. The row need not be a device, so the caller has to look the name up before
// using it as one.
std::string CMainFrame::SelectedDeviceName()
{
    IShellBrowser* browser = GetObjectBrowser();
    QTreeView* tree = browser ? browser->GetTree() : nullptr;
    return tree ? tree->currentIndex().data().toString().toStdString() : std::string();
}

void CMainFrame::ShowDeviceProperty(const char* name)
{
    // The property pane shows what the map views put there; it is brought up
    // for the device's properties.
    if (!name || !*name)
        return;
    // The pane is opened and titled even when there is no property bar; just the filling of the
    // bar depends on it.
    ShowDockingPane(ID_PROPETTY_PANE, true);
    SetPaneTitle(ID_PROPETTY_PANE, QString::fromUtf8(name));
    if (CPropertyBar* bar = GetPropertyBar())
        bar->ShowDeviceProperty(name, false);
}

void CMainFrame::SelectDrawingSymbol(int symbolId)
{
    CTopologyView* view = GetActiveTopologyView();
    // The manager itself may be missing, so it is tested before the lookup. View, symbol and edit
    // control are then checked together before anything is set, so an unknown symbol id leaves the
    // current drawing state untouched.
    const graphics::CSymbol* symbol =
        graphics::CSymbolManager::Instance() ? graphics::CSymbolManager::Instance()->FindSymbol(symbolId) : nullptr;
    if (!view || !symbol || !view->GetMapEditCtrl())
        return;
    view->GetMapEditCtrl()->SetDrawType(0);
    // The shape is narrowed to 16 bits for the control, so shape values have to fit that range.
    view->GetMapEditCtrl()->SetSymbolKind(static_cast<std::int16_t>(symbol->shape));
    view->GetMapEditCtrl()->SetActiveSymbol(symbol->id, symbol->deviceType);
}

void CMainFrame::ToggleDockingPane(UINT paneId)
{
    // The pane itself is asked for its state and no flag is kept here, so there is nothing to
    // update when other code shows or hides the pane.
    ShowDockingPane(paneId, !IsPaneOpen(paneId));
}

// Fills the command map; nothing is carried out yet. The handlers look up the active view,
// document and workspace when they run, so no map or workspace has to be open now. They capture
// this, so the map must not be used after the frame is gone. GuiBaselineCenter and CGlobalSet are
// fetched during registration and must be available by then.
void CMainFrame::RegisterCommands()
{
    GetCommandMap().On(ID_APP_EXIT, [this] { close(); });
    RegisterMapCommands();
    RegisterWorkspaceCommands();
    RegisterToolCommands();
    RegisterViewCommands();
}

void CMainFrame::RegisterMapCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_MAP_NEW, [this] {
        // The return on failure matters: AttachNewMap below must not run when no new map window
        // was made.
        if (!GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0)) {
            platform::MessageBox(this, QStringLiteral("The system failed to create a new Kel-map."));
            return;
        }
        GuiBaselineCenter::Instance()->AttachNewMap("", 0);
    });
    map.On(ID_OPEN_OTHER_MAP, [this] { GuiMapCenter::Instance()->OpenOtherMap(this); });
    map.On(ID_FILE_DELETEKEL, [this] { GuiMapCenter::Instance()->DeleteMap(this); });
    map.On(ID_MAP_TRANSFORM_VERSION, [this] { GuiMapCenter::Instance()->TransformMapVersion(this); });

    // The active map's own commands; a map window that handles them itself
    // takes them before they reach the frame.
    const auto activeDoc = [this] { return GetActiveDocument(); };
    // activeDoc is captured by value. It is a local of this method, and a reference to it would
    // dangle once registration returns. The copy holds just the frame pointer, and the document is
    // looked up at each use.
    map.On(ID_MAP_SAVE, [activeDoc] {
        if (platform::Document* doc = activeDoc())
            doc->DoFileSave();
    });
    map.On(ID_MAP_SAVEAS, [activeDoc] {
        if (platform::Document* doc = activeDoc())
            doc->DoSave(QString());
    });
    map.On(ID_FILE_CLOSE, [this] {
        if (platform::ChildFrame* frame = MDIGetActive())
            frame->close();
    });
    map.On(ID_FILE_CLOSEALL, [this] { CloseAllChildFrames(); });
    // One rule for saving and closing. Close-all follows it too, so it is enabled by an active
    // document and not by a count of open windows.
    const auto needsDoc = [activeDoc](platform::CmdUI& ui) { ui.Enable(activeDoc() != nullptr); };
    map.OnUpdate(ID_MAP_SAVE, needsDoc);
    map.OnUpdate(ID_MAP_SAVEAS, needsDoc);
    map.OnUpdate(ID_FILE_CLOSE, needsDoc);
    map.OnUpdate(ID_FILE_CLOSEALL, needsDoc);
    // Each handler keeps its own copy of the command id, which is how OnZoom tells zooming in from
    // zooming out.
    for (const UINT zoom : {ID_ZOOM_IN, ID_ZOOM_OUT}) {
        map.On(zoom, [this, zoom] {
            if (CTopologyView* view = GetActiveTopologyView())
                view->OnZoom(zoom);
            // Runs with or without a view, so the zoom box is brought in line in both cases.
            SyncZoomBox();
        });
        map.OnUpdate(zoom, [this](platform::CmdUI& ui) { ui.Enable(GetActiveTopologyView() != nullptr); });
    }
    // Print is the table frames' own (they take it before it gets here); a map
    // prints through its print preview.
    map.OnUpdate(ID_FILE_PRINT, [](platform::CmdUI& ui) { ui.Enable(false); });
    map.On(ID_FILE_PRINT_PREVIEW, [this] {
        if (CTopologyView* view = GetActiveTopologyView())
            view->OnFilePrintPreview();
    });
    map.OnUpdate(ID_FILE_PRINT_PREVIEW, [this](platform::CmdUI& ui) { ui.Enable(GetActiveTopologyView() != nullptr); });
}

void CMainFrame::RegisterWorkspaceCommands()
{
    platform::CommandMap& map = GetCommandMap();
    // The handlers below copy this pointer, so the centre has to live as long as they can be
    // called.
    GuiBaselineCenter* const centre = GuiBaselineCenter::Instance();
    map.On(ID_NEW_BASELINE, [this, centre] { centre->NewWorkspace(true, this); });
    // One command with two outcomes: with a workspace open it leads to managing workspaces,
    // without one it goes straight to creating one.
    map.On(ID_BASELINE_MAN, [this, centre] {
        if (QXRoot::Instance()->GetCurrentBaseline())
            centre->ManageWorkspaces(true, this);
        else
            centre->NewWorkspace(true, this);
    });
    map.On(ID_DELETE_BASELINE, [this, centre] { centre->DeleteWorkspace(this); });
    // The refresh hangs on the answer: when ResetWorkspace returns false, the frame's displays are
    // left as they are.
    map.On(ID_RESET_WORKSPACE, [this, centre] {
        if (centre->ResetWorkspace(this))
            RefreshAfterStoreChange();
    });
    map.OnUpdate(ID_RESET_WORKSPACE, WorkspaceUpdate);
    map.On(ID_FILE_CLOSE_CURRENT, [this] {
        if (!QXRoot::Instance()->GetCurrentBaseline())
            return;
        // A false answer is reported just when QXRoot holds an error text; with an empty text the
        // close ends silently and no blank box appears.
        if (!QXRootImpl::Instance()->CloseCurrentBaseline(true) && !QXRoot::Instance()->GetLastError().empty())
            platform::MessageBox(this, QString::fromStdString(QXRoot::Instance()->GetLastError()), QString(),
                                 platform::MB_OK | platform::MB_ICONWARNING);
    });
    map.OnUpdate(ID_FILE_CLOSE_CURRENT, WorkspaceUpdate);
    // Goes through the window message instead of calling the save directly. Unless a dispatcher
    // receiver takes it, WindowProc turns wParam 1 into OnSaveNow(true), which asks SaveMaps to
    // include untitled maps.
    map.On(ID_SAVE_PROJECT, [this] { SendMessage(WM_QX_AUTO_SAVE, 1, 0); });
    // Either kind of change enables the command, because OnSaveNow writes the workspace and the
    // maps. Testing one alone would grey out Save while the other still has changes.
    map.OnUpdate(ID_SAVE_PROJECT, [](platform::CmdUI& ui) {
        ui.Enable(QXRoot::Instance()->IsModified() || GuiMapCenter::Instance()->IsAnyMapModified());
    });

    // Projects are not kept by this workspace store.
    for (const UINT id : {ID_NEW_PROJECT, ID_OPEN_PROJECT, ID_CLOSE_PROJECT, ID_DELETE_PROJECT, ID_PROJECT_PROPERTY})
        map.On(id, [this] { NotAvailable(this, "Projects"); });
    map.OnUpdate(ID_NEW_PROJECT, WorkspaceUpdate);
    // An empty rule touches neither the enabled state nor the check mark; the item stays as it was
    // handed in.
    map.OnUpdate(ID_CLOSE_PROJECT, [](platform::CmdUI&) {});
    map.OnUpdate(ID_PROJECT_PROPERTY, [](platform::CmdUI& ui) { ui.Enable(false); });

    map.On(ID_DELETE_WORDSPACE_DEVICES, [this, centre] {
        if (centre->DeleteWorkspaceDevices(this))
            RefreshAfterStoreChange();
    });
    map.On(ID_WORKSPACE_BACKUP, [this, centre] { centre->BackupWorkspace(GuiBaselineCenter::BackupRequest{}, this); });
    map.On(ID_WORKSPACE_RESTORE,
           [this, centre] { centre->RestoreWorkspace(GuiBaselineCenter::BackupRequest{}, 1, this); });
    // After an import that answers true, the open table frames reload their tables; a false answer
    // leaves them as they are.
    map.On(ID_IMPORT_NETWORK, [this, centre] {
        if (centre->ImportNetwork(this))
            RefreshExplorerFrames();
    });
    map.On(ID_EXPORT_NETWORK, [this, centre] { centre->ExportNetwork(this); });
    map.On(ID_BASELINE_EXPORTNETWORKPROFILE, [this] { OnExportDeviceNames(); });
    map.On(ID_BASELINE_BUILD_TOPOLOGY, [this] { OnBuildTopology(); });
    map.On(ID_REBUILD_TOPOLOGY, [this] { OnRebuildTopology(); });
    map.On(ID_REBUILD_CLUSTER, [this] {
        if (!QXRoot::Instance()->GetCurrentBaseline()) {
            NoWorkspace(this);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
    });
    map.On(ID_IMPORTCONFIG_FROMFOLDER, [this] { OnMapPickedDevices(); });
    map.On(ID_PROJECT_BASELINEMAINTENANCE, [this] { OnMapPickedDevices(); });
    // The workspace is tested here again although the update rule greys the command out: that rule
    // sets how the item looks and does not guard the handler itself.
    map.On(ID_ADD_DEVICE, [this] {
        if (!QXRoot::Instance()->GetCurrentBaseline()) {
            platform::MessageBox(this, QString::fromStdString(facetpack::Resources::Instance().LoadString(IDS_NO_BASELINE)),
                                 QStringLiteral("Error"));
            return;
        }
        DeviceTools::Instance().ShowGenericDevicePage(this);
    });
    map.On(ID_NETWORK_ENDHOSTSERVERSETTING, [this] { OnEndSystemSettings(); });
    map.On(ID_NETWORK_BATCHIMPORTSERVERS, [this] { OnImportServers(); });
    map.On(ID_NETWORK_BATCHEXPORTSERVERS, [this] { OnExportServers(); });
    // These three have no action of their own.
    for (const UINT id : {ID_NETWORK_DEVICELIST, ID_NETWORK_SUBNETLIST, ID_ANALYSIS_SUBNETGROUPMANAGER})
        map.On(id, [] {});
    map.On(ID_ANALYSIS_DEVICEGROUPMANAGER, [] { GuiDeviceCenter::Instance()->ManageDeviceGroups(true); });
    map.On(ID_IMPORT_DEVGROUPS, [this] { GuiDeviceCenter::Instance()->ImportDeviceGroups(this); });
    map.On(ID_EXPORT_DEVGROUPS, [this] { GuiDeviceCenter::Instance()->ExportDeviceGroups(this); });
    map.On(ID_WORKSPACE_ADDMPLSCLOUD, [this] {
        // Without a workspace the centre has told the user.
        const int answer = GuiDeviceCenter::Instance()->AddMplsCloud("");
        // Only the answer 1 refills the object browser; after other answers the tree is left
        // alone.
        if (answer == 1) {
            if (IShellBrowser* browser = GetObjectBrowser())
                browser->Refill();
        }
    });
    // Goes by any current node, unlike the workspace rule most commands here use, so the handler
    // can run while no workspace is current.
    map.OnUpdate(ID_WORKSPACE_ADDMPLSCLOUD, [](platform::CmdUI& ui) { ui.Enable(HasCurrentNode()); });
    // Passes no groups and a view that may be null, so MapDeviceGroups has to cope with both.
    // WM_QX_MAP_DEVICE_GROUPS reaches the same method with groups and a view chosen by the sender.
    map.On(ID_DIAGRAM_DEVICE_LIST, [this] { MapDeviceGroups(nullptr, GetActiveTopologyView()); });
    map.On(ID_DIAGRAM_TRACE_ROUTE_RESULTS, [] { DeviceTools::Instance().ShowTraceRouteResultDlg(); });
    map.On(ID_MENU_UNKNOWN_DEV, [] { DeviceTools::Instance().LiveAccessOp56(); });

    // Ping and traceroute of the object browser's selected device.
    for (const UINT id : {ID_PING_DEVICE, ID_TRACEROUTE_DEVICE}) {
        // A selected router, switch or firewall that the network facts know is passed on by name
        // and type code, and the handler returns. In all other cases, such as nothing selected, a
        // row that is no device or a device of another kind, control falls through to the general
        // ping or traceroute below, which gets no target.
        map.On(id, [this, id] {
            const std::string name = SelectedDeviceName();
            GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
            if (gni && !name.empty()) {
                // The kind is read after the pointer test in the same condition, so a name that is
                // not found skips the block without being dereferenced.
                if (ConfDeviceInfo* device = gni->getDevice(name, true); device && IsRouterOrSwitch(*device)) {
                    DeviceTools::Instance().ExecuteDeviceCommand(id, name.c_str(), DeviceTypeCode::CodeOf(*device), nullptr);
                    return;
                }
            }
            if (id == ID_PING_DEVICE)
                DeviceTools::Instance().PingDevice("", 1000);
            else
                DeviceTools::Instance().TracerouteDevice("", 1000);
        });
    }
    map.On(ID_SEARCH_ALL_BUTTON, [this] {
        bool ok = false;
        QInputDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Search"));
        dialog.setLabelText(QStringLiteral("Find in the workspace:"));
        // Leaving the dialog any other way than OK returns before its text is read.
        if (platform::DoModal(dialog) != platform::IDOK)
            return;
        // Trimming decides whether there is a search at all: " core1 " searches for "core1", while
        // a text of blanks alone does nothing.
        ok = !dialog.textValue().trimmed().isEmpty();
        if (ok)
            GuiSearchCenter::Instance()->Search(dialog.textValue().trimmed().toStdString());
    });

    // Commands that share the workspace rule. Add an id here when its handler needs an open
    // workspace; the rule greys it out while the current node is missing or of another type.
    for (const UINT id : {ID_NETWORK_ENDHOSTSERVERSETTING, ID_NETWORK_BATCHIMPORTSERVERS, ID_NETWORK_BATCHEXPORTSERVERS,
                          ID_NETWORK_DEVICELIST, ID_NETWORK_SUBNETLIST, ID_ANALYSIS_SUBNETGROUPMANAGER,
                          ID_ANALYSIS_DEVICEGROUPMANAGER, ID_IMPORT_DEVGROUPS, ID_EXPORT_DEVGROUPS,
                          ID_DIAGRAM_DEVICE_LIST, ID_DIAGRAM_TRACE_ROUTE_RESULTS, ID_SEARCH_ALL_BUTTON,
                          ID_ADD_DEVICE, ID_MENU_UNKNOWN_DEV, ID_PING_DEVICE, ID_TRACEROUTE_DEVICE,
                          ID_DELETE_WORDSPACE_DEVICES, ID_WORKSPACE_BACKUP, ID_WORKSPACE_RESTORE, ID_IMPORT_NETWORK,
                          ID_EXPORT_NETWORK, ID_BASELINE_EXPORTNETWORKPROFILE, ID_BASELINE_BUILD_TOPOLOGY,
                          ID_REBUILD_TOPOLOGY, ID_REBUILD_CLUSTER, ID_PROJECT_BASELINEMAINTENANCE,
                          ID_DELETE_WORDSPACE_DEVICES, ID_SHOW_REPORT, ID_ADD_BASELINE_DOC,
                          ID_BASELINE_EXTERNALROUTEMANAGER, ID_ADD_PROJ_DOC, ID_ASSET_REPORT})
        map.OnUpdate(id, WorkspaceUpdate);
}

void CMainFrame::RegisterToolCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_IP_DETECTOR, [this] {
        // The tip window is one shared instance, so a second use moves and refills the same window
        // and does not open another.
        CSkTipIpDlg& tip = CSkTipIpDlg::Instance();
        tip.CreateTip();
        // The frame's centre in screen coordinates, moved 100 left and 40 up. For a frame 1200 by
        // 800 whose origin is at screen (0, 0), rect().center() is (599, 399) and the tip is asked
        // for near (499, 359).
        QPoint point = mapToGlobal(rect().center()) - QPoint(100, 40);
        tip.ShowTipNear(QString(), QStringLiteral("0.0.0.0/32"), point);
        // Set after ShowTipNear, so this value stands whatever the showing did to the flag.
        tip.m_autoHide = 0;
    });
    map.On(ID_TEST_DESIGNNOTE, [] { GuiDesignCenter::Instance()->OpenDesignNote(""); });
    map.On(ID_DESIGNFILTER_BATCHEXPORTDESIGNFILTERS, [this] { NotAvailable(this, "Exporting design filters"); });
    map.On(ID_DESIGNFILTER_BATCHIMPORTDESIGNFILTERS, [this] { NotAvailable(this, "Importing design filters"); });
    map.On(ID_OPTIONS, [this] { ShowOptionsSheet(this); });
    map.On(ID_TOOLS_EXTERNALTOOLS, [this] { DeviceTools::Instance().ShowExternalToolsDlg(this); });
    // The checker gets the notifier as a raw pointer while the frame keeps ownership, so the
    // notifier must not be replaced or destroyed during a running check. WM_QX_UPDATE_RESULT is
    // where the frame takes in a result.
    map.On(ID_TOOLS_CHECKUPDATE, [this] {
        if (m_updateChecker)
            m_updateChecker->CheckByThread(m_updateNotifier.get(), true);
    });
    map.OnUpdate(ID_TOOLS_CHECKUPDATE, [this](platform::CmdUI& ui) {
        // Recomputed at every update, so that the menu item and the toolbar
        // button both follow a running check.
        const bool idle = !m_updateChecker || !m_updateChecker->IsChecking();
        // 1 stands for idle and 2 for a check in progress. A frame without a checker counts as
        // idle. While a check runs the command is disabled, which keeps the user from starting a
        // second one from the menu.
        m_checkUpdateState = idle ? 1 : 2;
        ui.SetText(idle ? QStringLiteral("Check Update") : QStringLiteral("Checking patch"));
        ui.Enable(idle);
    });
    map.On(ID_TOOLS_CREATETECHSUPPORTLOG, [this] { OnCreateTechSupportLog(); });
    // A zero answer means that nobody took the message, and the user is told so. WindowProc
    // answers 1 when a receiver of the MessageDispatcher handles it.
    map.On(ID_RECEIVEKELMAP, [this] {
        if (SendMessage(2691, 0, 0) == 0)
            NotAvailable(this, "The received Kel-maps window");
    });

    CGlobalSet* const global = CGlobalSet::Instance();
    // Pairs each link command with the CGlobalSet method that supplies its address. A new link
    // needs one more row and no handler of its own.
    const std::pair<UINT, std::string (CGlobalSet::*)()> links[] = {
        {ID_HELP_TUTORIAL, &CGlobalSet::GetTutorial},       {ID_HELP_ONLINE_MANUAL, &CGlobalSet::GetManual},
        {ID_FERRANOX_ONLINE, &CGlobalSet::GetOnlineUrl},    {ID_FERRANOX_FORUM, &CGlobalSet::GetFerranoxForum},
        {ID_GET_SKETCHEDITION, &CGlobalSet::GetSketchEditionUrl}, {ID_HELP_FEEDBACK, &CGlobalSet::GetFeedback},
        {ID_CONTACT_US, &CGlobalSet::GetEmailInfo}};
    // The getter is called when the command runs, not now, so the handler uses the address that
    // CGlobalSet gives at that moment. It is copied into the lambda by an explicit capture,
    // because structured bindings cannot be captured by name before C++20 and the table is gone
    // when this method returns.
    for (const auto& [id, getter] : links)
        map.On(id, [this, global, getter = getter] { OpenUrl((global->*getter)()); });
    map.On(ID_HELP_DEMO, [] {});
    map.On(ID_APP_ABOUT, [this] {
        CAboutDlg about(CGlobalSet::Instance()->GetRunModel(), this);
        platform::DoModal(about);
    });
    map.On(ID_HELP_FINDER, [this] { OnHelpFinder(); });
    map.On(ID_DEFAULT_HELP, [this] { OnHelpFinder(); });
    map.On(ID_HELP, [this] { OnHelp(); });
    map.On(ID_CONTEXT_HELP, [this] { OnHelp(); });
    // The address travels in the label's "url" property. A label without that property gives an
    // empty string, which OpenUrl refuses quietly.
    map.On(IDC_STATIC_CANCEL2, [this] {
        if (m_adLink)
            OpenUrl(m_adLink->property("url").toString().toStdString());
    });
}

void CMainFrame::RegisterViewCommands()
{
    platform::CommandMap& map = GetCommandMap();
    for (const auto& [command, pane] : ViewToggles()) {
        // The pane id is copied into each handler, since the loop's binding ends with the
        // iteration. Handlers given to OnEx answer a bool, and these report the command as
        // handled.
        map.OnEx(command, [this, pane = pane](UINT) {
            ToggleDockingPane(pane);
            return true;
        });
        map.OnUpdate(command, [this, pane = pane](platform::CmdUI& ui) { ui.SetCheck(IsPaneOpen(pane) ? 1 : 0); });
    }
    // The loop above already registered a rule for this command that sets just the check mark.
    // This one also sets the enabled state, so the stencils can be reached with a map open and no
    // current node. Keep it after the loop.
    map.OnUpdate(ID_VIEW_STENCIL_PANE, [this](platform::CmdUI& ui) {
        ui.Enable(HasCurrentNode() || GetActiveTopologyView() != nullptr);
        ui.SetCheck(IsPaneOpen(ID_STENCIL_PANE) ? 1 : 0);
    });
    map.OnEx(ID_VIEW_NETWORK_BROWSER, [](UINT) { return false; });
    for (const UINT id : {ID_DESIGN_READER, ID_VIEW_DESIGNREADERCONTROLPANEL}) {
        map.On(id, [this] {
            // Read once, before the pane changes. Asking again after ShowDockingPane could return
            // the new state, and the design reader would then be told the opposite of what the
            // pane does.
            const bool open = IsPaneOpen(ID_DESIGNNOTE_PANE);
            ShowDockingPane(ID_DESIGNNOTE_PANE, !open);
            GuiDesignCenter::Instance()->ShowDesignReader(!open);
        });
        // The shared rule sets the enabled state and the line after it adds the check mark, so the
        // item can be checked and greyed at once.
        map.OnUpdate(id, [this](platform::CmdUI& ui) {
            WorkspaceUpdate(ui);
            ui.SetCheck(IsPaneOpen(ID_DESIGNNOTE_PANE) ? 1 : 0);
        });
    }
    map.On(ID_DIAGRAM_STENCIL, [this] { ToggleDockingPane(ID_STENCIL_PANE); });
    map.OnUpdate(ID_DIAGRAM_STENCIL,
                 [this](platform::CmdUI& ui) { ui.SetCheck(IsPaneOpen(ID_STENCIL_PANE) ? 1 : 0); });
    // Shows the project pane and never hides it: a second use leaves the pane open, unlike the
    // toggles.
    map.On(ID_VIET_MAPTRACE_BAR, [this] { ShowDockingPane(ID_PROJECT_PANE, true); });
    map.OnUpdate(ID_VIET_MAPTRACE_BAR, [this](platform::CmdUI& ui) {
        ui.Enable(HasCurrentNode() || GetActiveTopologyView() != nullptr);
    });
    map.OnUpdate(ID_VIEW_KELMAP_BAR, [](platform::CmdUI&) {});
    map.On(ID_SHOW_HOME, [this] {
        // Run model 2 alone has the start page; in others the command does nothing. The current
        // page is passed in and the returned one kept, because WindowProc relays WM_QX_MAP_OPENED
        // to m_startPage.
        if (m_options.runModel == 2)
            m_startPage = startpage::ShowStartPage(GetMdiArea(), m_startPage, [](UINT context) {
                // Application and help service are looked up when help is asked for, and the
                // request is dropped if either is missing.
                if (CGuiApp* app = CGuiApp::Instance(); app && app->GetHelpService())
                    app->GetHelpService()->HtmlHelp(context);
            });
    });
}
