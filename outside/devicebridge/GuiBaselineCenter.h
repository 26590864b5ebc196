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

    // Opens a search result that names a workspace object (not kept by this
    // store: false).
    bool OpenSearchResult(const std::string& text, int resultType);
    // Copies configuration files into the open workspace's configuration
    // folder and rebuilds its network. Names that would leave the folder are
    // refused. The number of files copied; -1 without a workspace.
    int ImportDeviceFiles(const std::vector<std::string>& files);
    // Backup and restore of whole workspaces are not offered by this store:
    // false, and the reason in GetLastError().
    bool BackupWorkspace(const std::string& request);
    bool RestoreWorkspace(const std::string& request, int mode);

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
