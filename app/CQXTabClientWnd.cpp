/*
 * Puts an MDI area into tabbed mode and passes data dropped on it to the owner's handler. Attach
 * stores the area and the handler and must come before RegisterDropTarget, which refuses without
 * an area. Registration makes this object an event filter on the area and its viewport, and drag
 * and drop events then run through OnDragOver and OnDrop. Detach and the destructor both undo the
 * registration.
 */
#include "app/CQXTabClientWnd.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QTabBar>

namespace {
// True until the first successful registration in the process. Revoking does not set it again, so
// a second object cannot take over the target.
bool g_mayRegister = true;
}

CQXTabClientWnd::CQXTabClientWnd(QObject* parent) : QObject(parent) {}

CQXTabClientWnd::~CQXTabClientWnd()
{
    RevokeDropTarget();
}

void CQXTabClientWnd::Attach(QMdiArea* area, DropHandler onDrop)
{
    m_area = area;
    m_onDrop = std::move(onDrop);
    if (m_area) {
        m_area->setViewMode(QMdiArea::TabbedView);
        m_area->setTabsClosable(true);
        m_area->setTabsMovable(true);
        m_area->setTabPosition(QTabWidget::North);
    }
}

void CQXTabClientWnd::Detach()
{
    // Has to run while m_area is still set, since the filters are removed through it.
    RevokeDropTarget();
    m_onDrop = nullptr;
    m_area = nullptr;
}

bool CQXTabClientWnd::RegisterDropTarget()
{
    if (!g_mayRegister || !m_area)
        return false;
    g_mayRegister = false;
    m_area->setAcceptDrops(true);
    m_area->viewport()->setAcceptDrops(true);
    m_area->viewport()->installEventFilter(this);
    m_area->installEventFilter(this);
    m_registered = true;
    return true;
}

void CQXTabClientWnd::RevokeDropTarget()
{
    if (!m_registered)
        return;
    m_registered = false;
    // The guarded pointer is null when the area was destroyed first, and then there is nothing
    // left to undo.
    if (m_area) {
        m_area->viewport()->removeEventFilter(this);
        m_area->removeEventFilter(this);
        m_area->setAcceptDrops(false);
    }
}

void CQXTabClientWnd::ResetProcessFlagForTests()
{
    g_mayRegister = true;
}

Qt::DropAction CQXTabClientWnd::OnDragOver(const QMimeData* data) const
{
    return (data && m_onDrop) ? Qt::CopyAction : Qt::IgnoreAction;
}

bool CQXTabClientWnd::OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point)
{
    if (!data || !m_onDrop)
        return false;
    return m_onDrop(data, action, point);
}

bool CQXTabClientWnd::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* e = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction action = OnDragOver(e->mimeData());
        if (action == Qt::IgnoreAction) {
            e->ignore();
        } else {
            // The answer is set explicitly because the source may propose another action: a
            // proposed move is answered with copy.
            e->setDropAction(action);
            e->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (OnDrop(e->mimeData(), e->dropAction(), e->position().toPoint()))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
