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
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQXChkUpdNotifierImpl;
class CQXTabClientWnd;
class CTopologyView;
class MainfrmSubscriber;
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
    IShellBrowser* GetObjectBrowser() override { return nullptr; }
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
    // The layout saved at the last close, when there is one; panes it opens
    // get their windows. False when there is none or it does not fit.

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

    // Data dropped on the frame or its tabs: map files are opened.
    bool OnDropData(const QMimeData* data);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenuBar();
    bool BuildToolbars();
    bool BuildStatusBar();
    void RegisterCommands();
    void SetupIpCapture();
    void OnUpdateResult(WPARAM wParam, LPARAM lParam);
    void OnIdleUpdate();

    const Options m_options;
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
    platform::TimerHost* m_timers = nullptr;           // child
    platform::MessageTarget* m_msgTarget = nullptr;    // child
    platform::IdleCmdUpdater* m_idleUpdater = nullptr; // child
    bool m_closed = false;
};
