#pragma once
// Hands the open workspace's network model to the libraries that read it:
// the path search's model (IPathModel), the route comparers' model
// (GetCurrentGNI), the sync library's model (SyncNetworkModel) and the
// object store (Netlattice), whose router records follow the workspace's
// devices, and the map tips, which read the devices' access settings. Made
// anew whenever the workspace root installs a model (a workspace opens,
// closes, imports files, is rebuilt) and when a configuration file of the
// workspace changes on disk (the network is rebuilt first). GUI thread only.
//
// One per program: Install at start-up (it creates the store), CleanupStore
// when the main window closes, Remove at exit (it destroys the store).
class WorkspaceSeams {
public:
    static void Install();
    static void Remove();
    // Saves the store's access data when it changed, then empties the store;
    // false when the save failed.
    static bool CleanupStore();
    // Rebuilds the network of the open workspace when its configuration
    // files changed, and installs the new model; true when it did. The file
    // watcher calls it; callers that cannot wait for the watcher may too.
    static bool Refresh();
};
