/*
 * Shows the start page in a text browser and turns program events into posted messages, so the
 * page work is done in WindowProc. OnInitialUpdate shows the page at hand and starts a worker,
 * whose end comes back as kRefreshed and brings up the new copy. Navigate drops the handlers of
 * the former page and posts kConnect; dispatcher events reach the same connecting step through
 * kRelay or kConnectUnlessOpening. m_connected keeps that step from repeating for one page, and
 * m_opening holds back kConnectUnlessOpening while a recent workspace opens.
 */
#include "app/startpage/CStartupView.h"

#include "app/IShellFrame.h"

#include "app/startpage/StartPageDownload.h"
#include "app/startpage/WebLinkOpener.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/EventSubscriber.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/ui/MainFrameBase.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

constexpr int kDeviceEvent = 265;
constexpr int kWorkspaceEvent = 266;
constexpr int kSubscribedKinds[] = {265, 1281, 267, 266};

// The workspace side as this program has it: the workspace root keeps no
// list of recent workspaces, so there is nothing to open from one.
class ProgramWorkspaces : public IStartPageWorkspaces {
public:
    std::vector<MostRecentBaseline> GetMostRecentBaselines() override { return {}; }
    CBaseline* GetCurrentBaseline() override { return QXRoot::Instance()->GetCurrentBaseline(); }
    bool ConfirmOpenBaseline(const QXGuid2&, CBaseline*, QWidget*) override { return false; }
    bool OpenProject(const QXGuid2&, const QXGuid2&, bool) override { return false; }
    void OnWorkspaceClosing() override {}
};

} // namespace

// Shared by the view and its worker through a shared_ptr, so it outlives whichever ends first.
// cancel is atomic because the transfer reads it without the lock; done is read and written under
// lock, and ended signals its change.
struct CStartupView::Refresh {
    std::atomic<bool> cancel{false};
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread worker;
};

// Runs on whatever thread publishes: it only posts to the view's handle, and
// a post to a view that is gone is dropped.
class CStartupView::MySubscriber : public EventSubscriber {
public:
    MySubscriber(platform::MessageHandle view, IStartPageWorkspaces& workspaces)
        : m_view(view), m_workspaces(workspaces)
    {
    }
    bool OnBeforeEvent(int, int, void*, void*, LPARAM) override { return true; }
    // OnWorkspaceClosing is called here, on the publishing thread, and only after the post was
    // accepted; it does not wait for the view to handle the message.
    void OnAfterEvent(int kind, int subKind, void*, void*, LPARAM) override
    {
        const UINT message = CStartupView::MessageForEvent(kind, subKind);
        if (message == 0 || !platform::PostMessage(m_view, message, 0, 0))
            return;
        if (message == CStartupView::kConnectUnlessOpening)
            m_workspaces.OnWorkspaceClosing();
    }

private:
    const platform::MessageHandle m_view;
    IStartPageWorkspaces& m_workspaces;
};

// Without a workspace side the program's own is used. m_workspaces and m_target must be there
// before the subscriber is made, as it keeps a reference to the one and the handle of the other.
CStartupView::CStartupView(QWidget* parent, std::unique_ptr<IStartPageWorkspaces> workspaces)
    : QWidget(parent),
      m_workspaces(workspaces ? std::move(workspaces) : std::make_unique<ProgramWorkspaces>())
{
    setObjectName(QStringLiteral("CStartupView"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("StartPageBrowser"));
    // Keeps the browser from following a link by itself; anchorClicked is still emitted, and
    // OnAnchorClicked decides what is opened.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CStartupView::OnAnchorClicked);
    m_target = new platform::MessageTarget([this](UINT m, WPARAM w, LPARAM l) { return WindowProc(m, w, l); }, this);

    m_bindings.push_back({"get_sketch_edition", kClickEvent, &CStartupView::OnGetSketchEditionClick});
    // Registered last, because an event may arrive from then on.
    m_subscriber = std::make_unique<MySubscriber>(m_target->GetHandle(), *m_workspaces);
    for (const int kind : kSubscribedKinds)
        EventDispatcher::Instance()->Register(kind, m_subscriber.get());
}

// Sets cancel and waits up to five seconds for done. A worker that ended in time is joined;
// otherwise it is detached, since destroying a joinable std::thread ends the program.
CStartupView::~CStartupView()
{
    if (m_refresh) {
        m_refresh->cancel = true;
        std::unique_lock<std::mutex> g(m_refresh->lock);
        const bool ended = m_refresh->ended.wait_for(g, std::chrono::seconds(5), [this] { return m_refresh->done; });
        g.unlock();
        // A worker still busy holds its own share of the state and posts to
        // a handle that is gone by then.
        if (m_refresh->worker.joinable()) {
            if (ended)
                m_refresh->worker.join();
            else
                m_refresh->worker.detach();
        }
    }
    DisconnectElementEvents();
    // Unregistered before the reset, so the dispatcher holds no pointer to a destroyed subscriber.
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
    m_subscriber.reset();
}

// Device events with sub-kinds 224 to 240, both included, are left out: (265, 240) gives 0 and
// (265, 241) gives kRelay. For workspace events it is the reverse, only the listed sub-kinds post:
// (266, 163) gives kConnectUnlessOpening and (266, 164) gives 0.
UINT CStartupView::MessageForEvent(int kind, int subKind)
{
    if (kind == kDeviceEvent)
        return subKind >= 224 && subKind <= 240 ? 0 : kRelay;
    if (kind == kWorkspaceEvent) {
        if (subKind == 161 || subKind == 165 || subKind == 176)
            return kRelay;
        if (subKind == 163)
            return kConnectUnlessOpening;
    }
    return 0;
}

// The page at hand is shown first, so a slow or failed download leaves something to read. With a
// refresh still running, or no usable address, nothing more happens.
void CStartupView::OnInitialUpdate()
{
    Navigate(startpage::ShownPagePath());
    if (IsRefreshing())
        return;
    std::optional<startpage::DownloadRequest> request = startpage::PrepareDownload(*CGlobalSet::Instance());
    if (!request)
        return;
    auto refresh = std::make_shared<Refresh>();
    const platform::MessageHandle view = GetHandle();
    // The worker gets the handle and its own share of the state, not the view, which may be gone
    // before it ends. Its kRefreshed waits in the queue until this function has returned, so
    // m_refresh is set by the time it is handled.
    refresh->worker = std::thread([refresh, view, request = std::move(*request)]() mutable {
        const bool replaced = startpage::RunDownload(request, &refresh->cancel);
        platform::PostMessage(view, kRefreshed, replaced ? 1 : 0, 0); // a failure keeps the page there is
        // done is set after the post, so once IsRefreshing answers false the message has already
        // been sent.
        std::lock_guard<std::mutex> g(refresh->lock);
        refresh->done = true;
        refresh->ended.notify_all();
    });
    m_refresh = std::move(refresh);
}

bool CStartupView::IsRefreshing() const
{
    if (!m_refresh)
        return false;
    std::lock_guard<std::mutex> g(m_refresh->lock);
    return !m_refresh->done;
}

void CStartupView::Navigate(const std::string& path)
{
    // The remembered elements belong to the page being left; clearing m_connected lets the
    // kConnect posted below connect the new one.
    DisconnectElementEvents();
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    // setSource does not load an address again that is already shown. After a refresh the address
    // is the same if the page folder had a page before, and a new one if the resource folder's
    // page was showing.
    if (m_browser->source() == url)
        m_browser->reload(); // the copy there was replaced
    else
        m_browser->setSource(url);
    // The document is complete as soon as it is set.
    platform::PostMessage(m_target, kConnect, 0, 0);
}

void CStartupView::OnAnchorClicked(const QUrl& url)
{
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        // Only pages of the page folder itself are followed.
        const QUrl resolved = m_browser->source().resolved(url);
        // canonicalFilePath resolves ".." and symbolic links and is empty for a missing file, so
        // the comparison sees the real place of the target.
        const QString file = QFileInfo(resolved.toLocalFile()).canonicalFilePath();
        const QString folder = QFileInfo(QString::fromStdString(startpage::PageFolder())).canonicalFilePath();
        // The added slash matters: a file in "Startpage.old" begins with ".../Startpage" but not
        // with ".../Startpage/".
        if (!file.isEmpty() && !folder.isEmpty() && file.startsWith(folder + QLatin1Char('/')))
            Navigate(file.toStdString());
        return;
    }
    weblink::Open(url.toString().toStdString());
}

// Answers 1 for a message it handles and 0 for others.
LRESULT CStartupView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kRelay:
        // Goes through the queue a second time instead of connecting at once.
        platform::PostMessage(m_target, kConnect, wParam, lParam);
        return 1;
    case kConnectUnlessOpening:
        if (m_opening == 0)
            ConnectWhenComplete();
        return 1;
    case kOpenRecent:
        // The unique_ptr takes over the posted identifier and frees it after the call; a null
        // payload is passed over.
        if (const std::unique_ptr<QXGuid2> id = platform::TakePayload<QXGuid2>(lParam))
            OpenRecentBaseline(*id);
        return 1;
    case kConnect:
        ConnectWhenComplete();
        return 1;
    case kRefreshed:
        if (m_refresh && m_refresh->worker.joinable())
            m_refresh->worker.join(); // it has posted: it is ending
        if (wParam)
            Navigate(startpage::ShownPagePath());
        return 1;
    default:
        return 0;
    }
}

// An empty source means no page has been set yet. Exceptions stop here, as Qt's event loop is not
// made to carry them.
void CStartupView::ConnectWhenComplete()
{
    try {
        if (!m_browser->source().isEmpty())
            ConnectElementEvents();
    } catch (...) {
    }
}

void CStartupView::ConnectElementEvents()
{
    if (m_connected)
        return;
    for (const std::string& id : m_watched) {
        // A page without scripts raises no element events; the anchor of the
        // element is all there is to remember.
        if (m_browser->document()->find(QString::fromStdString(id)).isNull())
            continue;
        m_elements[id] = id;
    }
    // Set after the loop, so a pass that throws leaves it false and the next connect message tries
    // again.
    m_connected = true;
}

void CStartupView::DisconnectElementEvents()
{
    m_elements.clear();
    m_connected = false;
}

// Event and element must both match: -600 with "get_sketch_edition" runs OnGetSketchEditionClick.
// The lookup uses m_bindings alone and does not ask whether the page is connected.
int CStartupView::DispatchElementEvent(int eventId, const std::string& elementId)
{
    for (const ElementBinding& binding : m_bindings) {
        if (binding.eventId == eventId && binding.elementId == elementId) {
            (this->*binding.handler)();
            break;
        }
    }
    return 0;
}

void CStartupView::OnGetSketchEditionClick()
{
    // The command needs an open workspace with a current baseline; without either the click is
    // ignored.
    if (GuiCenter::Instance()->CurrWorkspaceIsNull() || !m_workspaces->GetCurrentBaseline())
        return;
    // Queued, as the command would be posted to the main window.
    QMetaObject::invokeMethod(
        this,
        [] {
            // The shell is looked up when the queued call runs, as it may have gone since the
            // click. Qt drops the call if the view is destroyed first.
            if (IShellFrame* shell = GetMainShell())
                shell->GetFrame()->RouteFrameCommand(ID_GET_SKETCHEDITION);
        },
        Qt::QueuedConnection);
}

// Finds the entry whose first identifier has the given value and opens it with that entry's second
// one, provided this is valid and ConfirmOpenBaseline agrees.
void CStartupView::OpenRecentBaseline(const QXGuid2& id)
{
    QXGuid2 second;
    for (const MostRecentBaseline& entry : m_workspaces->GetMostRecentBaselines()) {
        if (entry.first.GetValue() == id.GetValue()) {
            second = entry.second;
            break;
        }
    }
    if (!second.IsValid())
        return;
    CBaseline* current = m_workspaces->GetCurrentBaseline();
    // Stays 1 during both calls, so a kConnectUnlessOpening delivered while one of them runs is
    // answered without connecting.
    m_opening = 1;
    if (m_workspaces->ConfirmOpenBaseline(id, current, this))
        m_workspaces->OpenProject(id, second, false);
    m_opening = 0;
}

bool CStartupView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_browser || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Further modifiers do not matter: Ctrl+Shift+Alt+H is caught as well. The 8 of the main key
    // row lacks KeypadModifier and passes through.
    const bool shiftControl = (mods & Qt::ShiftModifier) && (mods & Qt::ControlModifier);
    // Key code 72 is 'H'; 104 is the keypad's 8.
    if (shiftControl && (key->key() == Qt::Key_H || (key->key() == Qt::Key_8 && (mods & Qt::KeypadModifier))))
        return true;
    if (key->key() == Qt::Key_F1) {
        if (m_help)
            m_help(kHelpContext);
        return true;
    }
    if (key->key() == Qt::Key_F5)
        return true; // the page is never reloaded by the key
    return QWidget::eventFilter(watched, event);
}

namespace startpage {

// A null area answers null. An existing view is reused only while its direct parent is an MDI
// child, and it then keeps the help it has; the help given here goes to a new view.
CStartupView* ShowStartPage(QMdiArea* area, CStartupView* existing, std::function<void(UINT)> help)
{
    if (!area)
        return nullptr;
    if (existing) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(existing->parentWidget())) {
            area->setActiveSubWindow(child);
            return existing;
        }
    }
    auto* view = new CStartupView();
    view->SetHelp(std::move(help));
    QMdiSubWindow* child = area->addSubWindow(view); // the child owns the view
    // Closing the child deletes it and the view with it, so a pointer kept from an earlier call
    // must not be passed as existing after that.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(QStringLiteral("Start Page"));
    child->show();
    area->setActiveSubWindow(child);
    view->OnInitialUpdate();
    return view;
}

} // namespace startpage
