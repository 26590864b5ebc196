// The map command target's device-group commands: highlighting a group's
// devices, its properties, and extending it by its neighbouring clusters
// (one undo step).
#include "mapview/commands/CMapCmdTarget.h"

#include "mapview/CTopologyView.h"
#include "mapview/WorkspaceGroups.h"

#include "facetpack/ResourceIds.h"
#include "outside/areagraph/NetworkClusterGraph.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netmodel/DeviceList.h"
#include "platform/ui/MessageBox.h"

using namespace graphics;

namespace {

void SayGroupIsGone(QWidget* parent)
{
    platform::MessageBox(parent, QStringLiteral("This Device Group doesn't exist in system anymore"),
                         QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void TakeGroupColour(CCompBase* comp, const netmodel::DeviceList& group)
{
    const auto colour = static_cast<COLORREF>(group.GetColor());
    if (auto* shape = dynamic_cast<CCompShape*>(comp))
        shape->SetFillColor(colour);
    else if (auto* device = dynamic_cast<CCompDevice*>(comp)) {
        device->SetBackColor(colour);
        device->SetHasBackColor(true);
    }
}

} // namespace

void CMapCmdTarget::RegisterGroupCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_HIGHLIGHT_DEVICE_GROUP, [this] { OnHighlightDeviceGroup(1); });
    map.On(ID_HIGHLIGHT_DEVICE_GROUP_EXCL, [this] { OnHighlightDeviceGroup(2); });
    map.On(ID_NO_HIGHLIGHT_DEVICE_GROUP, [this] { OnHighlightDeviceGroup(0); });
    map.On(ID_DEVICE_GROUP_PROPERTY, [this] { OnDeviceGroupProperty(); });
    map.On(ID_EXTEND_DEVICE_GROUP, [this] { OnExtendDeviceGroup(); });
}

CCompBase* CMapCmdTarget::SelectedGroupObject() const
{
    CCompBase* c = m_edit ? m_edit->GetCurrentSelect() : nullptr;
    return c && c->GetType() == TYPE_DEVICE_GROUP ? c : nullptr;
}

void CMapCmdTarget::OnHighlightDeviceGroup(int mode)
{
    CCompBase* object = m_view ? SelectedGroupObject() : nullptr;
    if (!object)
        return;
    const netmodel::DeviceList* group = workspacegroups::Find(object->GetObjName());
    if (!group) {
        SayGroupIsGone(m_view);
        return;
    }
    if (mode == 0)
        m_view->NoHighlightDeviceList();
    else
        m_view->HighlightDeviceList(workspacegroups::Members(*group), mode == 2);
    m_view->InvalidateAll();
}

void CMapCmdTarget::OnDeviceGroupProperty()
{
    CCompBase* object = m_view && m_edit && m_view->GetCurrentGNI() ? SelectedGroupObject() : nullptr;
    if (!object || object->GetObjName().empty())
        return;
    const std::string name = object->GetObjName();
    if (!workspacegroups::Find(name)) {
        SayGroupIsGone(m_view);
        return;
    }
    CNetMap* map = m_view->GetNetMap();
    if (GuiDeviceCenter::Instance()->EditDeviceGroup(m_view, name, 0, 1) != 1 || !map)
        return;
    // The dialog may have renamed or dropped it.
    const netmodel::DeviceList* group = workspacegroups::Find(name);
    if (!group)
        return;
    if (map->FindColorCategory(name))
        m_view->HighlightDeviceList(workspacegroups::Members(*group), false);
    TakeGroupColour(object, *group);
    m_edit->RefreshObject(object, map->GetZoom());
}

void CMapCmdTarget::OnExtendDeviceGroup()
{
    CCompBase* object = m_view ? SelectedGroupObject() : nullptr;
    CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    if (!object || !map)
        return;
    const std::unique_ptr<NetworkClusterGraph> graph = workspacegroups::BuildClusterGraph(m_view->GetCurrentGNI());
    if (!graph) {
        platform::MessageBox(m_view, QStringLiteral("The system is computing the network cluster graph, please wait."),
                             QStringLiteral("Ferranox"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    auto group = std::make_unique<CXCmdMultiple>();
    for (const ClusterNeighbor& n : graph->getClusterNeighbor(object->GetObjName())) {
        if (!n.cluster)
            continue;
        CCompDevice* cluster = m_view->CreateCluster(object, n.cluster->name, group.get());
        if (!cluster)
            continue;
        if (const netmodel::DeviceList* other = workspacegroups::Find(n.cluster->name))
            TakeGroupColour(cluster, *other);
        m_edit->RefreshObject(cluster, map->GetZoom());
        CCompLink* link = map->AddClusterLink(object, cluster, n.fromDevice, n.toDevice, n.count, m_view, 0);
        if (!link)
            continue;
        m_edit->RefreshObject(link, map->GetZoom());
        group->AddCommand(m_edit->CreateAddCmd(link));
        // The count label goes and comes back with its link.
        for (CCompLabel* label : map->GetLabelOfLink(link, LABEL_COUNT))
            group->AddCommand(m_edit->CreateAddCmd(label));
    }
    if (!group->IsEmpty())
        m_edit->AddMultiCmdToUndoList(std::move(group));
}
