/*
 * Builds the main window and is the meeting point for its commands, timers, posted messages and
 * dropped files. The constructor sets up the receiving objects, LoadFrame then builds bars, panes
 * and timers and publishes the frame to the rest of the program, and the destructor withdraws it
 * again. Menu and toolbar actions carry a command id into RouteFrameCommand; timers arrive in
 * OnTimer; paths from drops, recent files and a second instance end in OpenPath, which picks the
 * way to open them and tells the user about a failure. Progress and status text share a busy count
 * and a one-second timer.
 */
#include "app/CMainFrame.h"

#include "app/CGuiApp.h"
#include "app/frames/CExplorerFrame.h"
#include "app/ReportWindowHost.h"
#include "app/startpage/AdvertisementFetcher.h"
#include "app/startpage/AdvertisementLink.h"
#include "app/CPageGenericSetting.h"
#include "app/receiver/CMessageReceiverImpl.h"
#include "app/receiver/QXContextHelperImp.h"
#include "app/CQXChkUpdNotifierImpl.h"
#include "app/CQXTabClientWnd.h"
#include "app/MapWindowsGlue.h"
#include "app/MainfrmSubscriber.h"
#include "app/browser/ObjectBrowser.h"
#include "app/browser/ObjectBrowserManager.h"
#include "app/panes/CPropertyBar.h"
#include "devicetools/detector/CSkTipIpDlg.h"
#include "devicetools/detector/CWordCapture.h"
#include "facetpack/ResourceIds.h"
#include "facetpack/Resources.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "app/CSearchAndGuiMediator.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/IdleCmdUpdater.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecentFileList.h"
#include "outside/worksetstore/CBaseline.h"
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include "mapview/CTopologyView.h"
#include "platform/ui/ChildFrame.h"
#include "outside/graphics/CNetMap.h"
#include <QSettings>
#include <QDragEnterEvent>
#include <QDropEvent>
#include "update/QXChkUpdFacade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

#include <log4cpp/Category.hh>

namespace {
using facetpack::MenuItem;

// Turns one menu or toolbar definition into an action that only knows its command id; what the
// command does is decided when RouteFrameCommand runs. The owner frees the action, and an item
// without an icon, shortcut or tip simply goes without.
QAction* MakeAction(QObject* owner, const MenuItem& item, CMainFrame* frame)
{
    QString text = QString::fromStdString(item.text);
    auto* action = new QAction(text, owner);
    platform::SetActionCommandId(action, item.id);
    if (!item.shortcut.empty())
        action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
    if (!item.icon.empty()) {
        const QString path = facetpack::Resources::Instance().IconPath(item.icon);
        if (!path.isEmpty())
            action->setIcon(QIcon(path));
    }
    if (!item.tip.empty()) {
        const QString tip = QString::fromStdString(item.tip);
        // The tip holds the status line text and the tooltip, split by a line break: "Open a
        // map\nOpen" gives the status text "Open a map" and the tooltip "Open". Without a line
        // break both get the whole tip.
        action->setStatusTip(tip.section(QLatin1Char('\n'), 0, 0));
        action->setToolTip(tip.section(QLatin1Char('\n'), -1));
    }
    // The id is copied so that the lambda, which lives as long as the action, keeps no reference
    // to the definition.
    const UINT id = item.id;
    QObject::connect(action, &QAction::triggered, frame, [frame, id] { frame->RouteFrameCommand(id); });
    return action;
}

// The menu with the items the frame drops from it.
void FillMenu(QMenu* menu, const std::vector<MenuItem>& items, CMainFrame* frame, const std::vector<UINT>& removed)
{
    // Submenus are filled by recursion with the same removal list, so an item is dropped at
    // whatever depth it stands. The list is not applied to separators and popups themselves: they
    // stay even when the items around them go.
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            FillMenu(menu->addMenu(QString::fromStdString(item.text)), item.children, frame, removed);
        } else if (std::find(removed.begin(), removed.end(), item.id) == removed.end()) {
            menu->addAction(MakeAction(menu, item, frame));
        }
    }
}

QString LocalDateText()
{
    // The English day and month names whatever the desktop's language.
    return QLocale::c().toString(QDate::currentDate(), QStringLiteral("dddd MMMM dd, yyyy"));
}
} // namespace

CMainFrame::CMainFrame(const Options& options, QWidget* parent)
    : platform::MainFrameBase(parent), m_options(options), m_browserManager(std::make_unique<ObjectBrowserManager>())
{
    setObjectName(QStringLiteral("CMainFrame"));
    m_panes = std::make_unique<CQXDockingPaneManager>(this);
    m_tabClient = new CQXTabClientWnd(this);
    // Two entrances into the frame: the timer host calls OnTimer with the timer's id, and the
    // message target passes posted messages to WindowProc. Both are made here because LoadFrame
    // sets timers and hands out the target's handle.
    m_timers = new platform::TimerHost([this](platform::UINT_PTR id) { OnTimer(id); }, this);
    m_msgTarget = new platform::MessageTarget(
        [this](UINT msg, WPARAM w, LPARAM l) { return WindowProc(msg, w, l); }, this);
    m_subscriber = std::make_unique<MainfrmSubscriber>(this);
    m_adFetcher = std::make_unique<AdvertisementFetcher>();
    for (const int kind : {1281, 266, 267, 3585})
        EventDispatcher::Instance()->Register(kind, m_subscriber.get());
    RegisterCommands();
    m_receiver = std::make_unique<CMessageReceiverImpl>(this);
    m_receiverId = MessageDispatcher::Instance()->Register(m_receiver.get());
}

CMainFrame::~CMainFrame()
{
    log4cpp::Category::getInstance("gui").info("Enter CMainFrame::~CMainFrame");
    // The baseline centre forgets a window it made without a parent only when
    // it is next asked for it; asked now, while our panes still hold the
    // windows, it lets go of those that go with this frame.
    GuiBaselineCenter::Instance()->GetDeviceTreeWnd(nullptr, GetObjectBrowser());
    GuiBaselineCenter::Instance()->GetEmptyTreeWnd(nullptr, GetObjectBrowser());
    // Cleared only while this frame is still the registered one, so a frame that took its place
    // stays registered.
    if (GetMainShell() == this)
        SetMainShell(nullptr);
    QXContextHelperImp::Install(nullptr);
    if (MessageDispatcher::Instance()->GetMainWnd() == this)
        MessageDispatcher::Instance()->SetMainWnd(nullptr);
    // Each dispatcher holds a plain pointer, so the subscriber and the receiver are taken off its
    // list before they are destroyed; the other order would leave a pointer to a dead object.
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
    m_subscriber.reset();
    MessageDispatcher::Instance()->UnRegister(m_receiverId);
    m_receiver.reset();
    log4cpp::Category::getInstance("gui").info("Out CMainFrame::~CMainFrame");
    // Told to stop by the close; the thread never posts to the frame after this.
    m_adFetcher->Stop();
    m_adFetcher->Join();
    m_adFetcher->CloseHandles();
    // The table-browser frames leave the list as they go: they go while it is there.
    qDeleteAll(findChildren<CExplorerFrame*>());
}

IShellBrowser* CMainFrame::GetObjectBrowser()
{
    return GetBrowser();
}

ObjectBrowser* CMainFrame::GetBrowser() const
{
    return m_browserManager ? m_browserManager->GetBrowser() : nullptr;
}

CPropertyBar* CMainFrame::GetPropertyBar() const
{
    return m_propertyBar.data();
}

// False only when the status bar or one of the toolbars cannot be built; a missing menu, pane or
// saved layout leaves a usable frame. The status bar comes first, because the texts set further
// down go into its panes.
bool CMainFrame::LoadFrame()
{
    setWindowIcon(QIcon(facetpack::Resources::Instance().IconPath("kelmap")));
    if (!BuildStatusBar())
        return false;
    BuildMenuBar();
    if (!BuildToolbars())
        return false;

    m_tabClient->Attach(GetMdiArea(), [this](const QMimeData* data, Qt::DropAction, QPoint) {
        return OnDropData(data);
    });
    m_tabClient->RegisterDropTarget();

    setWindowTitle(QStringLiteral("Ferranox Deskhall"));
    SetStatusText("Ready");

    GuiSearchCenter::Instance()->SetMediator(SearchMediatorHolder::Instance().GetMediator(), this);
    GuiSearchCenter::Instance()->Prepare(0, 0);

    CreateMainPanes(); // a pane that cannot be made leaves the frame without it
    // The panes as the user left them at the last close.
    RestoreDockingLayout();

    // From here on other parts find the frame through these registrations; the destructor takes
    // them back one by one.
    MessageDispatcher::Instance()->SetMainWnd(this);
    SetMainShell(this);
    QXContextHelperImp::Install(this);

    // A minute tick, a single advertisement fetch 10 seconds after start, and a refresh of user
    // and date every 10 minutes, which also carries the date pane past midnight.
    m_timers->SetTimer(kMinuteTimer, 60000);
    m_timers->SetOneShotTimer(kAdvertTimer, 10000);
    m_timers->SetTimer(kDateTimer, 600000);

    SetupIpCapture();
    GuiDesignCenter::Instance()->OnMainFrameCreated(this);

    // Checker and notifier exist only when the updater started the program; OnTimer tests for the
    // checker before it uses it. The check runs 200 ms later, from the event loop, so it does not
    // hold up start-up.
    if (m_options.startedByUpdater) {
        m_updateChecker = std::make_unique<QXChkUpdFacade>();
        m_updateNotifier = std::make_unique<CQXChkUpdNotifierImpl>(m_msgTarget->GetHandle());
        SetUpdateFolders(m_updateChecker.get());
        m_updateChecker->SetCloseLimit(kUpdateCloseLimit);
        m_timers->SetOneShotTimer(kUpdateTimer, 200);
    }

    CSkTipIpDlg::Instance().CreateTip();

    GuiBaselineCenter::Instance()->GetDeviceTreeWnd(nullptr, GetObjectBrowser());
    GuiBaselineCenter::Instance()->GetEmptyTreeWnd(nullptr, GetObjectBrowser());

    setAcceptDrops(true);

    // Made after the bars, because it is given the menu bar and both toolbars to keep up to date.
    // The lambda looks up the command start afresh each time, so the state follows the active
    // window.
    m_idleUpdater = new platform::IdleCmdUpdater(
        [this]() -> platform::CmdTarget* { return GetCommandStart(); }, this);
    m_idleUpdater->AddWidget(menuBar());
    m_idleUpdater->AddWidget(m_standardBar);
    m_idleUpdater->AddWidget(m_mapBar);
    m_mapGlue = new MapWindowsGlue(this, m_idleUpdater);
    return true;
}

void CMainFrame::BuildMenuBar()
{
    const facetpack::MenuDef* def = facetpack::Resources::Instance().FindMenu(IDR_MAINFRAME_PRO_SK);
    // Without a definition the menu bar stays empty and start-up goes on, unlike a missing
    // toolbar, which fails LoadFrame.
    if (!def)
        return;
    // Items this frame does not offer: the sketch edition link always, the update check unless the
    // updater started the program, and the home page unless the run model is 2.
    std::vector<UINT> removed{ID_GET_SKETCHEDITION};
    if (!m_options.startedByUpdater)
        removed.push_back(ID_TOOLS_CHECKUPDATE);
    if (m_options.runModel != 2)
        removed.push_back(ID_SHOW_HOME);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu Bar"));
    for (const MenuItem& top : def->items) {
        if (!top.IsPopup())
            continue;
        QMenu* menu = bar->addMenu(QString::fromStdString(top.text));
        FillMenu(menu, top.children, this, removed);
        // Only the first "&File" menu gets the recent files, and m_recentMenu marks that it has
        // them. The test is on the exact text with its ampersand, so renaming the menu in the
        // resources would lose the submenu.
        if (m_recentMenu || top.text != "&File")
            continue;
        // The recent files, above Exit.
        QAction* exitAction = nullptr;
        for (QAction* a : menu->actions())
            if (platform::ActionCommandId(a) == ID_APP_EXIT)
                exitAction = a;
        m_recentMenu = new QMenu(QStringLiteral("Recent &Files"), menu);
        m_recentMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
        // Both inserts go before Exit, which gives the order recent files, separator, Exit. When
        // no Exit is found the pointer is null and Qt appends them at the end instead.
        menu->insertMenu(exitAction, m_recentMenu);
        menu->insertSeparator(exitAction);
        connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(); });
        // Filled once now and again at each opening, so the submenu shows the list as it is at
        // that moment.
        FillRecentFilesMenu();
    }
}

bool CMainFrame::BuildToolbars()
{
    // Builds one bar from its definition, or answers null without one. The zoom entry becomes a
    // combo box instead of a button, and entries with id 0 are left out.
    const auto build = [this](UINT id, const QString& caption) -> QToolBar* {
        const facetpack::ToolbarDef* def = facetpack::Resources::Instance().FindToolbar(id);
        if (!def)
            return nullptr;
        auto* bar = new QToolBar(caption, this);
        bar->setObjectName(caption);
        for (const MenuItem& button : def->buttons) {
            if (button.IsSeparator())
                bar->addSeparator();
            else if (button.id == ID_CURRENT_ZOOM)
                AddZoomBox(bar);
            else if (button.id != 0)
                bar->addAction(MakeAction(bar, button, this));
        }
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    m_standardBar = build(IDR_MAINFRAME_SK, QStringLiteral("Standard Bar"));
    m_mapBar = build(IDR_MAINFRAME_FOR_MAP, QStringLiteral("Kel-map Bar"));
    return m_standardBar && m_mapBar;
}

void CMainFrame::AddZoomBox(QToolBar* bar)
{
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_zoomBox->setFixedWidth(60);
    // A zoom typed into the box ("250%" or "250") applies on Enter.
    m_zoomBox->setEditable(true);
    // Typed values are not added to the list, so findText keeps telling the fixed entries from
    // free text.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : {"500%", "300%", "200%", "150%", "120%", "100%", "50%", "25%", "5%"})
        m_zoomBox->addItem(QString::fromLatin1(entry));
    m_zoomBox->setEnabled(false);
    // A widget in a toolbar is shown and hidden through its action, so the action is kept;
    // SyncZoomBox uses it.
    m_zoomAction = bar->addWidget(m_zoomBox);
    m_zoomAction->setVisible(false);
    // Sent only for a choice by the user, not when SyncZoomBox sets the index, so showing the zoom
    // does not set it again. "150%" loses its last character and becomes 1.5; every list entry
    // must therefore end in one sign.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        if (CTopologyView* view = GetActiveTopologyView())
            view->OnSetZoom(m_zoomBox->itemText(index).chopped(1).toDouble() / 100.0);
    });
    connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        CTopologyView* view = GetActiveTopologyView();
        // Text equal to a list entry is left alone here; other text goes to the view to be read.
        // The box is then set from the map again, so text that did not become the zoom does not
        // stay in it.
        if (view && m_zoomBox->findText(m_zoomBox->currentText()) < 0)
            view->ZoomFromText(m_zoomBox->currentText());
        SyncZoomBox();
    });
    // The box follows the active window: shown and enabled over a map.
    connect(this, &platform::MainFrameBase::activeChildChanged, this, [this] {
        SyncZoomBox();
        WatchTabBars();
    });
    connect(this, &platform::MainFrameBase::tabGroupsChanged, this, [this] { WatchTabBars(); });
}

void CMainFrame::SyncZoomBox()
{
    if (!m_zoomBox)
        return;
    CTopologyView* view = GetActiveTopologyView();
    m_zoomBox->setEnabled(view != nullptr);
    m_zoomAction->setVisible(view != nullptr);
    // The entry of the map's zoom, or its text when it lies between entries.
    if (view && view->GetNetMap()) {
        // A zoom of 1.2 gives "120%" and selects that entry. A zoom of 0.75 gives "75%", which is
        // not in the list: the index becomes -1, which clears the box, and the text is then
        // written in.
        const QString text = QStringLiteral("%1%").arg(qRound(view->GetNetMap()->GetZoom() * 100.0));
        const int index = m_zoomBox->findText(text);
        m_zoomBox->setCurrentIndex(index);
        if (index < 0)
            m_zoomBox->setEditText(text);
    }
}

bool CMainFrame::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    if (!bar)
        return false;
    // Each label is named "pane<id>" and added to the right of those before it, so the order of
    // these calls is the order on screen. It must match the order in LayoutStatusPanes.
    const auto pane = [bar](UINT id) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(id));
        bar->addPermanentWidget(label);
        return label;
    };
    m_taskPane = pane(ID_INDICATOR_TASK);
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("pane%1").arg(ID_INDICATOR_PROGRESS));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    bar->addPermanentWidget(m_progress);
    m_adLink = pane(ID_INDICATOR_ADVERTIZEMENT);
    // Keeps only http/https links; a click runs the link command.
    m_adLinkHandler = new AdvertisementLink(m_adLink, [this] { RouteFrameCommand(IDC_STATIC_CANCEL2); }, this);
    m_messagePane = pane(ID_INDICATOR_MESSAGE);
    m_userPane = pane(ID_INDICATOR_USER);
    m_datePane = pane(ID_INDICATOR_TIMER);
    LayoutStatusPanes();
    m_userPane->setText(QString::fromStdString(CGlobalSet::Instance()->GetCurUser()));
    return true;
}

QLabel* CMainFrame::GetStatusPane(UINT id) const
{
    // The progress pane is a bar and no label, so its id gives null like an unknown one.
    switch (id) {
    case ID_INDICATOR_TASK:
        return m_taskPane;
    case ID_INDICATOR_ADVERTIZEMENT:
        return m_adLink;
    case ID_INDICATOR_MESSAGE:
        return m_messagePane;
    case ID_INDICATOR_USER:
        return m_userPane;
    case ID_INDICATOR_TIMER:
        return m_datePane;
    default:
        return nullptr;
    }
}

// The date pane has a fixed 210 pixels and the other five share the rest in parts that add up to
// one. A width of 1110 leaves 900, giving 200, 150, 300, 100 and 150. Division rounds down, so the
// sum can be a few pixels short but never wider than the window, unless that is narrower than 210;
// then the five get 0.
std::array<int, 6> CMainFrame::StatusPaneWidths(int windowWidth)
{
    const int w = std::max(0, windowWidth - 210);
    return {w * 2 / 9, w / 6, w / 3, w / 9, w / 6, 210};
}

void CMainFrame::LayoutStatusPanes()
{
    // A resize can arrive before BuildStatusBar has run. The first label stands for all six, since
    // they are made together before the first layout.
    if (!m_taskPane)
        return;
    const std::array<int, 6> widths = StatusPaneWidths(frameGeometry().width());
    QWidget* const panes[6] = {m_taskPane, m_progress, m_adLink, m_messagePane, m_userPane, m_datePane};
    for (int i = 0; i < 6; ++i)
        panes[i]->setFixedWidth(widths[i]);
    UpdateDatePane();
}

void CMainFrame::UpdateDatePane()
{
    if (m_datePane)
        m_datePane->setText(LocalDateText());
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    platform::MainFrameBase::resizeEvent(event);
    LayoutStatusPanes();
}

void CMainFrame::SetStatusText(const char* text)
{
    // The text is kept as well as shown, because the busy timer writes it into the pane again at
    // each tick. Null clears it.
    m_statusText = text ? QString::fromUtf8(text) : QString();
    if (m_taskPane)
        m_taskPane->setText(m_statusText);
}

// One call with three meanings: a negative done starts work of unknown length, done equal to total
// ends it, anything else shows a share. SetProgress(30, 120) sets the bar to a quarter of
// kProgressSteps. Starts are counted, so the busy timer runs until the last of several overlapping
// jobs has ended.
void CMainFrame::SetProgress(int done, int total)
{
    if (done < 0) {
        ++m_busyCount;
        if (!m_timers->IsTimerActive(kBusyTimer))
            m_timers->SetTimer(kBusyTimer, 1000);
        // In this mode the bar moves one step a second up to the configured maximum and then
        // starts again.
        m_progress->setRange(0, CGlobalSet::Instance()->GetProgressMax());
        m_progress->setValue(0);
    } else if (done != total) {
        // A total of 0 cannot be scaled; the bar keeps its place.
        if (total != 0)
            m_progress->setValue(static_cast<int>(static_cast<long long>(done) * kProgressSteps / total));
    } else {
        // An end without a start leaves the count at 0.
        m_busyCount = std::max(0, m_busyCount - 1);
        if (m_timers->IsTimerActive(kBusyTimer) && m_busyCount <= 0)
            m_timers->KillTimer(kBusyTimer);
        m_progress->setRange(0, kProgressSteps);
        m_progress->setValue(0);
    }
}

void CMainFrame::OnTimer(platform::UINT_PTR id)
{
    switch (id) {
    case kUpdateTimer:
        m_timers->KillTimer(kUpdateTimer);
        if (m_updateChecker)
            m_updateChecker->CheckByThread(m_updateNotifier.get(), false);
        break;
    case kBusyTimer:
        // An empty status text means there is nothing to report: pane and bar are cleared, and the
        // timer ends here once no job is counted.
        if (m_statusText.isEmpty()) {
            if (m_busyCount == 0)
                m_timers->KillTimer(kBusyTimer);
            m_taskPane->clear();
            m_progress->setValue(0);
            return;
        }
        m_taskPane->setText(m_statusText);
        // At the maximum the bar goes back to the minimum, so it keeps moving however long the
        // work lasts.
        m_progress->setValue(m_progress->value() >= m_progress->maximum() ? m_progress->minimum()
                                                                           : m_progress->value() + 1);
        break;
    case kDateTimer:
        m_userPane->setText(QString::fromStdString(CGlobalSet::Instance()->GetCurUser()));
        UpdateDatePane();
        break;
    case kAdvertTimer:
        // The fetch happens once per run; its thread gets the message target's handle and not the
        // frame.
        m_timers->KillTimer(kAdvertTimer);
        m_adFetcher->Start(m_msgTarget->GetHandle());
        break;
    default:
        break;
    }
}

void CMainFrame::SetupIpCapture()
{
    // The capture of words under the mouse works inside the program's own text
    // views; there is no desktop-wide control to start, so nothing can fail here.
    if (!CGlobalSet::Instance()->GetIPCapture())
        return;
    // Owned by the frame; the application forgets the filter when it goes.
    qApp->installEventFilter(new CWordCapture(this));
}

bool CMainFrame::IsPaneOpen(UINT id) const
{
    return !m_panes->IsClosed(static_cast<int>(id));
}

void CMainFrame::SelectPane(UINT id)
{
    m_panes->SelectPane(static_cast<int>(id));
}

// Tells whether the pane exists, which SelectPane alone does not report.
bool CMainFrame::SelectDockingPane(UINT paneId)
{
    if (!m_panes->FindPane(static_cast<int>(paneId)))
        return false;
    m_panes->SelectPane(static_cast<int>(paneId));
    return true;
}

void CMainFrame::SetPaneTitle(UINT id, const QString& text)
{
    m_panes->SetTitle(static_cast<int>(id), text);
}

void CMainFrame::ShowDockingPane(UINT paneId, bool show)
{
    const int id = static_cast<int>(paneId);
    if (show) {
        // The window is attached before the pane is shown, so the pane does not open empty.
        AttachPaneWindow(paneId);
        m_panes->ShowPane(id);
    } else {
        m_panes->ClosePane(id);
    }
    if (id != static_cast<int>(ID_PROJECT_PANE) || !m_panes->FindPane(id))
        return;
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    const bool hasDevices = network && network->GetDevices().GetCount() != 0;
    GuiBaselineCenter* centre = GuiBaselineCenter::Instance();
    // The pane's data value records which tree it holds: 0 the empty one, 1 the device tree. The
    // window is exchanged only when that no longer fits the network, so the first call after
    // devices appear swaps 0 for 1 and a repeated call changes nothing. Set the value together
    // with the window.
    if (hasDevices && m_panes->GetData(id) == 0) {
        m_panes->AttachWindow(id, centre->GetDeviceTreeWnd(this, GetObjectBrowser()));
        m_panes->SetData(id, 1);
    } else if (!hasDevices && m_panes->GetData(id) == 1) {
        m_panes->AttachWindow(id, centre->GetEmptyTreeWnd(this, GetObjectBrowser()));
        m_panes->SetData(id, 0);
    }
}

void CMainFrame::ShowWorkspacePanes()
{
    ShowDockingPane(ID_PROJECT_PANE, true);
}

void CMainFrame::HideWorkspacePanes()
{
    m_panes->CloseAll();
}

// Serves both the window area and the frame's own drop event. True when at least one file was
// opened or imported; the caller accepts the drop on it.
bool CMainFrame::OnDropData(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    bool opened = false;
    // With a workspace open, dropped files that are no maps are imported into
    // it as configuration files.
    std::vector<std::string> imports;
    // Read once before the loop: a workspace that this same drop opens does not turn the files
    // after it into imports.
    const bool workspace = QXRoot::Instance()->GetCurrentBaseline() != nullptr;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            platform::MessageBox(this, QStringLiteral("'%1' is no local file; it is not opened.").arg(url.toString()),
                                 QString(), platform::MB_OK | platform::MB_ICONWARNING);
            continue;
        }
        const QFileInfo info(url.toLocalFile());
        if (workspace && info.isFile() && info.suffix().compare(QLatin1String("xmap"), Qt::CaseInsensitive) != 0) {
            imports.push_back(info.absoluteFilePath().toStdString());
            continue;
        }
        // OpenPath stands on the left of the "or", so it still runs for each path after one has
        // been opened.
        opened = OpenPath(url.toLocalFile()) || opened;
    }
    if (!imports.empty()) {
        GuiBaselineCenter* centre = GuiBaselineCenter::Instance();
        const int copied = centre->ImportDeviceFiles(imports);
        // A partly successful import counts as success, and its message also lists what was left
        // out.
        QString text = copied > 0 ? QStringLiteral("%1 configuration files were imported.").arg(copied)
                                  : QStringLiteral("The dropped files could not be imported into the workspace.");
        if (!centre->GetLastError().empty())
            text += QStringLiteral("\nNot imported:\n") + QString::fromStdString(centre->GetLastError());
        platform::MessageBox(this, text, QString(),
                             platform::MB_OK | (copied > 0 ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING));
        opened = copied > 0 || opened;
        // The imported devices go on a map.
        if (copied > 0 && m_mapGlue)
            m_mapGlue->PlaceImportedDevices(imports);
    }
    return opened;
}

// Tries the kinds in a fixed order: a map by its suffix in any case, then a workspace, then a
// report. What none of them takes is logged and shown with the reason, so a caller needs no
// message of its own.
bool CMainFrame::OpenPath(const QString& path)
{
    log4cpp::Category& log = log4cpp::Category::getInstance("gui");
    const QFileInfo info(path);
    if (info.isFile() && info.suffix().compare(QLatin1String("xmap"), Qt::CaseInsensitive) == 0)
        return GuiMapCenter::Instance()->OpenMapFileReporting(info.absoluteFilePath().toStdString(), this) != nullptr;
    std::string folder = info.absoluteFilePath().toStdString();
    // Choosing the database file inside a workspace means the folder around it.
    if (info.isFile() && info.fileName() == QLatin1String(CBaseline::kDatabaseName))
        folder = info.absolutePath().toStdString();
    if (CBaseline::IsWorkspaceFolder(folder)) {
        GuiBaselineCenter* centre = GuiBaselineCenter::Instance();
        if (!centre->OpenWorkspace(folder, false)) {
            const QString text = QStringLiteral("The workspace '%1' cannot be opened: %2")
                                     .arg(path, QString::fromStdString(centre->GetLastError()));
            log.warn(text.toStdString());
            platform::MessageBox(this, text, QString(), platform::MB_OK | platform::MB_ICONWARNING);
            return false;
        }
        centre->ShowOpenNotice(this);
        return true;
    }
    if (info.isFile() && ReportWindowHost::OpenReportFile(this, info.absoluteFilePath()))
        return true;
    const QString why = !info.exists() ? QStringLiteral("it does not exist")
                                       : QStringLiteral("it is neither a Kel-map (.xmap) nor a workspace folder");
    const QString text = QStringLiteral("'%1' cannot be opened: %2.").arg(path, why);
    log.warn(text.toStdString());
    platform::MessageBox(this, text, QString(), platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

// False when no layout is saved or the pane manager refuses it; the panes then stay as
// CreateMainPanes left them.
bool CMainFrame::RestoreDockingLayout()
{
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ferranox"),
                      QCoreApplication::applicationName());
    const QByteArray layout = profile.value(QString::fromLatin1(kLayoutKey)).toByteArray();
    if (layout.isEmpty() || !m_panes->SetLayout(layout))
        return false;
    // Only open panes get their window now; a closed one gets it when ShowDockingPane opens it.
    for (const auto& [id, dock] : m_panes->Panes())
        if (!m_panes->IsClosed(id))
            AttachPaneWindow(static_cast<UINT>(id));
    return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (OnDropData(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CMainFrame::ChangeLiveRetrievalCount(int delta)
{
    m_liveRetrievalCount += delta;
    if (m_liveRetrievalCount < 0)
        log4cpp::Category::getInstance("gui").warn("the live-retrieval count fell below 0");
}

void CMainFrame::FillRecentFilesMenu()
{
    CGuiApp* app = CGuiApp::Instance();
    if (!m_recentMenu)
        return;
    // Rebuilt from nothing each time, with one disabled entry standing in when there is no list or
    // it is empty.
    m_recentMenu->clear();
    platform::RecentFileList* recent = app ? app->GetRecentFileList() : nullptr;
    if (!recent || recent->GetSize() == 0) {
        m_recentMenu->addAction(QStringLiteral("Recent File"))->setEnabled(false);
        return;
    }
    recent->FillMenu(*m_recentMenu, [this, recent](int index) {
        // The path is taken before OpenPath runs, because the index means something only while the
        // list is unchanged. An entry is removed only when opening failed and the file is gone;
        // one that exists but cannot be opened stays.
        const QString path = recent->GetEntry(index);
        if (!OpenPath(path) && !QFileInfo::exists(path))
            recent->Remove(path);
    });
}

void CMainFrame::OnHelpFinder()
{
    if (CGuiApp* app = CGuiApp::Instance(); app && app->GetHelpService())
        app->GetHelpService()->HtmlHelp(IDR_MAINFRAME_PRO_SK);
}

void CMainFrame::OnHelp()
{
    CGuiApp* app = CGuiApp::Instance();
    platform::HelpService* help = app ? app->GetHelpService() : nullptr;
    if (!help)
        return;
    // The topic of the active window when the help map names one, else the contents.
    const QWidget* active = QApplication::activeWindow();
    const QVariant id = active ? active->property("helpId") : QVariant();
    // The contents page is the fallback in both cases: the window has no "helpId", or the help
    // service has no topic for it.
    if (!id.isValid() || !help->HtmlHelp(id.toUInt()))
        help->HtmlHelp(IDR_MAINFRAME_PRO_SK);
}
