// The map command target's edits that change the map's structure, each one
// undo step: device icon sizes and another icon for a device.
#include "mapview/commands/CMapCmdTarget.h"

#include "mapview/CTopologyView.h"

#include "facetpack/ResourceIds.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdChangedSize.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CDlgSelectIcon.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"

using namespace graphics;

void CMapCmdTarget::RegisterEdits()
{
    platform::CommandMap& map = GetCommandMap();
    const std::pair<UINT, int> sizes[] = {
        {ID_DEVICE_ICON_SIZE_LARGE, ICON_LARGE}, {ID_DEVICE_ICON_SIZE_NORMAL, ICON_NORMAL},
        {ID_DEVICE_ICON_SIZE_SMALL, ICON_SMALL}};
    for (const auto& [id, size] : sizes) {
        map.On(id, [this, size = size] { SetDeviceIconSize(size); });
        map.OnUpdate(id, [this, size = size](platform::CmdUI& ui) {
            if (!m_view || !m_view->GetNetMap() || !m_edit)
                return;
            const auto* first = dynamic_cast<const CCompDevice*>(m_edit->GetSelect(0));
            if (first)
                ui.SetCheck(first->GetIconSize() == size ? 1 : 0);
        });
    }
    map.On(ID_CHANGED_ICON, [this] { OnChangedIcon(); });
}

void CMapCmdTarget::SetDeviceIconSize(int size)
{
    if (!m_view || !m_edit)
        return;
    CNetMap* map = m_view->GetNetMap();
    if (!map)
        return;
    auto group = std::make_unique<CXCmdMultiple>();
    for (CCompBase* c : Selection()) {
        const int t = c->GetType();
        auto* device = dynamic_cast<CCompDevice*>(c);
        if (!device || t == 1007 || t == 1008 || t == 1026)
            continue;
        auto cmd = std::make_unique<CXCmdChangedSize>(map);
        cmd->Init(device, device->GetIconSize());
        cmd->SetNewSize(size);
        cmd->Do();
        group->AddCommand(std::move(cmd));
    }
    if (!group->IsEmpty())
        m_edit->AddMultiCmdToUndoList(std::move(group));
    m_view->InvalidateAll();
}

void CMapCmdTarget::OnChangedIcon()
{
    if (!m_view || !m_edit)
        return;
    auto* device = dynamic_cast<CCompDevice*>(m_edit->GetSelect(0));
    if (!device)
        return;
    auto group = std::make_unique<CXCmdMultiple>();
    CDlgSelectIcon dialog(device, m_view, m_view, group.get());
    if (platform::DoModal(dialog) != platform::IDOK)
        return;
    m_view->RestartInstantMonitor();
    if (!group->IsEmpty()) {
        m_edit->AddMultiCmdToUndoList(std::move(group));
        m_view->InvalidateAll();
    }
}
