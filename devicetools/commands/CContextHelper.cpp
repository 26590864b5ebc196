/*
 * Carries out commands on a device by handing them to the program's centers, with the prompts and
 * checks some of them need first. ExecuteDeviceCommand turns a command id into one call, often to
 * another method of the class. Most methods pass their C strings through Text and forward to a
 * center's single instance, many with the main window as parent. Ping and traceroute first decide
 * whether the name is missing, a plain address or a device. No state is kept here between calls.
 */
#include "devicetools/commands/CContextHelper.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/page/CGenericDevicePage.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiCollaborationCenter.h"
#include "outside/devicebridge/GuiDatasetCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiL2MapCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiPathCenter.h"
#include "outside/devicebridge/GuiRTCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/Node.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>

namespace {

// Turns null into an empty string, since building a std::string from a null pointer is undefined.
// The methods that forward names rely on it to accept null.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

// Asks the user for the address or name to reach; empty when cancelled.
std::string AskTarget(const QString& title)
{
    QDialog dialog(CContextHelper::MainWindow());
    dialog.setObjectName("LiveTargetDlg");
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    // The controls are children of the dialog, which lives on the stack, so they go with it on
    // return.
    auto* target = new QLineEdit(&dialog);
    target->setObjectName("target");
    form->addRow(QStringLiteral("Address or host name:"), target);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK on a blank field also ends in an empty string, as the text is trimmed, so callers treat
    // it just like a cancel.
    if (platform::DoModal(dialog) != platform::IDOK)
        return {};
    return target->text().trimmed().toStdString();
}

} // namespace

// Finds a layer 3 map view to draw on: the active one if it fits, else that of a new map window.
// With newMap set, the active view is passed over at first. The result can still be null, so
// callers have to test it.
CTopologyBaseView* CContextHelper::ActiveLayer3View(bool newMap)
{
    // Passes a view through only if it has a map of the layer 3 type; a null view, a view without
    // a map and any other map type give null.
    auto layer3 = [](CTopologyBaseView* view) {
        return view && view->GetNetMap() && view->GetNetMap()->GetMapType() == GuiMapCenter::kLayer3Map ? view
                                                                                                        : nullptr;
    };
    // The cast gives null when the active view is not a topology view, which layer3 accepts.
    auto active = [] { return dynamic_cast<CTopologyBaseView*>(GuiCenter::Instance()->GetActiveView(true)); };
    if (!newMap)
        if (CTopologyBaseView* view = layer3(active()))
            return view;
    // One new map at most: the view is asked for once more, never in a loop.
    if (CTopologyBaseView* view = layer3(GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0)))
        return view;
    // Reached when the call above returned no usable view; the new window may still have become
    // the active one.
    return layer3(active());
}

// Returns null when no QMainWindow exists; dialogs opened with it then simply have no parent.
QWidget* CContextHelper::MainWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top))
            return top;
    return nullptr;
}

// Asks whether the workspace may be changed now. A caller must give up its change on false.
bool CContextHelper::WorkspaceMayChange()
{
    return QXRoot::Instance()->CheckWorkspaceChange(QXGuid2(-1));
}

// Runs one command for one device. The results of the called methods are dropped, so the caller
// learns nothing of a failure, and an id without a case does nothing. Only ID_SHOW_CONFIG_FILE
// uses context.
void CContextHelper::ExecuteDeviceCommand(UINT command, const char* name, int type, MapOpContext* context)
{
    const std::string device = Text(name);
    // The device list calls take a list, so the single device is wrapped as one entry.
    const std::vector<DeviceListItem> one{{device, type}};
    GuiL2MapCenter* l2 = GuiL2MapCenter::Instance();
    // External tools own a range of ids, both ends included, and are handled before the switch, so
    // a case with an id in that range would never be reached.
    if (command >= kFirstToolId && command <= kLastToolId) {
        LaunchExternalTool(command);
        return;
    }
    switch (command) {
    case ID_MODIFY_GENERIC_DEVICE: {
        CGenericDevicePage page(MainWindow());
        page.SetDeviceName(device);
        platform::DoModal(page);
        break;
    }
    case ID_NEW_LIVECLI:
        GuiLiveAccessCenter::Instance()->NewLiveCli(device, type, "");
        break;
    case ID_PING_DEVICE:
        PingDevice(name, type);
        break;
    case ID_SET_ACSINFO:
        SetDeviceAccessInfo(name, type);
        break;
    case ID_SHOW_CONFIG_FILE:
        ShowConfigFile(name, type, context);
        break;
    case ID_TRACEROUTE_DEVICE:
        TracerouteDevice(name, type);
        break;
    case ID_UPDATE_DEVICE_CONFIG:
        UpdateDeviceConfig(name, type);
        break;
    case ID_DELETE_DEVICE_CONFIG:
        DeleteDeviceConfig(name, type, true);
        break;
    case ID_KELMAP_KELROUTE_ADDTO_DEVLIST:
        GuiDeviceCenter::Instance()->AddToDeviceList(one, MainWindow(), "");
        break;
    case ID_KELMAP_KELROUTE_DEVICES_REMOVE:
        GuiDeviceCenter::Instance()->RemoveFromDeviceList(one);
        break;
    case ID_SET_AS_IOS:
        // A change of the workspace like any other: it asks first.
        if (WorkspaceConfigOps::IsKnownDevice(device) && WorkspaceMayChange()) {
            // Reached only for a known device and after consent; the device is checked first, so
            // the user is not asked about a change that cannot be made. A failure that leaves
            // error empty ends without a message.
            std::string error;
            if (!WorkspaceConfigOps::Instance()->SetDeviceType(device, 1001, error) && !error.empty())
                platform::MessageBox(MainWindow(), QString::fromStdString(error));
        }
        break;
    case ID_KELMAP_DISCOVERCDPNEIGHBOR:
        l2->DiscoverCdpNeighbor(device, type);
        break;
    case ID_GUI_KELMAP_EDIT_SWITCH:
        l2->EditSwitch(device, type);
        break;
    // Only the starting device is known here, so source, destination and text go in empty and the
    // value as -1.
    case ID_TRACEROUTE_DEVICE_FROM:
        TracerouteFromDevice(name, type, "", "", -1, "");
        break;
    case ID_KELMAP_DISCOVERL2TOPOLOGY:
        l2->DiscoverL2Topology(device, type);
        break;
    case ID_GUI_KELMAP_SWITCH_PORTMAPPER:
        l2->SwitchPortMapper(device, type);
        break;
    case ID_GUI_KELMAP_ONEIP_MAPPER:
        l2->OneIpMapper(device, type);
        break;
    case ID_GUI_KELMAP_PORTMAPPER_INCURRENTDATASET:
        l2->PortMapperInDataSet(device, type, "", 1);
        break;
    case ID_GUI_KELMAP_PORTMAPPER_IMPORT:
        l2->ImportPortMap(device, type);
        break;
    case ID_GUI_KELMAP_PORTMAPPER_EXPORT:
        l2->ExportPortMap(device, type);
        break;
    case ID_DEVICE_BAR_CONFIG_DESIGN_READER:
        GuiDesignCenter::Instance()->OpenDesignReader(device, 0, 0, 0, -1);
        break;
    case ID_GUI_ADD_SWITCH_TO_LAN:
        l2->AddSwitchToLan(device, type);
        break;
    case ID_GUI_ADD_LAN_TO_SWITCH:
        l2->AddLanToSwitch(device, type);
        break;
    case ID_GUI_VIEW_LAN_ONEIP_TABLE:
        l2->ViewLanOneIpTable(device, type);
        break;
    // Does nothing when no layer 3 view can be had.
    case ID_DIAGRAM_DEVICE:
        if (CTopologyBaseView* view = ActiveLayer3View())
            view->AutoDiagramDevice(device, 0, 0, type);
        break;
    default:
        break;
    }
}

bool CContextHelper::CheckIpAddress(const char* text)
{
    if (!text)
        return false;
    if (IpAddress::isValidIpAddress(text)) {
        // The two refused addresses are compared with the parsed address written out again, not
        // with the text as it was typed.
        const std::string dotted = IpAddress(text).textForm();
        if (dotted != "0.0.0.0" && dotted != "255.255.255.255")
            return true;
    }
    platform::MessageBox(MainWindow(), QStringLiteral("The IP address is invalid."), {}, platform::MB_ICONINFORMATION);
    return false;
}

// Takes one of three ways. A router without a name makes the user type a target; an address object
// that is not a known device is checked and pinged as an address; everything else goes to the
// center as a device.
bool CContextHelper::PingDevice(const char* name, int type)
{
    const std::string device = Text(name);
    if (device.empty() && type == kRouterType) {
        const std::string target = AskTarget(QStringLiteral("Ping"));
        // The typed target skips CheckIpAddress, because the prompt takes host names too. A
        // cancelled prompt gives false without a ping.
        return !target.empty() && PingAddress(target.c_str(), type);
    }
    // All three conditions are needed: with no network open, even an address object takes the
    // device way below, without the address check.
    if (WorkspaceConfigOps::GetNetwork() && type == kAddressObjectType && !WorkspaceConfigOps::IsKnownDevice(device)) {
        if (!CheckIpAddress(name))
            return false;
        return PingAddress(name, type);
    }
    return GuiLiveAccessCenter::Instance()->PingDevice(device, type, MainWindow());
}

// Chooses between prompt, address and device by the same tests as PingDevice, so a change to the
// rule in one belongs in the other as well.
bool CContextHelper::TracerouteDevice(const char* name, int type)
{
    const std::string device = Text(name);
    if (device.empty() && type == kRouterType) {
        const std::string target = AskTarget(QStringLiteral("Traceroute"));
        return !target.empty() && GuiLiveAccessCenter::Instance()->TracerouteToAddress(target, type, MainWindow());
    }
    if (WorkspaceConfigOps::GetNetwork() && type == kAddressObjectType && !WorkspaceConfigOps::IsKnownDevice(device)) {
        if (!CheckIpAddress(name))
            return false;
        return GuiLiveAccessCenter::Instance()->TracerouteToAddress(device, type, MainWindow());
    }
    return GuiLiveAccessCenter::Instance()->TracerouteDevice(device, type, MainWindow());
}

// Goes straight to the center: unlike PingDevice, it neither prompts for a missing name nor checks
// an address.
bool CContextHelper::ProxyPingDevice(const char* name, int type)
{
    return GuiLiveAccessCenter::Instance()->ProxyPingDevice(Text(name), type, MainWindow());
}

// Does not check the address itself; PingDevice does so beforehand where the text has to be an
// address.
bool CContextHelper::PingAddress(const char* address, int type)
{
    return GuiLiveAccessCenter::Instance()->PingAddress(Text(address), type, MainWindow());
}

int CContextHelper::PingFromDevice(void* object, int* value)
{
    return GuiLiveAccessCenter::Instance()->PingFromDevice(object, value, MainWindow(), "");
}

// Null strings are allowed and reach the center as empty ones, the same form in which
// ExecuteDeviceCommand leaves them open.
int CContextHelper::TracerouteFromDevice(const char* name, int type, const char* source, const char* destination,
                                         int value, const char* text)
{
    return GuiLiveAccessCenter::Instance()->TracerouteFromDevice(Text(name), type, Text(source), Text(destination),
                                                                 value, Text(text), MainWindow());
}

bool CContextHelper::SetDeviceAccessInfo(const char* name, int type)
{
    return GuiLiveAccessCenter::Instance()->SetAccessInfo(Text(name), type, MainWindow());
}

// Passes 0 where RetrieveLiveConfigMode2 passes 2, and hands back the center's own result.
bool CContextHelper::RetrieveLiveConfig(const char* name, int type)
{
    return GuiLiveAccessCenter::Instance()->RetrieveLiveConfig(Text(name), type, 0, "");
}

bool CContextHelper::RetrieveLiveConfigMode2(const char* name, int type)
{
    // The center's result is dropped, so true means that the request was passed on, not that a
    // configuration was retrieved.
    GuiLiveAccessCenter::Instance()->RetrieveLiveConfig(Text(name), type, 2, "");
    return true;
}

bool CContextHelper::NewInterfaceLiveCli(const char*, int, const char*)
{
    return false;
}

int CContextHelper::LiveAccessOp22(int a, int b, int c, int d)
{
    return GuiLiveAccessCenter::Instance()->LiveAccessValues(a, b, c, d, MainWindow());
}

void CContextHelper::LiveAccessOp56()
{
    GuiLiveAccessCenter::Instance()->AfterDiscovery();
}

int CContextHelper::DatasetCenterOp26(int a, int b)
{
    CBaseline* baseline = WorkspaceConfigOps::GetBaseline();
    CNetworkBase* network = WorkspaceConfigOps::GetNetwork();
    // Without an open baseline or network the matching argument is null, and the center is called
    // all the same. The address is that of the baseline's own file system, so the baseline has to
    // stay open during the call.
    return GuiDatasetCenter::Instance()->DataSetValues(a, b, baseline ? &baseline->GetFileSystem() : nullptr,
                                                       network ? network->GetGNI() : nullptr);
}

void CContextHelper::RTCenterOp5(const char* name, int value)
{
    GuiRTCenter::Instance()->ShowLiveRoutingTable(Text(name), value);
}

void CContextHelper::RTCenterOp24(const char* name, int value)
{
    GuiRTCenter::Instance()->ShowSimulatedRoutingTable(Text(name), value);
}

// Picks the file system in which the routing table is looked up: the baseline's own if node is a
// CBaseline, otherwise that of the current workspace.
void CContextHelper::RTCenterOp7(const char* name, int value, docbase::Node* node)
{
    QXFileSystem* workspace = WorkspaceConfigOps::GetFileSystem();
    // The cast of a null node is null as well, so a call without a node takes the else branch and
    // ends up with the workspace's file system.
    auto* baseline = dynamic_cast<CBaseline*>(node);
    if (node && !baseline) // a node of its own: no file system of its own here
        GuiRTCenter::Instance()->ShowRoutingTableOfNode(workspace, nullptr, Text(name), value);
    else
        GuiRTCenter::Instance()->ShowRoutingTableOfNode(baseline ? &baseline->GetFileSystem() : workspace, nullptr,
                                                        Text(name), value);
}

int CContextHelper::RTCenterOp25(const char* name, int a, int b, int c, int d)
{
    // The last argument is fixed to true, so callers of this method cannot choose it.
    return GuiRTCenter::Instance()->CompareRoutingTables(Text(name), a, b, c, d, true);
}

int CContextHelper::RunPathDiscovery(void* discovery, int a, int b)
{
    return GuiPathCenter::Instance()->RunPathDiscovery(discovery, a, b);
}

// Forwards to the six-value form of PathValues; GuiPathOp9 uses the three-value form of the same
// name, so the number of arguments decides which one runs.
int CContextHelper::GuiPathOp8(int a, int b, int c, int d, int e, int f)
{
    return GuiPathCenter::Instance()->PathValues(a, b, c, d, e, f);
}

int CContextHelper::GuiPathOp9(int a, int b, int c)
{
    return GuiPathCenter::Instance()->PathValues(a, b, c);
}

int CContextHelper::CollaborationOp13(int a, int b)
{
    // The third value is fixed to 0 here; only a and b come from the caller.
    return GuiCollaborationCenter::Instance()->ShareValues(a, b, 0);
}
