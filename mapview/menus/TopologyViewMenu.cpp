// The map view's right click: the object under the mouse becomes the
// selection when it is not part of it, then the context menu is shown (not
// while a shape or symbol is being placed).
#include "mapview/CTopologyView.h"
#include "mapview/menus/MapContextMenu.h"

#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"

#include <QContextMenuEvent>

void CTopologyView::contextMenuEvent(QContextMenuEvent* event)
{
    graphics::CNetMap* map = GetNetMap();
    if (!map)
        return;
    const QPoint at = event->pos();
    graphics::CMapEditCtrl* edit = GetMapEditCtrl();
    edit->OnRButtonDown(0, ClientToDoc(at));
    viewport()->update();
    event->accept();
    if (edit->GetType() == graphics::CBaseEditControl::TYPE_PLACING)
        return;
    MapContextMenu menu;
    menu.SetView(this);
    menu.TrackAt(at.x(), at.y());
}
