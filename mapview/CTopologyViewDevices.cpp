// The device-command dispatcher of the map view: a device command on the
// selected symbol goes to the device tools with the device's name and type,
// or, for the address commands, runs on an address the user gives.
#include "mapview/CTopologyView.h"

#include "mapview/CChildFrame.h"

#include "devicetools/commands/CContextHelper.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/MapUtil.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"

using namespace graphics;

namespace {

// Registers the device commands and routes them all through OnDeviceCommand, which works out what
// the selection stands for and hands the command to CContextHelper. A device with an id goes there
// with its name, type and map context; a selection without one falls back to RunAddressCommand.
// The small predicates here decide which commands may run without a context, which need a router
// or switch, and which device types take the full route. A newly opened live console is then
// arranged beside the map by PlaceLiveConsole.
bool WorksWithoutContext(UINT id)
{
    return id == ID_MANAGE_ROUTING_TABLE || id == ID_COMPARE_MAC_TABLE || id == ID_COMPARE_ARP_TABLE ||
           id == ID_COMPARE_CDP_TABLE;
}

bool NeedsRouterOrSwitch(UINT id)
{
    return id == ID_CONFIG_DELTA_DIRECT_EDITOR || id == ID_CLEAR_DELTA || id == ID_IMPLEMENT_CONFIG_DELTA;
}

// A type listed here also makes OnDeviceCommand insist on a main frame before running the command.
// Type 1024 is left out because it is handled there without that condition.
bool IsDeviceCommandType(int mainType)
{
    switch (mainType) {
    case 1000: case 1001: case 1002: case 1004: case 1009: case 1021: case 1027: case 1028: case 1030: case 1036:
        return true;
    default:
        return false;
    }
}

} // namespace

void CTopologyView::RegisterDeviceCommands()
{
    platform::CommandMap& map = GetCommandMap();
    const auto dispatch = [this](UINT id) { OnDeviceCommand(id); };
    map.OnRange(33040, 33062, dispatch);
    // These ids are registered one at a time. Each lambda copies its id, since the loop variable
    // is gone by the time the command fires.
    for (UINT id : {ID_MODIFY_GENERIC_DEVICE, ID_DEVICE_BAR_CONFIG_DESIGN_READER, ID_COMPARE_ANY_CONFIG, ID_SET_AS_IOS,
                    ID_PING_FROM, ID_TRACEROUTE_DEVICE_FROM, ID_COMPARE_MAC_TABLE, ID_COMPARE_ARP_TABLE,
                    ID_COMPARE_CDP_TABLE})
        map.On(id, [this, id] { OnDeviceCommand(id); });
}

// Ping and traceroute without a device: the tools ask for the address.
void CTopologyView::RunAddressCommand(UINT id)
{
    // Ids outside these cases do nothing, so OnDeviceCommand can pass any command here as a
    // fallback.
    switch (id) {
    case ID_PROXYPING_DEVICE: CContextHelper::ProxyPingDevice("", 1000); break;
    case ID_PING_DEVICE: CContextHelper::PingDevice("", 1000); break;
    case ID_TRACEROUTE_DEVICE:
    case ID_TRACEROUTE_DEVICE_FROM: CContextHelper::TracerouteDevice("", 1000); break;
    // The braces confine the local variable to this case; without them the jump to the default
    // label would cross its initialisation and not compile.
    case ID_PING_FROM: {
        int router = 1000;
        CContextHelper::PingFromDevice(nullptr, &router);
        break;
    }
    default: break;
    }
}

void CTopologyView::PlaceLiveConsole(platform::MainFrameBase& main, platform::ChildFrame* mapFrame)
{
    // The console opened as the active frame; a console of its own window leaves the tabs alone.
    platform::ChildFrame* console = main.MDIGetActive();
    // If the map frame is still the active one, or none is, there is no console tab to place and
    // only the activation at the end runs.
    if (console && console != mapFrame) {
        if (main.GetTabGroupCount() < 2) {
            // [Deskhall] DockCLI: 1 below the map, 2 beside it, 0 with it.
            const int dock = CGlobalSet::Instance()->GetDockCLI();
            if (dock == 1)
                main.RouteFrameCommand(platform::MainFrameBase::ID_TABGROUP_NEW_HORIZONTAL);
            else if (dock == 2)
                main.RouteFrameCommand(platform::MainFrameBase::ID_TABGROUP_NEW_VERTICAL);
        } else {
            // With two or more groups no new one is made. A map in group 0 sends the console to
            // the next group, a map in any other group sends it to the previous one, so the two do
            // not share a group.
            main.RouteFrameCommand(main.GetTabGroupOf(mapFrame) == 0 ? platform::MainFrameBase::ID_TABGROUP_MOVE_NEXT
                                                                      : platform::MainFrameBase::ID_TABGROUP_MOVE_PREVIOUS);
        }
    }
    // This comes last because the code above takes the active frame to be the console.
    mapFrame->ActivateFrame();
}

void CTopologyView::OnDeviceCommand(UINT id)
{
    // The route-table comparison is the route-table centre's, which takes the
    // command among the main window's receivers (with the selected device);
    // the device commands have no action for it.
    if (id == ID_MANAGE_ROUTING_TABLE &&
        MessageDispatcher::Instance()->OnCmdMsg(id, platform::CN_COMMAND, nullptr, nullptr))
        return;
    // The table comparisons go on even when this fails, so context.network may be null from here
    // on and is tested before each use.
    MapOpContext context;
    const bool hasContext = GetMapOpContext(context);
    if (!WorksWithoutContext(id) && !hasContext)
        return;
    CMapEditCtrl* edit = GetMapEditCtrl();
    CCompBase* selected = edit->GetCurrentSelect();
    if (NeedsRouterOrSwitch(id)) {
        // An empty selection gives -1, which is in none of the accepted types, so it brings up the
        // same message as a wrong device.
        const int t = selected ? selected->GetType() : -1;
        if (t != 1000 && t != 1001 && t != 1025 && t != 1030) {
            platform::MessageBox(this, QStringLiteral("Please select a router or switch in the Kel-map."), QString(),
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
    }
    auto* device = dynamic_cast<CCompDevice*>(selected);
    // Nothing selected, a type from 51 to 67, or a device without an id leaves no device name to
    // work with. Any other selection that is not a device ends at the next test without action.
    if (!selected || (selected->GetType() >= 51 && selected->GetType() <= 67) ||
        (device && device->GetDevNmgrID().empty())) {
        RunAddressCommand(id);
        return;
    }
    if (!device)
        return;
    const std::string name = device->GetDevNmgrID();
    const GlobalNetworkInfo* model = context.network ? context.network->GetGNI() : nullptr;
    int mainType = -1, subType = -1;
    // The network model has the first say on the type. A device it does not know takes the type of
    // its symbol, or its own type if the symbol is not found.
    if (const ConfDeviceInfo* info = model ? model->getDevice(name, false) : nullptr) {
        mainType = subType = MapUtil::MapDeviceType(*info);
    } else {
        // A network whose model is absent stops the command, unless it is one that works without
        // context.
        if (!WorksWithoutContext(id) && context.network && !model)
            return;
        const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(device->GetSymbolId());
        subType = symbol ? symbol->deviceType : device->GetType();
        mainType = subType;
    }
    if (subType < 0)
        return;
    if (IsDeviceCommandType(mainType)) {
        platform::ChildFrame* frame = GetParentFrame();
        platform::MainFrameBase* main = frame ? frame->GetMainFrame() : nullptr;
        if (!main)
            return;
        // The console must be open before PlaceLiveConsole looks for it as the active frame, so
        // the command runs first.
        CContextHelper::ExecuteDeviceCommand(id, name.c_str(), subType, &context);
        if (id == ID_NEW_LIVECLI)
            PlaceLiveConsole(*main, frame);
    } else if (mainType == 1024) {
        CContextHelper::ExecuteDeviceCommand(id, name.c_str(), subType, &context);
    } else {
        RunAddressCommand(id);
    }
}
