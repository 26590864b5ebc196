// The map view's right click: the object under the mouse becomes the
// selection when it is not part of it, then the context menu is shown.
#include "mapview/CTopologyView.h"
#include "mapview/menus/MapContextMenu.h"

#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"

#include <QContextMenuEvent>

#include <algorithm>

void CTopologyView::contextMenuEvent(QContextMenuEvent* event)
{
    graphics::CNetMap* map = GetNetMap();
    if (!map)
        return;
    const QPoint at = event->pos();
    graphics::CMapEditCtrl* edit = GetMapEditCtrl();
    graphics::CCompBase* hit = map->HitTest(ClientToDoc(at), map->GetZoom());
    const std::vector<graphics::CCompBase*> sel = edit->GetSelection();
    if (!hit)
        edit->SelectClear();
    else if (std::find(sel.begin(), sel.end(), hit) == sel.end())
        edit->SetObjectSelect(hit, graphics::CBaseEditControl::SELECT_ONLY);
    viewport()->update();
    MapContextMenu menu;
    menu.SetView(this);
    menu.TrackAt(at.x(), at.y());
    event->accept();
}
