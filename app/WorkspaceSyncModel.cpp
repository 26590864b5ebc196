/*
 * Adapts the workspace's device records to the interface the sync library asks, each lookup going
 * by name to the device list held by reference, which must therefore outlive the adapter.
 */
#include "app/WorkspaceSyncModel.h"

#include "outside/worksetstore/CWorkspaceDevices.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "syncagent/SyncNetworkModel.h"

struct WorkspaceSyncModel::Model : SyncNetworkModel {
    explicit Model(CWorkspaceDevices& d) : devices(d) {}

    DeviceSetting* getDeviceSetting(const std::string& name) override
    {
        ConfDeviceInfo* record = devices.Find(name);
        return record ? record->getDeviceSetting(nullptr) : nullptr;
    }
    DeviceInfo* getDevice(const std::string& name, bool) override { return devices.Find(name); }

    CWorkspaceDevices& devices;
};

WorkspaceSyncModel::WorkspaceSyncModel(CWorkspaceDevices& devices) : m_model(std::make_unique<Model>(devices)) {}

WorkspaceSyncModel::~WorkspaceSyncModel()
{
    // The current model is cleared only if it is still this one, so destroying an old view after
    // its successor is installed leaves the successor in place.
    if (SyncNetworkModel::Current() == m_model.get())
        SyncNetworkModel::SetCurrent(nullptr);
}

void WorkspaceSyncModel::Install(WorkspaceSyncModel* model)
{
    SyncNetworkModel::SetCurrent(model ? model->m_model.get() : nullptr);
}
