/*
 * Binds toolbar command numbers to handlers, all of it in the constructor. Commands in the
 * Forwards table go straight to the view through RouteCommand, while the others run a handler of
 * their own, often after a look at the map or the selected object. Separate update handlers decide
 * whether a button is enabled, from the active workspace, the map type or the selected device's
 * record in the network model. The handlers test their own conditions when they run and do not
 * depend on the button state.
 */
#include "mapview/commands/CBarCmdTarget.h"

#include "mapview/CTopologyView.h"
#include "mapview/drop/DevicePlacement.h"
#include "mapview/menus/DeviceActionOfCommand.h"
#include "mapview/path/CDefPathDrawTool.h"
#include "mapview/tips/MapTipManager.h"
#include "mapview/toolbars/ContextToolbarManager.h"

#include "devicetools/commands/CContextHelper.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdChangedSymbol.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/topoview/MapPathDisplay.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"

#include <map>

using namespace graphics;

namespace {

// Toolbar command to the view command it stands for.
const std::map<UINT, UINT>& Forwards()
{
    // Several toolbar commands may share one view command, as 34198 and 34211 both give 34109. A
    // key may appear only once: std::map drops a repeated key from the list without any error.
    static const std::map<UINT, UINT> table = {
        {34198, 34109}, {34211, 34109}, {34213, 34216}, {34193, 33140}, {33864, 33034}, {34036, 33956},
        {34032, 33090}, {33870, 33090}, {33906, 33092}, {33907, 33146}, {33871, 33052}, {33873, 33045},
        {33874, 33138}, {33875, 33700}, {33876, 33047}, {33974, 33534}, {33975, 33367}, {33973, 33981},
        {33877, 33057}, {33879, 33050}, {33880, 32989}, {33976, 33947}, {33990, 33948}, {34192, 33511},
        {33908, 32887}, {34033, 33612}, {34034, 33949}, {34035, 34030}, {34201, 33894}, {34202, 33186},
        {34203, 33181},
    };
    return table;
}

// Claimed and ignored: drop-down parents and buttons without a function.
constexpr UINT kClaimed[] = {6687, 6536, 3622, 3623, 6537, 33858, 33860, 6538, 6540,
                             3624, 3625, 6535, 3626, 3627, 6539, 33868, 33869};

// Buttons enabled while a workspace is active.
constexpr UINT kBaseUpdated[] = {6687, 6536, 3622, 33857, 3623, 6537, 6538, 6540, 34233, 33864, 3627, 34036,
                                 6539, 33868, 33869, 33870, 33882, 33883, 33884, 33885, 33908, 33910, 34033,
                                 34034, 34035};

// The fourteen device-bar buttons of the action rule.
constexpr UINT kActionRuled[] = {6535,  33871, 33873, 33874, 33875, 33876, 33974,
                                 33975, 33973, 33877, 33878, 33879, 33881, 34182};

} // namespace

// Knows the plain aliases only: 34213 gives 34216, but 33878 gives 0, although the constructor
// sends it on to 33048 when something is selected.
UINT CBarCmdTarget::ForwardOf(UINT command)
{
    const auto it = Forwards().find(command);
    return it == Forwards().end() ? 0 : it->second;
}

// The handlers capture this, so they are tied to this one object and must not run after it is
// gone. Ids and targets from the loops are captured by value, because the loop variables end with
// each pass.
CBarCmdTarget::CBarCmdTarget(CTopologyView* view) : m_view(view)
{
    platform::CommandMap& map = GetCommandMap();
    for (const auto& [from, to] : Forwards())
        map.On(from, [this, to] { Forward(to); });
    // An empty handler takes the command without any effect.
    for (UINT id : kClaimed)
        map.On(id, [] {});
    map.On(33857, [this] { if (m_view) m_view->OnShowLinkInfos(); });
    map.On(34233, [this] { if (m_view) m_view->OnHighlightBothProtocol(); });
    // Routes three view commands first and clears the highlights last. The view is tested once
    // here because ClearAllHighlight is called on it directly, unlike Forward, which has its own
    // test.
    map.On(33911, [this] {
        if (!m_view)
            return;
        for (UINT id : {33196u, 33195u, 33197u})
            Forward(id);
        m_view->ClearAllHighlight();
    });
    map.On(ContextToolbarManager::ID_BAR_MIN, [] { ContextToolbarManager::Instance().Minimise(); });
    map.On(ContextToolbarManager::ID_BAR_MAX, [] { ContextToolbarManager::Instance().Restore(); });
    map.On(34190, [this] { platform::MessageBox(m_view, QStringLiteral("No requirement")); });
    map.On(34191, [this] { OnPasteConfig(); });
    // Needs a selected object, of whatever type; with none the command is dropped.
    map.On(33878, [this] {
        if (m_view && Selection())
            Forward(33048);
    });
    // The reverse kind of condition: this one also goes through with nothing selected, and only a
    // selected object of type 1036 stops it.
    map.On(33881, [this] {
        CCompBase* sel = Selection();
        if (m_view && !(sel && sel->GetType() == 1036))
            Forward(33051);
    });
    for (UINT id : {33863u, 34234u, 33909u})
        map.On(id, [this] { OnNeighbor(); });
    // The id travels with the handler, since OnDiscoverPath chooses the kind of search and its
    // failure text from it.
    for (UINT id : {33882u, 33883u, 33884u, 33885u})
        map.On(id, [this, id] { OnDiscoverPath(id); });
    map.On(33872, [this] { OnDesignReader(); });
    map.On(33910, [this] { OnTraceToLan(); });
    // The last id of the range is included, hence the minus one: ten entries from 100 end at 109.
    map.OnRange(setas::kFirstId, setas::kFirstId + setas::kMaxEntries - 1, [this](UINT id) { OnSetAs(id); });

    for (UINT id : kBaseUpdated)
        map.OnUpdate(id, [this](platform::CmdUI& ui) { BaseUpdate(ui); });
    for (UINT id : kActionRuled)
        map.OnUpdate(id, [this](platform::CmdUI& ui) { ActionRule(ui); });
    // Needs only a map, not an active workspace. Without one the button state is left as it was.
    map.OnUpdate(34211, [this](platform::CmdUI& ui) {
        if (m_view && m_view->GetNetMap())
            ui.Enable(true);
    });
    // Route propagation and protocols are layer-3 matters, VLANs layer-2 ones.
    const std::pair<UINT, int> offMapType[] = {{33907, 2}, {33190, 2}, {33976, 1}};
    // Each pair names the map type on which the button is off: 33907 is disabled on a map of type
    // 2, and on other maps follows the workspace rule of BaseUpdate.
    for (const auto& [id, mapType] : offMapType)
        map.OnUpdate(id, [this, mapType](platform::CmdUI& ui) {
            if (m_view && m_view->GetNetMap() && m_view->GetNetMap()->GetMapType() == mapType)
                ui.Enable(false);
            else
                BaseUpdate(ui);
        });
    map.OnUpdate(34193, [this](platform::CmdUI& ui) {
        const auto* d = dynamic_cast<const CCompDevice*>(Selection());
        const GlobalNetworkInfo* model = m_view ? m_view->GetCurrentGNI() : nullptr;
        const int t = d ? d->GetType() : 0;
        MapOpContext context;
        // A selected device proves that m_view is set, because Selection gives null without a
        // view. The test of d must therefore stay ahead of the call on m_view.
        ui.Enable(d && m_view->GetMapOpContext(context) && model && model->getDevice(d->GetDevNmgrID(), false) &&
                  t != 1003 && t != 1007 && t != 1008 && t != 1023 && t != 1026);
    });
    map.OnUpdate(33909, [this](platform::CmdUI& ui) {
        const CCompBase* sel = Selection();
        const auto* d = dynamic_cast<const CCompDevice*>(sel);
        const GlobalNetworkInfo* model = m_view ? m_view->GetCurrentGNI() : nullptr;
        // Limited to the LAN and WAN types, 1007 and 1008, that the model also knows under the
        // device's name.
        ui.Enable(d && WorkspaceActive() && (d->GetType() == 1007 || d->GetType() == 1008) && model &&
                  model->getDevice(d->GetDevNmgrID(), false));
    });
}

CBarCmdTarget::~CBarCmdTarget() = default;

void CBarCmdTarget::Forward(UINT command) const
{
    if (m_view)
        m_view->RouteCommand(command);
}

// Null without a view, without an edit control or with nothing selected, so callers need one test
// for all three. A result that is not null also means that m_view is set.
CCompBase* CBarCmdTarget::Selection() const
{
    return m_view && m_view->GetMapEditCtrl() ? m_view->GetMapEditCtrl()->GetCurrentSelect() : nullptr;
}

// Asks the application's root object, not the view, so every map view gets the same answer.
bool CBarCmdTarget::WorkspaceActive() const
{
    return QXRoot::Instance()->GetCurrentNetwork() != nullptr;
}

// Without a view the button keeps its state; it is not disabled.
void CBarCmdTarget::BaseUpdate(platform::CmdUI& ui) const
{
    if (m_view)
        ui.Enable(WorkspaceActive());
}

// Goes from the selected device to its model record, from there to a registry type, and asks the
// device factory whether that type allows the action of this command. Without a map the button is
// left alone.
void CBarCmdTarget::ActionRule(platform::CmdUI& ui) const
{
    if (!m_view || !m_view->GetNetMap())
        return;
    const auto* d = dynamic_cast<const CCompDevice*>(Selection());
    const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
    MapOpContext context;
    // Any missing link, be it the device, the map context, the model or the record, gives null
    // here. That becomes type 0 below and disables the button.
    const ConfDeviceInfo* record =
        d && m_view->GetMapOpContext(context) && model ? model->getDevice(d->GetDevNmgrID(), false) : nullptr;
    const int type = record ? placement::RegistryTypeOf(*record) : 0;
    // A negative action means that the command has none; it must be ruled out before IsValidAction
    // is asked.
    const int action = DeviceActionOfCommand(ui.GetID());
    ui.Enable(type != 0 && action >= 0 && QXDeviceFactory::Instance()->IsValidAction(type, action));
}

void CBarCmdTarget::OnNeighbor()
{
    if (!m_view || !m_view->GetNetMap())
        return;
    auto* d = dynamic_cast<CCompDevice*>(Selection());
    if (!d)
        return;
    // The map type decides what a neighbour is: type 1 extends by IP, type 2 by layer 2, and other
    // types do nothing. On type 1 a device of reference kind 1 also gets the unknown devices on
    // its LAN.
    if (m_view->GetNetMap()->GetMapType() == 1) {
        m_view->OnExtendIPNeighbour();
        if (d->GetObjRefKind() == 1)
            m_view->OnExtendUnKnowDeviceOnLan();
    } else if (m_view->GetNetMap()->GetMapType() == 2) {
        m_view->OnExtendL2Neighbor();
    }
}

// Works on exactly one selected path link. Of the four commands, 33885 is handed to the path
// discovery, 33883 and 33884 end with their failure message, and 33882 computes a path from the
// model and shows it.
void CBarCmdTarget::OnDiscoverPath(UINT command)
{
    if (!m_view || !m_view->GetNetMap() || m_view->GetMapEditCtrl()->GetSelectCount() != 1)
        return;
    const auto* link = dynamic_cast<const CCompPathLink*>(Selection());
    if (!link || link->GetType() != TYPE_PATH_LINK)
        return;
    // Has to leave before the failure texts are indexed: 33885 - 33882 is 3, one past the last of
    // the three entries.
    if (command == 33885) {
        // The SNMP discovery is the path centre's.
        CContextHelper::RunPathDiscovery(nullptr, 0, 1);
        return;
    }
    static const char* const kFailures[] = {"The system failed to find the shortest path.",
                                            "The system failed to find the live route table path.",
                                            "The system failed to find the path via simulation."};
    // The texts follow the command order: 33883 gives index 1, the live route table message.
    const QString failure = QString::fromLatin1(kFailures[command - 33882]);
    // Live route tables and simulation need data this workspace does not keep.
    if (command != 33882) {
        platform::MessageBox(m_view, failure);
        return;
    }
    // The ends of the drawn path: its source and destination addresses, or
    // its first and last device.
    const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
    // Tries the text as an interface of the model and takes the name of its router. If a step
    // fails, the device drawn at that end of the link is used, and if that is no device the result
    // is an empty name.
    auto deviceOf = [&](const std::string& text, CompId fallback) -> std::string {
        if (model)
            if (const AnInterfaceInfo* itf = model->getInterface(text))
                if (const RouterInfo* r = model->getRouter(itf->getRouterNumber(), false))
                    return r->name;
        const auto* d = dynamic_cast<const CCompDevice*>(m_view->GetNetMap()->FindComp(fallback));
        return d ? d->GetDevNmgrID() : std::string();
    };
    const auto& ids = link->GetLinkedComps();
    // front() and back() below need entries to read, and a path needs two ends.
    if (ids.size() < 2) {
        platform::MessageBox(m_view, failure);
        return;
    }
    drawtool::CDefPathDrawTool::Hop from, to;
    from.device = deviceOf(link->GetSrcText(), ids.front());
    to.device = deviceOf(link->GetDestText(), ids.back());
    MapPath path;
    std::string reason;
    // CompletePath works out the route between the two hops and fills path. When it fails, the
    // user sees the fixed message of this command, not the text in reason.
    if (!drawtool::CompletePath({from, to}, *m_view, path, reason)) {
        platform::MessageBox(m_view, failure);
        return;
    }
    // Set after CompletePath, so that this value is the one ShowPaths receives.
    path.kind = 2;
    ShowPaths({path}, m_view, nullptr);
}

// The design reader check comes last in the condition, so it is not run when there is no view or
// no selection.
void CBarCmdTarget::OnDesignReader()
{
    CCompBase* sel = Selection();
    if (!m_view || !sel || !GuiDesignCenter::Instance()->CheckDesignReader(m_view))
        return;
    // The message goes out before the reader opens, so its receivers act first.
    MessageDispatcher::Instance()->CallReceiver(0, 1142, 3, 0);
    MapTipManager::Instance()->OpenDesignReader(sel, m_view);
}

// The view does the pasting and returns the device name; an empty name ends the command.
void CBarCmdTarget::OnPasteConfig()
{
    if (!m_view)
        return;
    const std::string host = m_view->OnPasteConfig();
    if (host.empty() || !m_view->GetNetMap())
        return;
    const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
    // Draws the device only if it is not on the map yet, which avoids a second copy, and only if
    // the model holds it.
    if (!CMapCompFinder(m_view->GetNetMap()).FindDevice(host) && model && model->getDevice(host, false))
        m_view->DiagramDevice(host, 0, 0, 0);
}

void CBarCmdTarget::OnTraceToLan()
{
    const auto* d = dynamic_cast<const CCompDevice*>(Selection());
    if (!d || (d->GetType() != 1007 && d->GetType() != 1008))
        return;
    std::string target = d->GetDevNmgrID();
    // Cuts the name at its last slash, so "lan/24" is traced as "lan". A name without a slash is
    // used whole.
    if (const auto slash = target.rfind('/'); slash != std::string::npos)
        target.resize(slash);
    CContextHelper::TracerouteDevice(target.c_str(), 1021);
}

void CBarCmdTarget::OnSetAs(UINT id)
{
    // "Set as <type>": the selected device takes the sub-type its item names.
    auto* d = dynamic_cast<CCompDevice*>(Selection());
    const int subType = setas::SubTypeOf(id);
    // A negative sub-type means that the id has no entry. A device that already has the type is
    // left alone, so no undo step without effect is recorded.
    if (!m_view || !d || subType < 0 || m_view->GetMapEditCtrl()->IsReadOnly() || d->GetType() == subType)
        return;
    const CSymbol* symbol = CSymbolManager::Instance()->GetSymbolByDevType(subType);
    if (!symbol)
        return;
    auto change = std::make_unique<CXCmdChangedSymbol>(m_view->GetNetMap(), d, symbol->id, subType);
    // Must run before the move below, which leaves change null. The undo list thus receives a
    // change that is already in force.
    change->Do();
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(std::move(change));
    m_view->GetMapEditCtrl()->AddMultiCmdToUndoList(std::move(group));
    m_view->viewport()->update();
}
