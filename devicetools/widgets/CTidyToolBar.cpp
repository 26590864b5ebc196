#include "devicetools/widgets/CTidyToolBar.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>

namespace {

QToolBar* CreateTidyToolBar(QWidget* parent)
{
    return new CTidyToolBar(parent);
}

} // namespace

const CTidyToolBar::RuntimeClass* CTidyToolBar::GetRuntimeClass()
{
    static const RuntimeClass runtime{"CTidyToolBar", &CreateTidyToolBar};
    return &runtime;
}

CTidyToolBar::CTidyToolBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("CTidyToolBar"));
    // Laid out as a bar docked at the top, wherever it is.
    setOrientation(Qt::Horizontal);
    setAllowedAreas(Qt::TopToolBarArea);
    SetPlainBarMode(false);
}

void CTidyToolBar::SetPlainBarMode(bool on)
{
    m_plainBar = on;
    // Out of plain-bar mode the bar is a plain command bar: no handle, no drag.
    setMovable(on);
    setFloatable(on);
}

void CTidyToolBar::setVisible(bool visible)
{
    m_hidden = !visible;
    QToolBar::setVisible(visible);
}

void CTidyToolBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    // A separator before each group but the first drawn.
    bool first = true;
    for (QAction* a : actions()) {
        QWidget* w = widgetForAction(a);
        if (!w || !w->isVisible())
            continue;
        if (a->isSeparator()) {
            if (!first) {
                const QRect g = w->geometry();
                const int x = g.center().x();
                p.drawLine(x, g.top() + 2, x, g.bottom() - 2);
            }
            continue;
        }
        first = false;
    }
}

void CTidyToolBar::mousePressEvent(QMouseEvent* event)
{
    // A floating bar comes to the top before it takes the click.
    if (!m_plainBar && isFloating())
        raise();
    QToolBar::mousePressEvent(event);
}
