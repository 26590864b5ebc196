/*
 * Turns numbered messages with untyped parameters into calls on the device tools, the main frame's
 * docking panes, the map views and an external compare program. HandleMessage is one switch: the
 * message number alone decides what type lies behind wParam, lParam and even result, so a case and
 * its senders must agree on the casts. Its return value says whether the message counts as
 * handled, while an answer for the sender travels through the result pointer. Longer requests go
 * to private helpers, and several pane messages share one set of operation codes in PaneOperation.
 * Apart from the frame pointer, the only state is the process-wide compare launcher.
 */
#include "app/receiver/CMessageReceiverImpl.h"

#include "app/CMainFrame.h"
#include "mapview/CTopologyView.h"
#include "mapview/popup/CMinMapWndManager.h"
#include "app/receiver/DeviceTools.h"
#include "app/receiver/ReceiverRequests.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXObjectTypeHelper.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/MessageBox.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QProcess>

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cctype>

namespace {
// Holds the replacement launcher in a local static made on first use. It starts empty, which
// RunCompare takes as the order to start the real program, and the returned reference lets
// SetCompareLauncher assign to it.
CMessageReceiverImpl::CompareLauncher& Launcher()
{
    static CMessageReceiverImpl::CompareLauncher launcher;
    return launcher;
}

// The external compare program, started with the files as its arguments.
bool RunCompare(const std::vector<std::string>& files)
{
    // A set launcher takes the place of the process start altogether, and its result is passed on
    // without a log entry.
    if (Launcher())
        return Launcher()(files);
    // QProcess hands over each list entry as one argument, so a path with spaces needs no quotes.
    QStringList arguments;
    for (const std::string& f : files)
        arguments << QString::fromStdString(f);
    // The started program outlives this call; true means only that it started and says nothing
    // about the files being equal.
    const bool started = QProcess::startDetached(QStringLiteral("FerranoxDiff"), arguments);
    if (!started)
        log4cpp::Category::getInstance("gui").warn("the compare program FerranoxDiff cannot be started");
    return started;
}

// A zero parameter becomes a null pointer, so a case that builds a std::string from it has to test
// it first. Texts that arrive in lParam are cast in place instead.
const char* Text(WPARAM w)
{
    return reinterpret_cast<const char*>(w);
}

// Lets a sender that wants no answer pass a null result.
void Write(LRESULT* result, LRESULT value)
{
    if (result)
        *result = value;
}

// Gives an empty string when no baseline is open or the name is empty. Otherwise it joins folder,
// cleaned name and ".config"; no separator is added here, so the folder text has to end with one.
std::string LiveConfigPath(const std::string& name)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline || name.empty())
        return std::string();
    return baseline->GetFileSystem().GetLiveConfigFolder("") + QXFileSystem::SafeName(name) + ".config";
}
} // namespace

// The launcher is shared by the whole process, not by one receiver; setting an empty function
// brings the external program back.
void CMessageReceiverImpl::SetCompareLauncher(CompareLauncher launcher)
{
    Launcher() = std::move(launcher);
}

// Only kind 2 looks at subKind: (2, 1) gives ID_KELROUTING_NEI_CMP_RESULT, while (2, 5) and (2,
// -1) give 0. Kinds 3 to 5 have one pane each, whatever subKind says.
UINT CMessageReceiverImpl::PaneByKind(WPARAM kind, LPARAM subKind)
{
    switch (kind) {
    case 2: {
        // The position in this table is the sub-kind number senders use, so the order must stay
        // and the bound 5 below must grow with the table.
        static const UINT panes[] = {ID_KELROUTING_COMPARE_RESULT, ID_KELROUTING_NEI_CMP_RESULT,
                                     ID_KELROUTING_VERIFY_CONN, ID_KELROUTING_VERIFY_KELPATH,
                                     ID_KELROUTING_COMPARE_CONFIG};
        return subKind >= 0 && subKind < 5 ? panes[subKind] : 0;
    }
    case 3:
        return ID_ANALYSIS_RESULT_PANEL;
    case 4:
        return ID_PANEL_DESIGNFLOW;
    case 5:
        return ID_DESIGN_IMPACT_PANEL;
    default:
        return 0;
    }
}

// Cuts at the last dot, and only after a backslash was found: "C:\cfg\r1.lab.config" gives
// "r1.lab", while a text without a backslash is taken whole, dots included. The result is cut to
// 127 bytes.
std::string CMessageReceiverImpl::DeviceNameFromPath(const std::string& path)
{
    std::string name = path;
    const std::size_t slash = path.find_last_of('\\');
    if (slash != std::string::npos) {
        name = path.substr(slash + 1);
        const std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos)
            name = name.substr(0, dot);
    }
    return name.substr(0, 127);
}

// A view that has no map yet counts as no view, so messages 1096 and 1153 answer 0 for it.
CTopologyView* CMessageReceiverImpl::ActiveMapView() const
{
    CTopologyView* view = m_frame ? m_frame->GetActiveTopologyView() : nullptr;
    return view && view->GetNetMap() ? view : nullptr;
}

// A missing frame or pane window counts as hidden.
bool CMessageReceiverImpl::PropertyPaneVisible() const
{
    QWidget* window = m_frame ? m_frame->GetPaneManager().GetWindow(static_cast<int>(ID_PROPETTY_PANE)) : nullptr;
    return window && window->isVisible();
}

// The meaning of the return value depends on the code: a dock pointer for 2, a yes or no for 4 and
// 5, and a plain 0 for the rest, for an unknown code and for a missing frame.
LRESULT CMessageReceiverImpl::PaneOperation(UINT paneId, WPARAM code) const
{
    if (!m_frame)
        return 0;
    CQXDockingPaneManager& panes = m_frame->GetPaneManager();
    QDockWidget* dock = panes.FindPane(static_cast<int>(paneId));
    switch (code) {
    case 0:
        m_frame->ShowDockingPane(paneId, true);
        return 0;
    case 1:
        m_frame->ShowDockingPane(paneId, false);
        return 0;
    case 2:
        // The sender has to cast this back to a QDockWidget pointer; 0 means there is no such
        // pane.
        return reinterpret_cast<LRESULT>(dock);
    case 3:
        if (dock)
            panes.SelectPane(static_cast<int>(paneId));
        return 0;
    case 4:
        return panes.IsClosed(static_cast<int>(paneId)) ? 0 : 1;
    case 5: {
        // Answers 1 while the pane is not the selected one, as its senders expect.
        const bool selected = dock && dock->isVisible() && !dock->visibleRegion().isEmpty();
        return selected ? 0 : 1;
    }
    default:
        return 0;
    }
}

// Most cases leave result untouched, and none clears it first, so a sender must not read an answer
// from it unless the message defines one.
int CMessageReceiverImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    DeviceTools& tools = DeviceTools::Instance();
    switch (message) {
    case 1063:
    case 1064:
    case 1065:
    case 1068:
    case 1069:
    case 1070:
    case 1071:
        // The property pane shows only what the map views put there; these
        // requests change nothing while its window is hidden.
        return 1;
    // With the pane hidden there is nothing to refresh and the message is done; with the pane
    // visible the answer is 0, the same as for an unknown number.
    case 1066:
    case 1067:
        return PropertyPaneVisible() ? 0 : 1;
    case 1073:
        if (!m_frame)
            return 1;
        // A value of 0 or less counts one more live retrieval; a positive one only sets the text
        // and sends the progress message twice. Message 1074 reads lParam the other way round:
        // nonzero counts one down and 0 leaves the count alone. Senders must pair the two
        // accordingly or the count drifts.
        if (lParam <= 0)
            m_frame->ChangeLiveRetrievalCount(1);
        m_frame->SetStatusText(Text(wParam));
        m_frame->SendMessage(WM_QX_STATUS_PROGRESS, static_cast<WPARAM>(-1), 100);
        if (lParam > 0)
            m_frame->SendMessage(WM_QX_STATUS_PROGRESS, static_cast<WPARAM>(-1), 100);
        return 1;
    case 1074:
        if (!m_frame)
            return 1;
        if (lParam != 0)
            m_frame->ChangeLiveRetrievalCount(-1);
        m_frame->SetStatusText("Ready");
        m_frame->SendMessage(WM_QX_STATUS_PROGRESS, 100, 100);
        if (lParam == 0)
            m_frame->SendMessage(WM_QX_STATUS_PROGRESS, 100, 100);
        // Here lParam is both the count flag and the text to show, so with a nonzero wParam it
        // must point to a valid UTF-8 string and not be a bare 1.
        if (wParam != 0 && lParam != 0)
            platform::MessageBox(m_frame, QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
        return 1;
    case 1087: {
        auto* request = reinterpret_cast<FileViewRequest*>(lParam);
        if (request && request->path) {
            request->modal = false;
            // QFileInfo::baseName stops at the first dot, so "r1.lab.config" gives "r1", unlike
            // DeviceNameFromPath. The temporary holding the name lives only until the call
            // returns.
            tools.ShowDeviceConfigFile(QFileInfo(QString::fromUtf8(request->path)).baseName().toUtf8().constData(),
                                       false, request->path, true, request->flagA, request->number, request->flagB,
                                       nullptr);
        }
        return 1;
    }
    case 1088:
        // Both paths are required. Whether the compare program started is not told to the sender.
        if (Text(wParam) && reinterpret_cast<const char*>(lParam))
            RunCompare({Text(wParam), reinterpret_cast<const char*>(lParam)});
        return 1;
    case 1089:
        CompareConfigs(Text(wParam), lParam);
        return 1;
    case 1090:
        if (Text(wParam)) {
            // The tool takes a pointer to a changeable string, so it gets a local copy and the
            // sender's buffer stays as it was.
            std::string name = Text(wParam);
            tools.SnapshotCenterOp26AndSaveAccess(&name);
        }
        return 1;
    case 1091:
        if (lParam)
            tools.ShowRoutingPath(reinterpret_cast<RoutingPath*>(lParam), wParam != 0);
        return 1;
    case 1092:
        ConfigurationRequest(reinterpret_cast<const ConfigRequest*>(lParam));
        return 1;
    case 1093: {
        const UINT pane = PaneByKind(wParam, lParam);
        // The answer is 0 alike for an unknown kind, a missing frame and a pane that was never
        // made.
        Write(result, pane && m_frame ? reinterpret_cast<LRESULT>(m_frame->GetPaneManager().FindPane(static_cast<int>(pane)))
                                      : 0);
        return 1;
    }
    // These numbers are accepted without any action; without the labels they would fall to the
    // default and answer 0.
    case 1094:
    case 1095:
    case 1106:
    case 1107:
    case 1111:
    case 1112:
    case 1125:
    case 1108:
    case 1118:
    case 1119:
        return 1;
    case 1096: {
        CTopologyView* view = ActiveMapView();
        if (!view)
            return 0;
        view->ClearAllHighlight();
        view->viewport()->update();
        return 1;
    }
    case 1097:
        if (!m_frame)
            return 1;
        // Only exactly 1 opens the pane; other values hide it. Selecting is done even when the
        // pane is already open, since it may be open without being the selected one.
        if (wParam == 1) {
            if (!m_frame->IsPaneOpen(ID_PANE_SHOWSIMPATH))
                m_frame->ShowDockingPane(ID_PANE_SHOWSIMPATH, true);
            m_frame->SelectDockingPane(ID_PANE_SHOWSIMPATH);
        } else {
            m_frame->ShowDockingPane(ID_PANE_SHOWSIMPATH, false);
        }
        return 1;
    case 1098:
        tools.ShowRtGridDlg(reinterpret_cast<QWidget*>(lParam));
        return 1;
    case 1099:
        if (m_frame)
            m_frame->ShowDockingPane(ID_PROPAGATION_PANE, lParam != 0);
        return 1;
    case 1100:
        // The pane is not made by this program, so its option cannot be set.
        if (!m_frame || !m_frame->GetPaneManager().FindPane(static_cast<int>(ID_PROPAGATION_PANE)))
            return 0;
        return 1;
    case 1103:
        if (m_frame)
            m_frame->ShowDockingPane(static_cast<UINT>(wParam), lParam != 0);
        return 1;
    case 1104:
        // The device items of the map's context menu are added by the map views.
        return 1;
    case 1105: {
        const auto* request = reinterpret_cast<const DeviceMenuRequest*>(wParam);
        if (!request)
            return 1;
        const char* name = request->deviceName ? request->deviceName : "";
        // Commands 20 to 29 are external tools. The launch call gets only the number and no
        // device, so the tools must be loaded for this device first. Command 30 already goes to
        // ExecuteDeviceCommand.
        if (request->command >= 20 && request->command <= 29) {
            tools.LoadExternalTools(name, request->deviceType);
            tools.LaunchExternalTool(request->command);
        } else {
            tools.ExecuteDeviceCommand(request->command, name, request->deviceType, nullptr);
        }
        return 1;
    }
    case 1110: {
        // lParam points to a pointer to the text, so both levels are tested before the name is
        // copied.
        const auto* text = reinterpret_cast<const char* const*>(lParam);
        if (text && *text) {
            std::string name = *text;
            tools.SnapshotCenterOp26AndSaveAccess(&name);
        }
        return 1;
    }
    case 1113:
        tools.ExecuteDeviceCommand(ID_CONFIG_DELTA_DIRECT_EDITOR, Text(wParam), static_cast<int>(lParam), nullptr);
        return 1;
    case 1114:
        tools.PingDevice(Text(wParam), static_cast<int>(lParam));
        return 1;
    case 1115:
        tools.PingAddress(Text(wParam), 1000);
        return 1;
    case 1116:
        tools.TracerouteDevice(Text(wParam), static_cast<int>(lParam));
        return 1;
    case 1117:
        // The parameters are swapped compared with message 1116: the device name is in lParam, and
        // wParam carries the last text argument.
        tools.TracerouteFromDevice(reinterpret_cast<const char*>(lParam), 1000, "", nullptr, 0, Text(wParam));
        return 1;
    case 1120:
        tools.LiveAccessOp56();
        return 0;
    case 1121:
        if (wParam)
            tools.ReplaceConfigFilesFromFolder(reinterpret_cast<const std::vector<DeviceListItem>*>(wParam),
                                               reinterpret_cast<const char*>(lParam));
        return 1;
    case 1126:
        tools.ShowConfigFile(Text(wParam), static_cast<int>(lParam), nullptr);
        return 1;
    case 1127:
        tools.SnapshotCenterOp25AndSaveAccess(reinterpret_cast<const std::vector<std::string>*>(wParam));
        return 1;
    case 1136:
        if (m_frame && m_frame->GetPaneManager().FindPane(static_cast<int>(wParam)))
            m_frame->SetPaneTitle(static_cast<UINT>(wParam),
                                  QString::fromUtf8(reinterpret_cast<const char*>(lParam) ? reinterpret_cast<const char*>(lParam) : ""));
        return 1;
    case 1142:
        // No design notes are kept by this program: code 2 finds none.
        if (wParam == 2)
            return 0;
        Write(result, PaneOperation(ID_DESIGNNOTE_PANE, wParam));
        return 1;
    case 1143:
        // Notes on map devices are not part of the map model.
        return 1;
    case 1144: {
        auto* view = reinterpret_cast<CTopologyBaseView*>(lParam);
        // For this message result points to a DeviceScreenRect, not to an LRESULT. When the
        // device, view or map is missing the record stays unwritten and the return value is still
        // 1, so the sender should fill it beforehand to notice that.
        auto* rect = reinterpret_cast<DeviceScreenRect*>(result);
        if (!Text(wParam) || !view || !rect || !view->GetNetMap())
            return 1;
        graphics::CCompDevice* device = graphics::CMapCompFinder(view->GetNetMap()).FindDevice(Text(wParam));
        if (!device)
            return 1;
        const graphics::GRect r = device->GetRect();
        // Each corner goes from document to viewport to screen coordinates. Converting both
        // corners, instead of one corner and a size, keeps the rectangle right under whatever
        // scale DocToClient applies.
        const QPoint topLeft = view->viewport()->mapToGlobal(view->DocToClient(graphics::GPoint{r.left, r.top}));
        const QPoint bottomRight =
            view->viewport()->mapToGlobal(view->DocToClient(graphics::GPoint{r.right, r.bottom}));
        *rect = DeviceScreenRect{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
        return 1;
    }
    case 1148:
        // The map pops up beside the main window; a file that makes no map says so.
        if (const char* path = reinterpret_cast<const char*>(lParam);
            path && !CMinMapWndManager::Instance()->Open(path, m_frame))
            platform::MessageBox(m_frame, QStringLiteral("The map '%1' cannot be shown.").arg(QString::fromLocal8Bit(path)));
        return 1;
    case 1152:
        return 1;
    case 1153: {
        CTopologyView* view = ActiveMapView();
        if (!view)
            return 0;
        view->viewport()->update();
        return 1;
    }
    case 1155:
        Write(result, PaneOperation(ID_MONITORCHART_PANE, wParam));
        return 1;
    case 1156:
        Write(result, PaneOperation(ID_MONITORHISTORICCHART_PANE, wParam));
        return 1;
    case 1157:
        Write(result, PaneOperation(ID_MONITORTEXT_PANE, wParam));
        return 1;
    case 1158:
        OpenReceivedFile(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
        return 1;
    case 1168:
        Write(result, PaneOperation(ID_VALIDATEMAP_PANE, wParam));
        return 1;
    case 2959:
        // The layer-2 views that give these titles are not part of this program.
        return 1;
    default:
        return 0;
    }
}

// With a network, the device's own record supplies name and type; without one, both have to do
// without a record.
void CMessageReceiverImpl::CompareConfigs(const char* path, LPARAM network)
{
    if (!path)
        return;
    const std::string name = DeviceNameFromPath(path);
    DeviceTools& tools = DeviceTools::Instance();
    auto* base = reinterpret_cast<CNetworkBase*>(network);
    if (!base) {
        MapOpContext context;
        // No record means no type to look up, so a fixed type code is passed, and the whole path
        // serves as the hint.
        tools.CompareDeviceConfigFiles(name.c_str(), 1021, &context, path);
        return;
    }
    GlobalNetworkInfo* gni = base->GetGNI();
    ConfDeviceInfo* device = gni ? gni->getDevice(name, true) : nullptr;
    if (!device)
        return;
    std::string hint;
    std::string file = device->getConfigFileName();
    std::string given = path;
    // The paths are compared without regard to case, but slashes are not unified. The lambdas take
    // unsigned char because tolower is undefined for negative values.
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    std::transform(given.begin(), given.end(), given.begin(), [](unsigned char c) { return std::tolower(c); });
    if (file != given) {
        const std::string folder = path;
        std::size_t cut = folder.find_last_of("/\\");
        // A file other than the device's own yields a hint two levels up:
        // "D:\ws2\Configs\r1.config" becomes "D:\ws2\Configs" and then "D:\ws2". With
        // "ws2\r1.config" the second cut finds no separator and "ws2" stays. The cuts use the
        // original path, so its case is kept.
        hint = cut == std::string::npos ? std::string() : folder.substr(0, cut);
        cut = hint.find_last_of("/\\");
        hint = cut == std::string::npos ? hint : hint.substr(0, cut);
    }
    MapOpContext context;
    context.network = base;
    tools.CompareDeviceConfigFiles(device->name.c_str(), DeviceTypeCode::CodeOf(*device), &context,
                                   hint.empty() ? nullptr : hint.c_str());
}

// The kind selects the action and also what text means: kind 2 passes it as the configuration
// text, kind 3 as the path of the new file. Other kinds do nothing.
void CMessageReceiverImpl::ConfigurationRequest(const ConfigRequest* request)
{
    if (!request)
        return;
    DeviceTools& tools = DeviceTools::Instance();
    const std::string live = LiveConfigPath(request->deviceName);
    switch (request->kind) {
    case 0:
        tools.ShowDeviceConfigFile(request->deviceName.c_str(), false, live.c_str(), true, 0, 0, 0, nullptr);
        break;
    case 1: {
        GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
        ConfDeviceInfo* device = gni ? gni->getDevice(request->deviceName, true) : nullptr;
        CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
        const std::string file = device ? device->getConfigFileName() : std::string();
        const std::string workspace =
            baseline ? baseline->GetFileSystem().GetConfigFilePath(file, request->deviceType, false) : std::string();
        // The workspace file goes first and the live file second, which is the order the compare
        // program sees.
        RunCompare({workspace, live});
        break;
    }
    case 2: {
        // The request is const and the tool wants a changeable string, so changes it makes stay in
        // this copy.
        std::string text = request->text;
        tools.OfferLiveConfigUpdate(request->deviceName.c_str(), request->deviceType, &text);
        break;
    }
    case 3:
        tools.ReplaceDeviceConfigFile(request->deviceName.c_str(), request->deviceType, request->text.c_str(), true);
        break;
    default:
        break;
    }
}

// Three outcomes: a type of 0 or less only reports where the file lies, a map is opened, and other
// types end without a message.
void CMessageReceiverImpl::OpenReceivedFile(int objectType, const char* path)
{
    if (!path)
        return;
    const QString file = QString::fromUtf8(path);
    if (objectType <= 0) {
        // A received file of no known kind is never opened or run: it is kept
        // where it arrived, and the user is shown where that is.
        log4cpp::Category::getInstance("gui").info("received file kept, not opened: " + std::string(path));
        platform::MessageBox(m_frame, QStringLiteral("A file was received and kept in '%1'. It is not opened.").arg(file),
                             QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // Only maps are documents of this program; other kinds have no window here.
    if (objectType == CMapNode::kNodeType &&
        file.endsWith(QString::fromStdString(QXObjectTypeHelper::GetDocumentExtension(objectType)), Qt::CaseInsensitive)) {
        // Only bringing the window forward needs the frame; the map is opened without one as well.
        if (m_frame) {
            m_frame->raise();
            m_frame->activateWindow();
        }
        GuiMapCenter::Instance()->OpenMapFileReporting(path, m_frame);
    }
}
