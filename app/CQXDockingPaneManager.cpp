/*
 * Keeps the frame's dock widgets under integer ids, each with the size asked for and a data value
 * of the caller's. CreatePane registers a dock through Make and then places it at a side, in a tab
 * group or below a neighbour. Most other calls start from FindPane and do nothing, or return an
 * empty result, for an id without a dock. Hiding a pane keeps its entry and window; DestroyPane
 * removes both.
 */
#include "app/CQXDockingPaneManager.h"

#include <QDockWidget>
#include <QIcon>
#include <QMainWindow>

namespace {
Qt::DockWidgetArea AreaOf(DockSide side)
{
    switch (side) {
    case DockSide::Left:
        return Qt::LeftDockWidgetArea;
    case DockSide::Right:
        return Qt::RightDockWidgetArea;
    case DockSide::Top:
        return Qt::TopDockWidgetArea;
    case DockSide::Bottom:
        break;
    }
    return Qt::BottomDockWidgetArea;
}
} // namespace

CQXDockingPaneManager::CQXDockingPaneManager(QMainWindow* frame) : m_frame(frame) {}

CQXDockingPaneManager::~CQXDockingPaneManager() = default;

QDockWidget* CQXDockingPaneManager::Make(int id, QSize size)
{
    auto* dock = new QDockWidget(m_frame); // owned by the frame
    // saveState and restoreState identify docks by object name, so "pane" plus the id must stay
    // the same for saved layouts to fit.
    dock->setObjectName(QStringLiteral("pane%1").arg(id));
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    m_panes[id] = Entry{dock, size, 0};
    return dock;
}

QDockWidget* CQXDockingPaneManager::CreatePane(int id, QSize size, DockSide side)
{
    // An existing pane is returned as it is; the size and side passed in are ignored.
    if (QDockWidget* existing = FindPane(id))
        return existing;
    QDockWidget* dock = Make(id, size);
    m_frame->addDockWidget(AreaOf(side), dock);
    const Qt::Orientation along =
        (side == DockSide::Left || side == DockSide::Right) ? Qt::Horizontal : Qt::Vertical;
    // One dimension is applied: {200, 432} on the left gives a width of 200, and {550, 140} at the
    // bottom a height of 140. The other is just recorded.
    m_frame->resizeDocks({dock}, {along == Qt::Horizontal ? size.width() : size.height()}, along);
    return dock;
}

QDockWidget* CQXDockingPaneManager::CreatePane(int id, QSize size, Place place, int neighbour, DockSide fallback)
{
    if (QDockWidget* existing = FindPane(id))
        return existing;
    QDockWidget* other = FindPane(neighbour);
    // Without its neighbour the pane goes to the fallback side instead of failing.
    if (place == Place::Side || !other)
        return CreatePane(id, size, fallback);
    QDockWidget* dock = Make(id, size);
    if (place == Place::TabWith) {
        // A tabbed pane shares its neighbour's area, so its own size is recorded but not applied.
        m_frame->tabifyDockWidget(other, dock);
    } else {
        m_frame->splitDockWidget(other, dock, Qt::Vertical);
        // Both heights are passed so that Qt can share out the column in their proportion, for
        // example 280 to 799.
        m_frame->resizeDocks({other, dock}, {m_panes[neighbour].size.height(), size.height()}, Qt::Vertical);
    }
    return dock;
}

QDockWidget* CQXDockingPaneManager::FindPane(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second.dock.data();
}

std::map<int, QDockWidget*> CQXDockingPaneManager::Panes() const
{
    std::map<int, QDockWidget*> out;
    for (const auto& [id, entry] : m_panes) {
        if (entry.dock)
            out[id] = entry.dock;
    }
    return out;
}

// Returns the window that was replaced, now hidden and without a parent, so the caller has to keep
// or delete it. Null means there was none, the pane is missing, or the window was already in
// place.
QWidget* CQXDockingPaneManager::AttachWindow(int id, QWidget* window)
{
    QDockWidget* dock = FindPane(id);
    if (!dock)
        return nullptr;
    QWidget* old = dock->widget();
    if (old == window)
        return nullptr;
    if (old) {
        old->hide();
        // Without this the old window would remain a child of the dock and be deleted with it.
        old->setParent(nullptr);
    }
    dock->setWidget(window);
    // A window hidden by an earlier swap stays hidden until it is shown explicitly.
    if (window)
        window->show();
    return old;
}

QWidget* CQXDockingPaneManager::GetWindow(int id) const
{
    QDockWidget* dock = FindPane(id);
    return dock ? dock->widget() : nullptr;
}

// Raising after showing brings the pane to the front of its tab group.
void CQXDockingPaneManager::ShowPane(int id)
{
    if (QDockWidget* dock = FindPane(id)) {
        dock->show();
        dock->raise();
    }
}

void CQXDockingPaneManager::ClosePane(int id)
{
    if (QDockWidget* dock = FindPane(id))
        dock->hide();
}

void CQXDockingPaneManager::CloseAll()
{
    for (auto& [id, entry] : m_panes) {
        if (entry.dock)
            entry.dock->hide();
    }
}

// Changes the front tab without showing a hidden pane.
void CQXDockingPaneManager::SelectPane(int id)
{
    if (QDockWidget* dock = FindPane(id))
        dock->raise();
}

// A missing pane counts as closed. isHidden looks at the pane's own state, so an invisible frame
// does not make its panes closed.
bool CQXDockingPaneManager::IsClosed(int id) const
{
    QDockWidget* dock = FindPane(id);
    return !dock || dock->isHidden();
}

void CQXDockingPaneManager::SetTitle(int id, const QString& title)
{
    if (QDockWidget* dock = FindPane(id))
        dock->setWindowTitle(title);
}

QString CQXDockingPaneManager::GetTitle(int id) const
{
    QDockWidget* dock = FindPane(id);
    return dock ? dock->windowTitle() : QString();
}

// The window inside is a child of the dock and is deleted too; to keep it, take it out first with
// AttachWindow and null. An entry whose dock is already null is removed, but the result is false.
bool CQXDockingPaneManager::DestroyPane(int id)
{
    const auto it = m_panes.find(id);
    if (it == m_panes.end())
        return false;
    QDockWidget* dock = it->second.dock;
    m_panes.erase(it);
    if (!dock)
        return false;
    m_frame->removeDockWidget(dock);
    delete dock;
    return true;
}

// The size asked for at creation, not the present one; an invalid QSize for an unknown id.
QSize CQXDockingPaneManager::GetRequestedSize(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? QSize() : it->second.size;
}

std::intptr_t CQXDockingPaneManager::GetData(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? 0 : it->second.data;
}

// Ignored for an unknown id, so the pane must be created first.
void CQXDockingPaneManager::SetData(int id, std::intptr_t data)
{
    const auto it = m_panes.find(id);
    if (it != m_panes.end())
        it->second.data = data;
}

void CQXDockingPaneManager::SetIcon(int id, const QIcon& icon)
{
    if (QDockWidget* dock = FindPane(id))
        dock->setWindowIcon(icon);
}

QByteArray CQXDockingPaneManager::GetLayout() const
{
    return m_frame->saveState();
}

// Create the panes before calling this, as the state is matched to existing docks by name. False
// when Qt does not accept the data.
bool CQXDockingPaneManager::SetLayout(const QByteArray& layout)
{
    return m_frame->restoreState(layout);
}
