#pragma once
// The start page: an MDI child's view that shows the local copy of the
// start page (refreshed from its archive when the view is first shown) in a
// browser that runs no scripts (QTextBrowser). A link on the page opens in
// the desktop only when it is http or https; a local link inside the page
// folder is followed in the view.
//
// Messages (to GetHandle()):
//   WM_USER+123  posts WM_USER+258 with the same parameters
//   WM_USER+256  connects the page's element handlers unless a recent
//                workspace is being opened
//   WM_USER+257  opens a recent workspace; the identifier travels by value
//                (PostObject<QXGuid2>)
//   WM_USER+258  connects the page's element handlers
// The view watches the device (265) and workspace (266) events through its
// subscriber, which only posts to the view's handle.
//
// Ownership: the child frame owns the view (Qt parent); the view owns its
// browser, message target and subscriber. GUI thread only, but for the
// refresh's worker, which shares only its own state with the view and posts
// its end to the view's handle; a view that closes cancels it and waits for
// it a short while at most.
#include "outside/basekit/QXGuid2.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/MessageTarget.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CBaseline;
class QTextBrowser;
class QUrl;

// One entry of the list of recent workspaces.
struct MostRecentBaseline {
    QXGuid2 first;
    QXGuid2 second;
    std::string name;
    std::string path;
};

// What the start page asks of the workspace side; the program's own answers
// by default, tests give theirs.
class IStartPageWorkspaces {
public:
    virtual ~IStartPageWorkspaces() = default;
    virtual std::vector<MostRecentBaseline> GetMostRecentBaselines() = 0;
    virtual CBaseline* GetCurrentBaseline() = 0;
    virtual bool ConfirmOpenBaseline(const QXGuid2& id, CBaseline* current, QWidget* view) = 0;
    virtual bool OpenProject(const QXGuid2& id, const QXGuid2& second, bool flag) = 0;
    virtual void OnWorkspaceClosing() = 0;
};

class CStartupView : public QWidget {
    Q_OBJECT
public:
    static constexpr UINT kRelay = WM_USER + 123;
    static constexpr UINT kConnectUnlessOpening = WM_USER + 256;
    static constexpr UINT kOpenRecent = WM_USER + 257;
    static constexpr UINT kConnect = WM_USER + 258;
    // Ours: the refresh of the page copy ended (wParam 1 when it replaced it).
    static constexpr UINT kRefreshed = WM_USER + 259;
    static constexpr int kClickEvent = -600;
    static constexpr UINT kHelpContext = 393220;

    // A handler of an element event.
    struct ElementBinding {
        std::string elementId;
        int eventId;
        void (CStartupView::*handler)();
    };

    explicit CStartupView(QWidget* parent = nullptr,
                          std::unique_ptr<IStartPageWorkspaces> workspaces = nullptr);
    ~CStartupView() override;

    // Shows the local copy of the page at once and refreshes it on a worker
    // thread; a refreshed copy is shown when it is in place.
    void OnInitialUpdate();
    bool IsRefreshing() const;
    platform::MessageHandle GetHandle() const { return m_target->GetHandle(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void ConnectWhenComplete();
    void ConnectElementEvents();
    void DisconnectElementEvents();
    // Calls the first binding of the event and element; always 0.
    int DispatchElementEvent(int eventId, const std::string& elementId);
    void OpenRecentBaseline(const QXGuid2& id);

    bool IsConnected() const { return m_connected; }
    int GetOpeningFlag() const { return m_opening; }
    const std::vector<std::string>& GetWatchedIds() const { return m_watched; }
    QTextBrowser* GetBrowser() const { return m_browser; }
    // Shown on F1 (context kHelpContext); none: F1 does nothing.
    void SetHelp(std::function<void(UINT contextId)> help) { m_help = std::move(help); }

    // The subscriber's rule: the message a (kind, sub-kind) event posts, 0 for none.
    static UINT MessageForEvent(int kind, int subKind);

    // The browser's keys: Ctrl+Shift+H (and keypad 8) and F5 do nothing, F1
    // shows the help; true when consumed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class MySubscriber;
    struct Refresh;
    void OnGetSketchEditionClick();
    void OnAnchorClicked(const QUrl& url);
    void Navigate(const std::string& path);

    QTextBrowser* m_browser = nullptr;        // child
    platform::MessageTarget* m_target = nullptr; // child
    bool m_connected = false;
    std::vector<std::string> m_watched;
    std::map<std::string, std::string> m_elements;
    std::vector<ElementBinding> m_bindings;
    std::unique_ptr<IStartPageWorkspaces> m_workspaces;
    std::unique_ptr<MySubscriber> m_subscriber;
    int m_opening = 0;
    std::function<void(UINT)> m_help;
    std::shared_ptr<Refresh> m_refresh;
};

class QMdiArea;
namespace startpage {
// The "Start Page" child of the MDI area: activates the existing view's
// child, else makes a child with a new view and gives it its initial
// update; help shows a help context (F1). Answers the view shown.
CStartupView* ShowStartPage(QMdiArea* area, CStartupView* existing, std::function<void(UINT)> help = {});
} // namespace startpage
