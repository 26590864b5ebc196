#pragma once
// The program's one top-level window: an MDI frame (map windows as tabs) with
// the menu bar, the "Standard Bar" and "Kel-map Bar" toolbars, a status bar of
// six panes, the docking panes by id, the timers and the update checker. It
// is the main window of the message bus and of the program's adaptors.
//
// Ownership: the frame owns its pane manager, tab client, timers, message
// target, idle updater, update checker and notifier and its event
// subscriber; pane windows from the centres belong to their panes (Qt
// parents). Closing (closeEvent) asks its questions first; a refused close
// leaves everything as it was. GUI thread only.
#include "app/CQXDockingPaneManager.h"
#include "app/IShellFrame.h"
#include "outside/basekit/IMessageWindow.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/TimerHost.h"

#include <QPointer>
#include <QTabBar>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AdvertisementFetcher;
class AdvertisementLink;
class CMessageReceiverImpl;
class IExplorerFrame;
class CQXChkUpdNotifierImpl;
class QAction;
class QComboBox;
class QTabBar;
class QMenu;
class CStartupView;
class CQXTabClientWnd;
class CTopologyView;
class MapWindowsGlue;
class MainfrmSubscriber;
class ObjectBrowser;
class ObjectBrowserManager;
class CPropertyBar;
class QLabel;
class QMimeData;
class QProgressBar;
class QToolBar;
class QXChkUpdFacade;
namespace platform {
class IdleCmdUpdater;
class MessageTarget;
} // namespace platform

class CMainFrame : public platform::MainFrameBase, public IMessageWindow, public IShellFrame {
    Q_OBJECT
public:
    static constexpr UINT kBusyTimer = 5201;
    static constexpr UINT kMinuteTimer = 5202;
    static constexpr UINT kDateTimer = 5204;
    static constexpr UINT kUpdateTimer = 5205;
    static constexpr UINT kAdvertTimer = 5206;
    static constexpr int kProgressSteps = 14;
    // How long the close waits for a running update check.
    static constexpr std::chrono::milliseconds kUpdateCloseLimit{5000};
    // The docking layout's key in the registry profile.
    static constexpr const char* kLayoutKey = "Layout";

    struct Options {
        bool startedByUpdater = false;
        int runModel = 0;
    };

    explicit CMainFrame(const Options& options, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Window creation; false when the status bar, menu or toolbars cannot be made.
    bool LoadFrame();

    // IShellFrame.
    platform::MainFrameBase* GetFrame() override { return this; }
    IShellBrowser* GetObjectBrowser() override;
    ObjectBrowser* GetBrowser() const;
    CPropertyBar* GetPropertyBar() const;
    void ShowDockingPane(UINT paneId, bool show) override;
    bool SelectDockingPane(UINT paneId) override;

    // IMessageWindow: numbered messages to the frame.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsWindow() const override { return true; }
    platform::MessageTarget* GetMessageTarget() const { return m_msgTarget; }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    CTopologyView* GetActiveTopologyView() const;
    // Repaints every open map view.
    void RefreshMapViews();
    bool IsPaneOpen(UINT id) const;
    void SelectPane(UINT id);
    void SetPaneTitle(UINT id, const QString& text);
    CQXDockingPaneManager& GetPaneManager() { return *m_panes; }
    CQXTabClientWnd* GetTabClient() const { return m_tabClient; }

    // Status bar.
    void SetStatusText(const char* text);
    const QString& GetStatusText() const { return m_statusText; }
    void SetProgress(int done, int total);
    int GetBusyCount() const { return m_busyCount; }
    void ShowWorkspacePanes();
    void HideWorkspacePanes();
    void UpdateDatePane();
    void LayoutStatusPanes();
    // Pane widths for a window width: 156, 157, 171, 158, 159, 2752.
    static std::array<int, 6> StatusPaneWidths(int windowWidth);
    QLabel* GetStatusPane(UINT id) const;
    QProgressBar* GetProgressCtrl() const { return m_progress; }

    // Timers.
    platform::TimerHost& GetTimers() { return *m_timers; }
    void OnTimer(platform::UINT_PTR id);

    // Docking panes (Part of creation).
    int CreateMainPanes();
    bool AttachPaneWindow(UINT paneId);
    void SaveDockingLayout();
    void SaveDockingLayout(const QByteArray& layout);

    QToolBar* GetStandardBar() const { return m_standardBar; }
    QToolBar* GetMapBar() const { return m_mapBar; }
    QXChkUpdFacade* GetUpdateChecker() const { return m_updateChecker.get(); }
    CQXChkUpdNotifierImpl* GetUpdateNotifier() const { return m_updateNotifier.get(); }
    const Options& GetOptions() const { return m_options; }

    // The close sequence; false when the close was refused (the frame stays).
    bool OnClose();
    // The install-now choice of the update result (process-wide).
    static void SetInstallNow(bool on);
    static bool GetInstallNow();
    // Starts the updater after the close (program folder + "updater", the
    // arguments {"update"}); while one is set the program is not started
    // (tests record it). An empty launcher restores the real start.
    using UpdaterLauncher =
        std::function<void(const std::string& program, const std::vector<std::string>& arguments)>;
    static void SetUpdaterLauncher(UpdaterLauncher launcher);

    // Data dropped on the frame or its tabs: map files are opened, a dropped
    // workspace folder is opened; anything else is refused with a message.
    bool OnDropData(const QMimeData* data);
    // Opens a map file or a workspace folder (dropped, handed over by a second
    // instance, chosen from the recent files); a failure is shown and logged.
    bool OpenPath(const QString& path);

    // Routing: the update gate of the four workspace pane toggles, then the
    // message bus's receivers, then this frame's command map.
    bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    // Opens a web address of the Help menu (http and https only); tests
    // replace the opener. An empty opener restores the desktop's.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    bool OpenUrl(const std::string& url);

    // Operations other parts of the program call.
    void ShowDeviceProperty(const char* name);
    void SelectDrawingSymbol(int symbolId);
    LRESULT PlaceDevicesOnMap(WPARAM mode, const std::map<std::string, int>* devices);
    void ToggleDockingPane(UINT paneId);
    // The name of the object browser's selected item; empty without one.
    std::string SelectedDeviceName();
    bool IsWorkspaceOpen() const;

    // The live-retrieval count (busy begin and end of the message receiver);
    // while it is above 0 the workspace is not closed.
    int GetLiveRetrievalCount() const { return m_liveRetrievalCount; }
    void ChangeLiveRetrievalCount(int delta);

    // Longer commands.
    void OnCreateTechSupportLog();
    void OnImportServers();
    void OnExportServers();
    void OnEndSystemSettings();
    // After the workspace's store lost or gained devices: the object browser
    // and the table-browser frames show it anew.
    void RefreshAfterStoreChange();
    void OnExportDeviceNames();
    void OnBuildTopology();
    void OnRebuildTopology();
    void MapDeviceGroups(const std::vector<std::vector<std::string>>* groups, CTopologyView* view);
    void OnMapPickedDevices();
    void OnSaveNow(bool withUntitled);
    // The support-log archive of the log folder and live-access folder into zipPath;
    // false with the reason.
    static bool WriteSupportLog(const std::string& zipPath, const std::string& logFolder,
                                const std::string& liveAccessFolder, std::string& error);

    // The table-browser frames (the object browser's tables). Open shows the
    // table in a new frame, or brings the frame that shows it already to the
    // front and answers null; the factory makes the frames (null: the
    // table-browser frame's own).
    using ExplorerFrameFactory = std::function<IExplorerFrame*(CMainFrame& frame, const QString& title, void* context)>;
    static void SetExplorerFrameFactory(ExplorerFrameFactory factory);
    IExplorerFrame* OpenExplorerFrame(int tableId, int recordKey, void* context);
    void RemoveExplorerFrame(int tableId, int recordKey);
    void RemoveExplorerFrame(const IExplorerFrame* frame);
    void CloseExplorerFrames();
    void RefreshExplorerFrames();
    std::size_t GetExplorerFrameCount() const { return m_explorers.size(); }

    // Help: F1 and Help Topics.
    void OnHelpFinder();
    void OnHelp();
    QComboBox* GetZoomBox() const { return m_zoomBox; }

    // The map tabs: a press on a tab (WM_LBUTTONDOWN or WM_RBUTTONDOWN at the
    // tab bar's point) of the tab group pressed (the first one for a message
    // that no press of a tab bar sent); the right button opens the tabs' menu,
    // which acts on that group. Tests choose from the menu through the
    // chooser (its answer is the command, 0 none).
    LRESULT OnTabMouse(WPARAM mouse, QPoint point);
    using PopupChooser = std::function<UINT(QMenu& menu)>;
    static void SetPopupChooser(PopupChooser chooser);
    // The tab bar of a tab group (0: the first), null when it has none yet.
    QTabBar* GetTabBar(int group = 0);
    QMenu* GetRecentFilesMenu() const { return m_recentMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenuBar();
    void RegisterMapCommands();
    void RegisterWorkspaceCommands();
    void RegisterToolCommands();
    void RegisterViewCommands();
    void FillRecentFilesMenu();
    // Watches the tab bar of every tab group (groups come and go).
    void WatchTabBars();
    bool RestoreDockingLayout();
    bool BuildToolbars();
    void AddZoomBox(QToolBar* bar);
    void SyncZoomBox();
    bool BuildStatusBar();
    void RegisterCommands();
    void SetupIpCapture();
    void OnUpdateResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddDroppedDevice(const char* text, bool useActive);
    void OnIdleUpdate();

    const Options m_options;
    std::unique_ptr<ObjectBrowserManager> m_browserManager;
    QPointer<CPropertyBar> m_propertyBar; // child of its pane
    std::unique_ptr<CQXDockingPaneManager> m_panes;
    CQXTabClientWnd* m_tabClient = nullptr; // child
    QString m_statusText;
    int m_liveRetrievalCount = 0;
    int m_busyCount = 0;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_mapBar = nullptr;
    QLabel* m_taskPane = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_adLink = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_userPane = nullptr;
    QLabel* m_datePane = nullptr;
    std::unique_ptr<QXChkUpdFacade> m_updateChecker;
    std::unique_ptr<CQXChkUpdNotifierImpl> m_updateNotifier;
    std::unique_ptr<MainfrmSubscriber> m_subscriber;
    std::unique_ptr<AdvertisementFetcher> m_adFetcher;
    AdvertisementLink* m_adLinkHandler = nullptr; // child
    QPointer<CStartupView> m_startPage;            // its MDI child owns it
    platform::TimerHost* m_timers = nullptr;           // child
    platform::MessageTarget* m_msgTarget = nullptr;    // child
    platform::IdleCmdUpdater* m_idleUpdater = nullptr; // child
    MapWindowsGlue* m_mapGlue = nullptr; // child
    bool m_closed = false;
    std::unique_ptr<CMessageReceiverImpl> m_receiver;
    int m_receiverId = 0;
    QComboBox* m_zoomBox = nullptr;   // on the map bar
    QAction* m_zoomAction = nullptr;  // the map bar's place of the box
    QMenu* m_recentMenu = nullptr; // in the menu bar
    std::vector<QPointer<QTabBar>> m_tabBars; // the tab groups' bars that are watched
    QPointer<QTabBar> m_pressedTabBar;         // the bar of the press being handled
    int m_checkUpdateState = 0;               // 0 not set, 1 "Check Update", 2 "Checking patch"
    std::vector<IExplorerFrame*> m_explorers; // not owned: each goes with its window
};
