#pragma once
// The workspace root: at most one open workspace (baseline) at a time. Opening
// and closing publish the workspace events on the event bus, each with a
// before phase that a subscriber may refuse and an after phase:
//   266/161  a workspace opens   (sender: the root, data: the new CBaseline)
//   266/163  a workspace closes  (sender: the root, data: the closing CBaseline)
// A refused open leaves the current workspace as it was; a refused close keeps
// the workspace open. While a workspace is open it is installed as the
// process's current one: its folder in QXFileSystem::Instance(), its database
// record (GetCurrBaselineInfo) and its network model (GlobalNetworkInfo::instance).
// The root owns the open baseline. GUI thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBaseline;
class CDeviceEventFollower;
struct ConfigImportReport;
class CNetworkBase;

class CWorkspaceRoot {
public:
    static constexpr int kWorkspaceEvent = 266;
    static constexpr int kOpened = 161;
    static constexpr int kClosing = 163;

    CWorkspaceRoot();
    ~CWorkspaceRoot();
    CWorkspaceRoot(const CWorkspaceRoot&) = delete;
    CWorkspaceRoot& operator=(const CWorkspaceRoot&) = delete;

    // Opens the workspace folder, closing the current one first (saved). False
    // with the reason in GetLastError() when the folder is no workspace, does
    // not load, or a subscriber refused the close or the open.
    bool OpenBaseline(const std::string& folder);
    // Closes the current workspace; with save its properties are written first.
    // True when none is open or it closed; false when a subscriber refused or
    // the save failed (it then stays open).
    bool CloseCurrentBaseline(bool save);

    // After the current network was rebuilt: installs its new model.
    void ReinstallCurrent() { Install(m_current.get()); }
    // Imports configuration files into the current workspace
    // (CBaseline::ImportConfigFiles) and installs the network built from
    // them. False, reason in GetLastError(), without a workspace or when the
    // network cannot be built again.
    bool ImportConfigFiles(const std::vector<std::string>& paths, ConfigImportReport& report);
    // Rebuilds the current network when its configuration files changed and
    // installs the new model; true when it did.
    bool RefreshCurrentNetwork();
    // Builds the current network again whatever changed (after end systems
    // were changed or files removed) and installs it. False, reason in
    // GetLastError(), without a workspace or when the build fails.
    bool RebuildCurrentNetwork();

    // Devices leave the current workspace (CBaselineMaintenance::RemoveDevices)
    // and the rebuilt network is installed. The device event 265/83 (sender:
    // the model, data: the std::vector<std::string> of the names removed) is
    // published before, where a subscriber may refuse, and after. False,
    // reason in GetLastError(), when refused or failed (nothing removed).
    static constexpr int kDeviceEvent = 265;
    static constexpr int kDevicesDeleted = 83;
    bool RemoveDevices(const std::vector<std::string>& names, std::vector<std::string>& unknown);
    // Empties the current workspace (CBaselineMaintenance::Reset), with the
    // same events for every device it held.
    bool ResetCurrent();

    // Called after every installation of the current workspace's model (on
    // open, close, import and rebuild), with the baseline (null when none is
    // open), so that a host can hand the new model to those who read it.
    // Null removes it.
    using InstallHook = std::function<void(CBaseline*)>;
    void SetInstallHook(InstallHook hook) { m_installHook = std::move(hook); }

    CBaseline* GetCurrentBaseline() const { return m_current.get(); }
    CNetworkBase* GetCurrentNetwork() const;
    bool IsModified() const;
    const std::string& GetLastError() const { return m_lastError; }

private:
    void Install(CBaseline* baseline);

    std::unique_ptr<CBaseline> m_current;
    // Device groups and MPLS clouds follow renamed and removed devices.
    std::unique_ptr<CDeviceEventFollower> m_follower;
    std::string m_lastError;
    InstallHook m_installHook;
};
