/*
 * Catches right-button releases on two routes: an event filter sees those on the tab bar, and the
 * control's own mouse handler sees those that reach the control itself. Both end in
 * onRightButtonUp, which selects the tab under the pointer and then emits rightClicked.
 */
#include "reportdesk/CQXTabControl.h"

#include <QMouseEvent>
#include <QTabBar>

#include <log4cpp/Category.hh>

CQXTabControl::CQXTabControl(UINT id, QWidget* parent) : QTabWidget(parent), m_id(id)
{
    setObjectName(QStringLiteral("ctl%1").arg(id));
    setDocumentMode(true);
    tabBar()->installEventFilter(this);
}

bool CQXTabControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabBar() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            onRightButtonUp(tabBar(), mouse->position().toPoint());
            // Ends the event here, so it cannot travel on to the control and be reported a second
            // time.
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void CQXTabControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        onRightButtonUp(this, event->position().toPoint());
        return;
    }
    QTabWidget::mouseReleaseEvent(event);
}

void CQXTabControl::onRightButtonUp(QWidget* widget, const QPoint& pos)
{
    log4cpp::Category::getInstance("reportdesk").debug("CQXTabControl Right Button Up");
    const QPoint screen = widget->mapToGlobal(pos);
    // Goes through screen co-ordinates because pos may belong to either widget. tabAt gives -1
    // beside the tabs, and the selection then stays.
    const int index = tabBar()->tabAt(tabBar()->mapFromGlobal(screen));
    if (index >= 0)
        setCurrentIndex(index);
    // Sent after the selection, so a receiver that acts on the current tab gets the clicked one.
    emit rightClicked(m_id, screen);
}
