// The map view's configuration commands: verify, the map-configuration
// lock, copying or clearing the map's configuration files, and showing or
// clearing the validation marks.
#include "mapview/CTopologyView.h"

#include "devicetools/dialogs/CClearMapCfgDlg.h"
#include "devicetools/dialogs/CCopyCfgtoWSDlg.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/graphics/CNetMap.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"

// Fills the view's command map with one handler per configuration command; nothing else runs until
// a command arrives. The handlers for the lock and the validation marks fetch the map when they
// fire and do nothing without one. Lock and mark states live on the map, and GuiCenter is told of
// changes afterwards, while the copy and clear commands only open their modal dialogs.
void CTopologyView::RegisterConfigCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_KELMAP_VERIFY, [this] { KelMapVerify(nullptr, true); });
    map.On(ID_MAP_BAR_CONFIG_LOCK, [this] {
        graphics::CNetMap* m = GetNetMap();
        if (!m)
            return;
        // The lock is flipped first, so the IsLock call that informs GuiCenter reads the new
        // state: a locked map reports false.
        m->SetLock(!m->IsLock());
        m->MarkChanged();
        GuiCenter::Instance()->SetValidateLockState(m->IsLock());
    });
    map.OnUpdate(ID_MAP_BAR_CONFIG_LOCK, [this](platform::CmdUI& ui) {
        if (GetNetMap()) {
            ui.Enable(true);
            ui.SetCheck(GetNetMap()->IsLock() ? 1 : 0);
        }
    });
    map.On(ID_CONFIGURATIONFILESINMAP_COPYMAPCONFIGTOWORKSPACE, [this] {
        CCopyCfgtoWSDlg dialog(this, this);
        platform::DoModal(dialog);
    });
    map.On(ID_CONFIGURATIONFILESINMAP_CLEARMAPCONFIG, [this] {
        CClearMapCfgDlg dialog(this, this);
        platform::DoModal(dialog);
    });
    map.On(ID_NETMAP_SHOWCHECKFAIL, [this] {
        if (!GetNetMap())
            return;
        GuiCenter::Instance()->ShowValidateMap(this, false);
        // The marks are switched before KelMapValidate runs; the clear command keeps the same
        // order.
        GetNetMap()->ShowCheckFailState(1);
        KelMapValidate();
    });
    map.On(ID_VALIDATEMAP_CLEAR, [this] {
        if (!GetNetMap())
            return;
        GetNetMap()->ShowCheckFailState(0);
        KelMapValidate();
        GuiCenter::Instance()->CloseValidatePane();
    });
}
