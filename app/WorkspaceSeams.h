#pragma once
// Hands the open workspace's network model to the libraries that read it:
// the path search's model (IPathModel), the route comparers' model
// (GetCurrentGNI). Installed when a workspace opens, removed when it
// closes, and made anew when a configuration file of the workspace changes
// on disk (the network is rebuilt first). GUI thread only.
//
// One per program: Install at start-up, Remove at exit.
class WorkspaceSeams {
public:
    static void Install();
    static void Remove();
    // Rebuilds the network of the open workspace when its configuration
    // files changed, and installs the new model; true when it did. The file
    // watcher calls it; callers that cannot wait for the watcher may too.
    static bool Refresh();
};
