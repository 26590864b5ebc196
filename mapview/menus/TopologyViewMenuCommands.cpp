// The map view's context-menu commands that neither the device tools nor the
// command targets take: cut, copy and paste of map objects, a device's
// neighbours (all, LAN, WAN, BGP, the other members of its device groups),
// a link drawn by hand between two devices, two drawn paths merged into one,
// the stacking order of the selected objects and an MPLS cloud's dialog.
// Each change of the map is one undo step; what needs data this program does
// not keep says so.
#include "mapview/CTopologyView.h"

#include "mapview/menus/MapClipboard.h"
#include "mapview/menus/MapPathMerge.h"

#include "mapview/WorkspaceGroups.h"
#include "mapview/WorkspaceModel.h"

#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdExternal.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/topoview/NetMapHelper.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <set>

#include <log4cpp/Category.hh>

using namespace graphics;

namespace {

// Members of a device group stand this far from the device they join.
constexpr int kGroupStep = 120;
constexpr int kUnknownDeviceType = 1036;

// Pasted objects stand this far right of and below where they were copied.
constexpr int kPasteOffset = 20;

using Order = std::vector<CompId>;

Order OrderOf(const CNetMap& map)
{
    Order order;
    for (std::size_t i = 0; i < map.GetCompCount(); ++i)
        order.push_back(map.GetComp(i)->GetId());
    return order;
}

// Puts the map's components in the order of the ids; ids no longer on the
// map are passed over. The components keep their ids, so links, labels and
// the undo steps that name them stay bound.
bool ApplyOrder(CNetMap& map, const Order& order)
{
    long at = 0;
    for (const CompId id : order) {
        CCompBase* comp = map.FindComp(id);
        if (!comp)
            continue;
        if (map.IndexOf(comp) != at)
            map.InsertComponent(map.DetachComponent(comp), at);
        ++at;
    }
    return true;
}

// The order after the command: the selected objects to the top or the bottom
// (keeping their own order), or one place up or down past the next object
// that is not selected.
Order Reordered(Order order, const std::set<CompId>& selected, UINT command)
{
    const auto isSelected = [&](CompId id) { return selected.count(id) > 0; };
    switch (command) {
    case ID_EDIT_MOVETOP:
        std::stable_partition(order.begin(), order.end(), [&](CompId id) { return !isSelected(id); });
        break;
    case ID_EDIT_MOVEBOTTOM:
        std::stable_partition(order.begin(), order.end(), isSelected);
        break;
    case ID_EDIT_MOVEPRE:
        for (std::size_t i = order.size(); i-- > 1;)
            if (isSelected(order[i - 1]) && !isSelected(order[i]))
                std::swap(order[i - 1], order[i]);
        break;
    case ID_EDIT_MOVENEXT:
        for (std::size_t i = 1; i < order.size(); ++i)
            if (isSelected(order[i]) && !isSelected(order[i - 1]))
                std::swap(order[i - 1], order[i]);
        break;
    default:
        break;
    }
    return order;
}

// The two selected objects in the order they were selected, when exactly
// two are and both are of the kind (otherwise null for the other).
template <class T>
std::pair<T*, T*> SelectedPair(const CMapEditCtrl& edit)
{
    if (edit.GetSelectCount() != 2)
        return {nullptr, nullptr};
    return {dynamic_cast<T*>(edit.GetSelect(0)), dynamic_cast<T*>(edit.GetSelect(1))};
}

// Tells the user why a map command changed nothing, with the same line in the log.
void Tell(QWidget* parent, const QString& text, bool warning = false)
{
    log4cpp::Category& log = log4cpp::Category::getInstance("mapview.menus");
    if (warning)
        log.warn("%s", text.toStdString().c_str());
    else
        log.info("%s", text.toStdString().c_str());
    platform::MessageBox(parent, text, QString(),
                         platform::MB_OK | (warning ? platform::MB_ICONEXCLAMATION : platform::MB_ICONINFORMATION));
}

} // namespace

void CTopologyView::RegisterMenuCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_EDIT_COPY, [this] { OnCopyObjects(false); });
    map.On(ID_EDIT_CUT, [this] { OnCopyObjects(true); });
    map.On(ID_EDIT_PASTE, [this] { OnPasteObjects(); });
    using workspacemodel::NeighborScope;
    const std::pair<UINT, NeighborScope> extend[] = {
        {ID_EXTEND_IP_NEIGHBOR, NeighborScope::All},  {ID_EXTEND_NEIGHBOUR, NeighborScope::All},
        {ID_EXTEND_LANNEIGHBOUR, NeighborScope::Lan}, {ID_EXTEND_WANNEIGHBOUR, NeighborScope::Wan},
        {ID_EXTEND_BGPNEIGHBOURS, NeighborScope::Bgp}};
    for (const auto& [id, scope] : extend)
        map.On(id, [this, scope = scope] { OnExtendNeighbors(scope); });
    map.On(ID_LINKTO_DEVICEGROUP, [this] { OnExtendToDeviceGroup(); });
    map.On(ID_LINKTO_DEVICE, [this] { OnExtendGroupToDevices(); });
    // What needs layer-2 neighbour data or a live discovery says so.
    map.On(ID_EXTEND_L2_NEIGHBOR, [this] { OnNotAvailable("Extending layer-2 neighbors (no layer-2 neighbor data is kept)"); });
    map.On(ID_SHOW_L2SWITCH_PORTS, [this] { OnNotAvailable("Showing switch ports (no port data is kept)"); });
    map.On(ID_DISCOVER_UNKNOWN_DEVICE, [this] { OnNotAvailable("Discovering a device on the live network"); });
    map.On(ID_MANUAL_LINK, [this] { OnManualLink(); });
    map.On(ID_MERGE_PATH, [this] {
        CNetMap* net = GetNetMap();
        CMapEditCtrl* edit = GetMapEditCtrl();
        const auto [first, second] = SelectedPair<CCompPathLink>(*edit);
        if (!net || !first || !second || RefuseReadOnly())
            return;
        auto group = std::make_unique<CXCmdMultiple>();
        CCompPathLink* merged = mappathmerge::Replace(*net, *first, *second, *group);
        if (!merged) {
            Tell(this, QStringLiteral("The two paths do not share an end device, so they cannot be merged."));
            return;
        }
        FileGroup(std::move(group));
        edit->SetObjectSelect(merged, CBaseEditControl::SELECT_ONLY);
        viewport()->update();
    });
    for (const UINT id : {ID_EDIT_MOVETOP, ID_EDIT_MOVEBOTTOM, ID_EDIT_MOVEPRE, ID_EDIT_MOVENEXT})
        map.On(id, [this, id] { OnChangeOrder(id); });
    map.On(ID_ADD_MPLSCLOUD_PROPERTY, [this] { OnMplsCloudProperties(); });
}

void CTopologyView::OnCopyObjects(bool cut)
{
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    if (!map || edit->GetSelectCount() == 0 || (cut && RefuseReadOnly()))
        return;
    const std::string text = mapclipboard::CopyText(*map, edit->GetSelection());
    if (text.empty()) {
        Tell(this, QStringLiteral("Nothing of the selection can be copied (drawn paths are not copied)."));
        return;
    }
    mapclipboard::SetClipboardText(text);
    if (cut)
        OnDelete();
}

void CTopologyView::OnPasteObjects()
{
    CNetMap* map = GetNetMap();
    if (!map || RefuseReadOnly())
        return;
    const std::string text = mapclipboard::ClipboardText();
    CMapEditCtrl* edit = GetMapEditCtrl();
    auto group = std::make_unique<CXCmdMultiple>();
    const std::vector<CCompBase*> added = mapclipboard::Paste(*map, text, kPasteOffset, kPasteOffset, *edit, *group);
    if (added.empty()) {
        // An empty clipboard, unreadable map text, or only devices for a map
        // that takes none.
        Tell(this, QStringLiteral("Nothing on the clipboard can be pasted on this map."), true);
        return;
    }
    FileGroup(std::move(group));
    // The pasted objects are the selection.
    edit->SelectClear();
    for (CCompBase* comp : added)
        edit->SetObjectSelect(comp, CBaseEditControl::SELECT_ADD);
    UpdateScrollSizes();
    NotifyPanZoomBar();
    viewport()->update();
}

void CTopologyView::OnExtendNeighbors(workspacemodel::NeighborScope scope)
{
    auto* device = dynamic_cast<CCompDevice*>(GetMapEditCtrl()->GetCurrentSelect());
    if (!GetNetMap() || !device || GetNetMap()->GetMapType() != 1 || RefuseReadOnly())
        return;
    m_extendScope = scope;
    const bool known = !GetWorkspaceNeighbors(device->GetDevNmgrID(), 0, {}).empty();
    if (known)
        OnExtendIPNeighbour();
    m_extendScope.reset();
    // As the device bar's neighbour command: a device known by its address
    // also takes the unknown devices on its LANs.
    const bool unknownOnLan = scope == workspacemodel::NeighborScope::All && device->GetObjRefKind() == 1 &&
                              OnExtendUnKnowDeviceOnLan() > 0;
    if (known || unknownOnLan)
        return;
    const char* kind = scope == workspacemodel::NeighborScope::Lan   ? "LAN "
                       : scope == workspacemodel::NeighborScope::Wan ? "WAN "
                       : scope == workspacemodel::NeighborScope::Bgp ? "BGP "
                                                                     : "";
    const QString text = QStringLiteral("The workspace knows no %1neighbors of %2.")
                             .arg(QLatin1String(kind), QString::fromStdString(device->GetDevNmgrID()));
    Tell(this, text);
}

void CTopologyView::OnExtendToDeviceGroup()
{
    CNetMap* map = GetNetMap();
    auto* device = dynamic_cast<CCompDevice*>(GetMapEditCtrl()->GetCurrentSelect());
    const GlobalNetworkInfo* model = GetCurrentGNI();
    if (!map || !device || !model || RefuseReadOnly())
        return;
    const std::string name = device->GetDevNmgrID();
    std::vector<std::string> members;
    for (const netmodel::DeviceList* list : workspacegroups::GroupsOf(name))
        for (const std::string& member : workspacegroups::Members(*list))
            if (member != name && std::find(members.begin(), members.end(), member) == members.end())
                members.push_back(member);
    if (members.empty()) {
        const QString text = QStringLiteral("%1 is in no device group with other devices.")
                                 .arg(QString::fromStdString(name));
        Tell(this, text);
        return;
    }
    // The group's other members come around the device; each is linked to
    // the devices of the map that the workspace connects it with.
    auto group = std::make_unique<CXCmdMultiple>();
    std::vector<CCompDevice*> placed = PlaceAround(device->GetRect(), members, group.get());
    placed.push_back(device);
    for (CCompDevice* a : placed)
        for (const std::string& neighbor : workspacemodel::Neighbors(*model, a->GetDevNmgrID(),
                                                                     workspacemodel::NeighborScope::All))
            if (CCompDevice* b = FindDeviceByName(neighbor);
                b && std::find(placed.begin(), placed.end(), b) != placed.end())
                LinkDevices(a, b, group.get());
    FileGroup(std::move(group));
    UpdateScrollSizes();
    NotifyPanZoomBar();
    viewport()->update();
}

std::vector<CCompDevice*> CTopologyView::PlaceAround(const GRect& near, const std::vector<std::string>& names,
                                                     CXCmdMultiple* group)
{
    std::vector<CCompDevice*> placed;
    for (const std::string& name : names) {
        CCompDevice* other = FindDeviceByName(name);
        if (!other) {
            GPoint at{near.Center().x + kGroupStep, near.Center().y};
            NetMapHelper::GetAppropriatePos(at, GetNetMap(), kGroupStep, 10);
            const int type = GetWorkspaceDeviceType(name);
            other = AddNamedDevice(name, type < 0 ? kUnknownDeviceType : type, at, group);
        }
        if (other)
            placed.push_back(other);
    }
    return placed;
}

void CTopologyView::OnExtendGroupToDevices()
{
    CNetMap* map = GetNetMap();
    CCompBase* object = GetMapEditCtrl()->GetCurrentSelect();
    const GlobalNetworkInfo* model = GetCurrentGNI();
    if (!map || !object || object->GetType() != TYPE_DEVICE_GROUP || !model || RefuseReadOnly())
        return;
    const netmodel::DeviceList* list = workspacegroups::Find(object->GetObjName());
    if (!list) {
        platform::MessageBox(this, QStringLiteral("This Device Group doesn't exist in system anymore"),
                             QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The devices outside the group that its members connect to come around
    // the group, each linked to it.
    const std::vector<std::string> members = workspacegroups::Members(*list);
    std::vector<std::string> outside;
    for (const std::string& member : members)
        for (const std::string& n : workspacemodel::Neighbors(*model, member, workspacemodel::NeighborScope::All))
            if (std::find(members.begin(), members.end(), n) == members.end() &&
                std::find(outside.begin(), outside.end(), n) == outside.end())
                outside.push_back(n);
    if (outside.empty()) {
        const QString text = QStringLiteral("The members of %1 connect to no device outside it.")
                                 .arg(QString::fromStdString(object->GetObjName()));
        Tell(this, text);
        return;
    }
    auto group = std::make_unique<CXCmdMultiple>();
    for (CCompDevice* device : PlaceAround(object->GetRect(), outside, group.get())) {
        const std::vector<CCompLink*> links = map->GetLinksOf(object->GetId());
        if (std::any_of(links.begin(), links.end(), [&](const CCompLink* l) {
                return l->GetFromId() == device->GetId() || l->GetToId() == device->GetId();
            }))
            continue;
        auto link = std::make_unique<CCompLink>();
        link->SetEnds(object->GetId(), device->GetId());
        link->SetColor(GetMapEditCtrl()->GetContext().lineColor);
        link->SetWidth(GetMapEditCtrl()->GetContext().width);
        group->AddCommand(CreateAddCmd(map->AddNewComponent(std::move(link))));
    }
    FileGroup(std::move(group));
    UpdateScrollSizes();
    NotifyPanZoomBar();
    viewport()->update();
}

void CTopologyView::OnNotAvailable(const char* what)
{
    const QString text = QStringLiteral("%1 is not available in this version.").arg(QLatin1String(what));
    Tell(this, text);
}

void CTopologyView::OnManualLink()
{
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    const auto [a, b] = SelectedPair<CCompDevice>(*edit);
    if (!map || !a || !b || a == b || RefuseReadOnly())
        return;
    const std::vector<CCompDevice*> linked = map->GetDirectNeighbors(a);
    if (std::find(linked.begin(), linked.end(), b) != linked.end()) {
        Tell(this, QStringLiteral("The two devices are linked already."));
        return;
    }
    auto link = std::make_unique<CCompLink>();
    link->SetEnds(a->GetId(), b->GetId());
    link->SetColor(edit->GetContext().lineColor);
    link->SetWidth(edit->GetContext().width);
    CCompBase* added = map->AddNewComponent(std::move(link));
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(CreateAddCmd(added));
    FileGroup(std::move(group));
    edit->RefreshObject(added, map->GetZoom());
    viewport()->update();
}

void CTopologyView::OnChangeOrder(UINT command)
{
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    if (!map || edit->GetSelectCount() == 0 || RefuseReadOnly())
        return;
    std::set<CompId> selected;
    for (const CCompBase* comp : edit->GetSelection())
        selected.insert(comp->GetId());
    const Order before = OrderOf(*map);
    const Order after = Reordered(before, selected, command);
    if (after == before)
        return;
    ApplyOrder(*map, after);
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(std::make_unique<CXCmdExternal>([map, after] { return ApplyOrder(*map, after); },
                                                      [map, before] { return ApplyOrder(*map, before); }));
    FileGroup(std::move(group));
    viewport()->update();
}

void CTopologyView::OnMplsCloudProperties()
{
    const auto* cloud = dynamic_cast<const CCompDevice*>(GetMapEditCtrl()->GetCurrentSelect());
    if (!cloud || !workspacemodel::FindMplsCloud(cloud->GetDevNmgrID()))
        return;
    // The cloud's own dialog, as the workspace tree opens it.
    GuiDeviceCenter::Instance()->AddMplsCloud(cloud->GetDevNmgrID());
}
