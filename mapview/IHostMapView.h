#pragma once
// The operations of the program's map views that the adaptors call; the map
// view classes implement it beside their topoview base.
#include <QPoint>

#include <map>
#include <string>

class IHostMapView {
public:
    virtual ~IHostMapView() = default;
    virtual void SetMonitorTimer(int seconds) = 0;
    // Puts the devices (name to device type) on the map; created tells a view
    // that was made for them.
    virtual void AddDevicesToMap(const std::map<std::string, int>& devices, bool created) = 0;
    virtual void AddUnknownDeviceOnLan(const std::string& name, QPoint& position) = 0;
    // The map check of the verify command.
    virtual void VerifyMap() = 0;
};
