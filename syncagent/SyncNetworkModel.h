#pragma once
// What the device-setting sync needs of the workspace's network model: the
// access setting a device already holds and the device record of a name. The
// host adapts its model to this; the model keeps every record it returns.
//
// Current() is the open workspace's model (set by the host; null while none
// is open). Not owned.
#include <string>

#include "syncagent/SyncagentExport.h"

class DeviceInfo;
class DeviceSetting;

class SYNCAGENT_EXPORT SyncNetworkModel {
public:
    virtual ~SyncNetworkModel() = default;
    virtual DeviceSetting* getDeviceSetting(const std::string& name) = 0;
    virtual DeviceInfo* getDevice(const std::string& name, bool load) = 0;

    static SyncNetworkModel* Current();
    static void SetCurrent(SyncNetworkModel* model);
};

// The current model by its usual name.
inline SyncNetworkModel* GetCurrentGNI() { return SyncNetworkModel::Current(); }
