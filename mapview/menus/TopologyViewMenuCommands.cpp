// The map view's context-menu commands that neither the device tools nor the
// command targets take: cut, copy and paste of map objects, a device's
// neighbours, a link drawn by hand between two devices, the stacking order
// of the selected objects and an MPLS cloud's dialog. Each change of the map
// is one undo step.
#include "mapview/CTopologyView.h"

#include "mapview/menus/MapClipboard.h"

#include "mapview/WorkspaceModel.h"

#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdExternal.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <set>

using namespace graphics;

namespace {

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

} // namespace

void CTopologyView::RegisterMenuCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_EDIT_COPY, [this] { OnCopyObjects(false); });
    map.On(ID_EDIT_CUT, [this] { OnCopyObjects(true); });
    map.On(ID_EDIT_PASTE, [this] { OnPasteObjects(); });
    map.On(ID_EXTEND_IP_NEIGHBOR, [this] { OnExtendNeighbors(); });
    map.On(ID_MANUAL_LINK, [this] { OnManualLink(); });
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
    if (text.empty())
        return;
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
    if (text.empty())
        return;
    CMapEditCtrl* edit = GetMapEditCtrl();
    auto group = std::make_unique<CXCmdMultiple>();
    const std::vector<CCompBase*> added = mapclipboard::Paste(*map, text, kPasteOffset, kPasteOffset, *edit, *group);
    FileGroup(std::move(group));
    // The pasted objects are the selection.
    edit->SelectClear();
    for (CCompBase* comp : added)
        edit->SetObjectSelect(comp, CBaseEditControl::SELECT_ADD);
    UpdateScrollSizes();
    NotifyPanZoomBar();
    viewport()->update();
}

void CTopologyView::OnExtendNeighbors()
{
    auto* device = dynamic_cast<CCompDevice*>(GetMapEditCtrl()->GetCurrentSelect());
    if (!GetNetMap() || !device || GetNetMap()->GetMapType() != 1 || RefuseReadOnly())
        return;
    m_extendOverLans = true;
    OnExtendIPNeighbour();
    m_extendOverLans = false;
    // As the device bar's neighbour command: a device known by its address
    // also takes the unknown devices on its LANs.
    if (device->GetObjRefKind() == 1)
        OnExtendUnKnowDeviceOnLan();
}

void CTopologyView::OnManualLink()
{
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    if (!map || edit->GetSelectCount() != 2)
        return;
    auto* a = dynamic_cast<CCompDevice*>(edit->GetSelect(0));
    auto* b = dynamic_cast<CCompDevice*>(edit->GetSelect(1));
    if (!a || !b || a == b || RefuseReadOnly())
        return;
    const std::vector<CCompDevice*> linked = map->GetDirectNeighbors(a);
    if (std::find(linked.begin(), linked.end(), b) != linked.end()) {
        platform::MessageBox(this, QStringLiteral("The two devices are linked already."), QString(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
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
