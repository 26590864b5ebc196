/*
 * Handles two map commands that place the members of device groups. Both build lists of device
 * names, one from the picker dialog and one from the selected group object, and pass them to
 * placement::DiagramDeviceGroups without asking for a full layout.
 */
#include "mapview/drop/CPlaceCmdTarget.h"

#include "mapview/CTopologyView.h"
#include "mapview/WorkspaceGroups.h"
#include "mapview/drop/DevicePlacement.h"

#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/netmodel/DeviceList.h"
#include "platform/ui/MessageBox.h"

CPlaceCmdTarget::CPlaceCmdTarget(CTopologyView* view) : m_view(view)
{
    GetCommandMap().On(ID_DIAGRAM_DEVICE_LIST, [this] { OnDiagramDeviceList(); });
    GetCommandMap().On(ID_DIAGRAM_DEVICE_GROUP, [this] { OnDiagramDeviceGroup(); });
}

void CPlaceCmdTarget::OnDiagramDeviceList()
{
    // The discarded lists are filled by the dialog but not used; a cancelled dialog places
    // nothing.
    std::vector<std::vector<std::string>> lists, discarded;
    bool colours = false;
    if (m_view &&
        GuiDeviceCenter::Instance()->PickDeviceGroups(lists, colours, m_view, "Map Device Group", 1, discarded, 0, true))
        placement::DiagramDeviceGroups(m_view, lists, false);
}

void CPlaceCmdTarget::OnDiagramDeviceGroup()
{
    const graphics::CCompBase* sel = m_view ? m_view->GetMapEditCtrl()->GetCurrentSelect() : nullptr;
    if (!sel || sel->GetType() != graphics::TYPE_DEVICE_GROUP)
        return;
    // The group is looked up by name when the command runs, so its current members are placed. The
    // object can outlive its group, hence the message.
    if (const netmodel::DeviceList* group = workspacegroups::Find(sel->GetObjName())) {
        placement::DiagramDeviceGroups(m_view, {workspacegroups::Members(*group)}, false);
        return;
    }
    platform::MessageBox(m_view, QStringLiteral("This Device Group doesn't exist in system anymore"),
                         QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONINFORMATION);
}
