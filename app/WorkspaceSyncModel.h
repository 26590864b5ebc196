#pragma once
// The sync library's view (SyncNetworkModel) of the open workspace: its
// device records and the access settings they hold, made and loaded on first
// request. Installed as the current one while this lives. Kept apart from the
// route comparers' header: both libraries name their current model
// GetCurrentGNI.
#include <memory>

class CWorkspaceDevices;

class WorkspaceSyncModel {
public:
    explicit WorkspaceSyncModel(CWorkspaceDevices& devices);
    ~WorkspaceSyncModel();
    WorkspaceSyncModel(const WorkspaceSyncModel&) = delete;
    WorkspaceSyncModel& operator=(const WorkspaceSyncModel&) = delete;

    // Makes this the current one (null: none is).
    static void Install(WorkspaceSyncModel* model);

private:
    struct Model;
    std::unique_ptr<Model> m_model;
};
