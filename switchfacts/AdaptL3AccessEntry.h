#pragma once
// What the layer-2 model asks of its host's layer-3 model. The host
// implements it and hands it to the layer-2 container, which passes it on to
// every switch and hub; the host keeps ownership.
#include <string>

#include "switchfacts/SwitchfactsExport.h"

class DeviceInfo;
class QXFileSystem;
class SwitchInfo;

class SWITCHFACTS_EXPORT AdaptL3AccessEntry {
public:
    AdaptL3AccessEntry() = default;
    AdaptL3AccessEntry(const AdaptL3AccessEntry&) = default;
    AdaptL3AccessEntry& operator=(const AdaptL3AccessEntry&) = default;

    // The host's device of that name, or null.
    virtual DeviceInfo* getL3Device(const std::string name) = 0;
    // Not called by this library; hosts answer as they see fit.
    virtual DeviceInfo* getL3DeviceByAddress(const std::string address) = 0;
    virtual bool isL3DeviceName(const std::string name) = 0;
    virtual void onDeviceRemoved(DeviceInfo* device) = 0;
    virtual void onDeviceRenamed(DeviceInfo* device, const std::string oldName) = 0;
    // A switch was registered with the layer-2 container.
    virtual void onDeviceAdded(DeviceInfo* device) = 0;
    // A switch became an IOS switch (its main type is already set).
    virtual void onSwitchChanged(SwitchInfo* sw) = 0;
    // The layer-3 device next to a switch, or null.
    virtual DeviceInfo* getNeighbourDevice(SwitchInfo* sw) = 0;
    // The workspace file system that lazy loads read from.
    virtual QXFileSystem* getFileSystem() = 0;

protected:
    ~AdaptL3AccessEntry() = default;
};
