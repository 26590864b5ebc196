/*
 * Builds the device tree in one of two modes, fixed at construction. With a browser, the view's
 * signals and drags go to it, and user acts first pass through a step that ends search mode.
 * Without one, the window fills a list model of its own and refills it on workspace events.
 * Because the browser is not owned here, DetachBrowser has to run before it is destroyed; after
 * that the tree forwards nothing.
 */
#include "outside/devicebridge/CDeviceTreeWnd.h"

#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/IObjectBrowser.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CWorkspaceRoot.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The tree of the pane: a drag it starts is the browser's (its drag text).
class BrowserTree : public QTreeView {
public:
    BrowserTree(IObjectBrowser* browser, QWidget* parent) : QTreeView(parent), m_browser(browser) {}
    void Detach() { m_browser = nullptr; }

protected:
    void startDrag(Qt::DropActions actions) override
    {
        // After Detach a drag falls back to the view's own handling.
        if (!m_browser) {
            QTreeView::startDrag(actions);
            return;
        }
        // Search mode ends before the drag is handed over, so the browser sees a drag from this
        // tree with the search already closed.
        if (m_browser->IsSearchMode())
            m_browser->SetSearchMode(false);
        LRESULT r = 0;
        m_browser->OnBeginDrag(currentIndex(), &r);
    }

private:
    IObjectBrowser* m_browser;
};

} // namespace

CDeviceTreeWnd::CDeviceTreeWnd(IObjectBrowser* browser, QWidget* parent)
    : QWidget(parent), m_browser(browser), m_tree(new BrowserTree(browser, this))
{
    setObjectName(QStringLiteral("DeviceTreeWnd"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);

    if (m_browser) {
        m_tree->setDragEnabled(true);
        m_tree->setDragDropMode(QAbstractItemView::DragOnly);
        m_browser->Initialize(m_tree, this);
        connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& item) {
            LRESULT r = 0;
            Browser()->OnDoubleClick(item, &r);
        });
        // Takes m_browser directly instead of Browser(), so that an expansion made by a fill does
        // not end a search in progress.
        connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& item) {
            LRESULT r = 0;
            m_browser->OnItemExpanding(item, &r); // also made by fills: not a user act
        });
        connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& item) {
            LRESULT r = 0;
            Browser()->OnClick(item, &r, 0);
        });
        // The position is in viewport coordinates, as indexAt expects, and is mapped to the screen
        // for the browser. A click on empty space gives an invalid index.
        connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            LRESULT r = 0;
            Browser()->OnRightClick(m_tree->indexAt(pos), m_tree->viewport()->mapToGlobal(pos), &r);
        });
    } else {
        m_ownList = new QStandardItemModel(this);
        m_tree->setModel(m_ownList);
        EventDispatcher::Instance()->Register(CWorkspaceRoot::kWorkspaceEvent, this);
        FillOwnList();
    }
}

CDeviceTreeWnd::~CDeviceTreeWnd()
{
    EventDispatcher::Instance()->UnRegister(this);
}

// Ends search mode as a side effect, so it belongs in handlers of user acts. They use the result
// without a null test, which holds because they are connected only when there is a browser.
IObjectBrowser* CDeviceTreeWnd::Browser()
{
    if (m_browser && m_browser->IsSearchMode())
        m_browser->SetSearchMode(false);
    return m_browser;
}

// Answers 1 only when search mode was on and has been ended here; any other message or state gives
// 0.
LRESULT CDeviceTreeWnd::SendMessage(UINT message, WPARAM, LPARAM)
{
    if (message != kLeaveSearch || !m_browser || !m_browser->IsSearchMode())
        return 0;
    m_browser->SetSearchMode(false);
    return 1;
}

bool CDeviceTreeWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Queued, so it runs later from the window's event loop, and is dropped if the window is
    // destroyed first. Whatever lParam may point to must live until then.
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { SendMessage(message, wParam, lParam); }, Qt::QueuedConnection);
    return true;
}

void CDeviceTreeWnd::DetachBrowser()
{
    // The connected handlers use the browser without testing it, so they are cut before the
    // pointer is cleared.
    disconnect(m_tree, nullptr, this, nullptr);
    // The cast holds because the constructor always makes m_tree a BrowserTree. The tree has its
    // own copy of the pointer, which must be cleared as well.
    static_cast<BrowserTree*>(m_tree)->Detach();
    m_browser = nullptr;
}

void CDeviceTreeWnd::Refresh()
{
    if (m_browser)
        m_browser->Refill();
    else
        FillOwnList();
}

void CDeviceTreeWnd::OnAfterEvent(int kind, int, void*, void*, LPARAM)
{
    if (kind == CWorkspaceRoot::kWorkspaceEvent)
        FillOwnList();
}

void CDeviceTreeWnd::FillOwnList()
{
    // With a browser there is no own list, not even after DetachBrowser, so a Refresh then does
    // nothing.
    if (!m_ownList)
        return;
    m_ownList->clear();
    const GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    if (!gni)
        return;
    for (ConfDeviceInfo* d : gni->getDevices(0, 0))
        m_ownList->appendRow(new QStandardItem(QString::fromStdString(d->name)));
}
