#pragma once
// The baseline (workspace) centre: workspace commands on the workspace root
// (QXRoot), the start-up file claim, and the pane windows that host the
// object browser's tree (device tree, or a note while the workspace has no
// devices). The windows are made on first request: with a parent they belong
// to it, without one to this centre until a parent takes them. GUI thread only.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class CDeviceTreeWnd;
class CEmptyTreeWnd;
class IObjectBrowser;
class QWidget;

class GuiBaselineCenter : public CQXAdaptorBase {
public:
    static GuiBaselineCenter* Instance();
    static void Destroy();

    GuiBaselineCenter();
    ~GuiBaselineCenter() override;

    const char* GetDllKey() const override;
    // Closes the workspace without saving and forgets the pane windows' browser.
    bool Cleanup() override;

    // Opens a workspace folder; a failure is shown to the user (showError) and
    // its reason kept in GetLastError().
    bool OpenWorkspace(const std::string& folder, bool showError = true);
    bool CloseWorkspace(bool save);
    const std::string& GetLastError() const { return m_lastError; }

    // The command-line file: a workspace folder (or the database file inside
    // one) is opened here and claimed (true); anything else is not claimed.
    bool OpenStartupFile(const std::string& path);

    QWidget* GetDeviceTreeWnd(QWidget* frame, IObjectBrowser* browser);
    QWidget* GetEmptyTreeWnd(QWidget* frame, IObjectBrowser* browser);
    // The browser the device-tree window serves (null without one).
    IObjectBrowser* GetObjectBrowser() const;
    // The browser goes away: the windows made for it forget it (and go when
    // this centre holds them), so that no later browser gets them.
    void ReleaseBrowser(IObjectBrowser* browser);

    // Opens a search result that names a workspace object (not kept by this
    // store: false).
    bool OpenSearchResult(const std::string& text, int resultType);
    // Imports configuration files of any name into the open workspace (each
    // stored as "<host>.config", see CWorkspaceRoot::ImportConfigFiles) and
    // installs the rebuilt network. The number of files stored; -1 without a
    // workspace. The files refused, with their reasons, are in GetLastError().
    int ImportDeviceFiles(const std::vector<std::string>& files);
    // Tells the user (a message box) of the files the open workspace does not
    // read, when it holds any.
    void ShowOpenNotice(QWidget* parent) const;
    // The menu's workspace commands. NewWorkspace asks for a folder and makes
    // a workspace there (its files become the workspace's configuration
    // files), then opens it; ManageWorkspaces asks for a workspace folder and
    // opens it; ImportNetwork asks for configuration files and imports them.
    // Failures are shown and logged; what was open stays open.
    bool NewWorkspace(bool ask, QWidget* parent = nullptr);
    bool ManageWorkspaces(bool ask, QWidget* parent = nullptr);
    bool ImportNetwork(QWidget* parent = nullptr);
    // ExportNetwork asks for a folder and copies the configuration files of
    // the workspace's devices into it (asking before it replaces files).
    bool ExportNetwork(QWidget* parent = nullptr);
    // DeleteWorkspace asks for a workspace folder and, after the user
    // confirmed, deletes the workspace there (closing it first when it is the
    // open one); files of the user's in the folder stay and are named.
    // ResetWorkspace empties the open workspace after the user confirmed
    // (CWorkspaceRoot::ResetCurrent). DeleteWorkspaceDevices lets the user
    // pick devices and removes them after a confirmation
    // (CWorkspaceRoot::RemoveDevices). True when done.
    bool DeleteWorkspace(QWidget* parent = nullptr);
    bool ResetWorkspace(QWidget* parent = nullptr);
    bool DeleteWorkspaceDevices(QWidget* parent = nullptr);
    // A new map of the workspace: the map joins the workspace's maps when it
    // is saved into its map folder, so nothing is to be done now.
    bool AttachNewMap(const std::string& name, int) { return name.empty() || true; }

    // Backup writes the open workspace's folder into a ZIP file the user
    // names; restore asks for such a ZIP file, closes the workspace (asking
    // to save), replaces its files with the archive's (never writing outside
    // the workspace folder; an archive that holds no workspace is refused)
    // and opens it again. False with the reason in GetLastError().
    struct BackupRequest {
        int mode = 1;
        std::vector<std::pair<std::string, int>> items;
        std::string path; // the ZIP file; empty: ask the user
    };
    bool BackupWorkspace(const BackupRequest& request, QWidget* parent = nullptr);
    bool RestoreWorkspace(const BackupRequest& request, int mode, QWidget* parent = nullptr);

    // Snapshot of one device or of a list of devices into the workspace (not kept by this store:
    // 0, nothing to refresh).
    virtual int SnapshotDevice(const std::string& name, QWidget* frame);
    virtual int SnapshotDevices(const std::vector<std::string>& names, QWidget* frame);
    // Imports configuration files (a map's copies) into the workspace as ImportDeviceFiles does;
    // count gets the number imported. False without a workspace or when nothing was imported.
    virtual bool ImportMapConfigFiles(const std::vector<std::string>& paths, int& count, QWidget* parent);

private:
    void Adopt(QWidget* wnd, QWidget* parent, std::unique_ptr<QWidget>& orphan);

    QPointer<CDeviceTreeWnd> m_treeWnd;
    QPointer<CEmptyTreeWnd> m_emptyWnd;
    std::unique_ptr<QWidget> m_orphanTree;
    std::unique_ptr<QWidget> m_orphanEmpty;
    std::string m_lastError;
};
