// The map view's side of placing workspace devices (what the adaptors call).
#include "mapview/CTopologyView.h"
#include "mapview/drop/DevicePlacement.h"

#include "facetpack/ResourceIds.h"

void CTopologyView::AddDevicesToMap(const std::map<std::string, int>& devices, bool created)
{
    placement::AddDevicesToMap(this, devices, created);
}

void CTopologyView::AddUnknownDeviceOnLan(const std::string& name, QPoint& position)
{
    graphics::GPoint p{position.x(), position.y()};
    placement::AddUnknownDeviceOnLan(this, name, p);
    position = QPoint(p.x, p.y);
}

void CTopologyView::VerifyMap()
{
    RouteCommand(ID_KELMAP_VERIFY);
}
