/*
 * Keeps actions in step with their commands without polling. Events seen by the application-wide
 * filter set m_dirty; when the event loop is about to block, a dirty updater starts its
 * single-shot timer, and the timeout runs UpdateNow over the actions of the watched widgets. A
 * menu about to open skips this path and has its own actions updated at once.
 */
#include "platform/ui/IdleCmdUpdater.h"

#include "platform/ui/ActionTable.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/CmdUI.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <set>

namespace platform {

IdleCmdUpdater::IdleCmdUpdater(RouteStart start, QObject* parent) : QObject(parent), m_start(std::move(start))
{
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { UpdateNow(); });
    // Started before idle updates are switched on, because onAboutToBlock reads the elapsed time.
    m_sinceUpdate.start();
    SetIdleUpdates(true);
}

IdleCmdUpdater::~IdleCmdUpdater() { SetIdleUpdates(false); }

void IdleCmdUpdater::AddWidget(QWidget* widget)
{
    if (!widget || std::find(m_widgets.begin(), m_widgets.end(), widget) != m_widgets.end())
        return;
    // Held as a QPointer: a widget deleted elsewhere turns null and is skipped when actions are
    // collected.
    m_widgets.emplace_back(widget);
    m_dirty = true;
}

void IdleCmdUpdater::RemoveWidget(QWidget* widget)
{
    m_widgets.erase(std::remove(m_widgets.begin(), m_widgets.end(), widget), m_widgets.end());
}

void IdleCmdUpdater::SetIdleUpdates(bool on, int minIntervalMs)
{
    // Taken before the early return, so a call that leaves the state as it is can still change the
    // interval.
    m_minInterval = std::max(0, minIntervalMs);
    if (on == m_idleOn)
        return;
    m_idleOn = on;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (on) {
        if (dispatcher)
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleCmdUpdater::onAboutToBlock);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    } else {
        if (dispatcher)
            disconnect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleCmdUpdater::onAboutToBlock);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        m_idleTimer.stop();
    }
}

bool IdleCmdUpdater::eventFilter(QObject* watched, QEvent* event)
{
    // Any activity but our own timer may have changed what the commands should show. The update's
    // own changes mark it too, which costs one more pass that changes nothing and then rests.
    if (watched != &m_idleTimer)
        m_dirty = true;
    (void)event;
    // False lets the event go on to its receiver; the filter just observes.
    return false;
}

void IdleCmdUpdater::onAboutToBlock()
{
    // A running timer is left alone; restarting it at each idle moment could keep putting the
    // update off.
    if (!m_dirty || m_idleTimer.isActive())
        return;
    // With an interval of 50 ms and 20 ms since the last update, the wait is 30 ms; after 80 ms it
    // is 0.
    const qint64 wait = std::max<qint64>(0, m_minInterval - m_sinceUpdate.elapsed());
    m_idleTimer.start(static_cast<int>(wait));
}

void IdleCmdUpdater::onMenuAboutToShow()
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    // Covers this menu's direct actions; a submenu gets its turn when it opens itself. m_dirty
    // stays as it was, so a pending full pass still runs.
    const QList<QAction*> list = menu->actions();
    updateActions(std::vector<QAction*>(list.begin(), list.end()));
}

std::vector<QAction*> IdleCmdUpdater::collectActions() const
{
    std::vector<QAction*> out;
    std::set<const QWidget*> seen;
    std::vector<QWidget*> pending;
    for (const auto& w : m_widgets)
        if (w)
            pending.push_back(w);
    while (!pending.empty()) {
        QWidget* w = pending.back();
        pending.pop_back();
        // A menu can be reached by more than one path; visiting it once also ends the walk if
        // menus refer back to each other.
        if (!seen.insert(w).second)
            continue;
        // This runs on each pass, and the unique connection keeps the slot from being attached
        // again. Submenus added later are hooked by the next pass that reaches them.
        if (auto* menu = qobject_cast<QMenu*>(w))
            connect(menu, &QMenu::aboutToShow, this, &IdleCmdUpdater::onMenuAboutToShow, Qt::UniqueConnection);
        for (QAction* a : w->actions()) {
            out.push_back(a);
            if (a->menu())
                pending.push_back(a->menu());
        }
    }
    return out;
}

void IdleCmdUpdater::updateActions(const std::vector<QAction*>& actions)
{
    // Asked once per pass, so all actions in it share one start. Without a target they keep their
    // present state.
    CmdTarget* start = m_start ? m_start() : nullptr;
    if (!start)
        return;
    std::set<const QAction*> done; // one action may sit in a menu and a toolbar
    for (QAction* a : actions)
        if (done.insert(a).second)
            UpdateAction(a, *start);
}

void IdleCmdUpdater::UpdateNow()
{
    // Cleared before the work, so that activity during the pass marks the updater dirty again.
    m_dirty = false;
    m_sinceUpdate.restart();
    updateActions(collectActions());
}

void IdleCmdUpdater::UpdateAction(QAction* action, CmdTarget& start)
{
    const UINT id = ActionCommandId(action);
    if (id == 0)
        return;
    CmdUI ui(id);
    ui.DoUpdate(start, true);
    Apply(ui, action);
}

void IdleCmdUpdater::Apply(const CmdUI& ui, QAction* action)
{
    // An answer that was not given leaves that property of the action alone.
    if (const auto on = ui.Enabled())
        action->setEnabled(*on);
    if (const auto check = ui.Check()) {
        action->setCheckable(true);
        action->setChecked(*check != 0);
    }
    // Applied after the check state, so a radio answer wins when both are given.
    if (const auto radio = ui.Radio()) {
        action->setCheckable(true);
        action->setChecked(*radio);
    }
    if (const auto text = ui.Text()) {
        // A menu text may carry its accelerator after a tab; the action shows its own shortcut.
        const qsizetype tab = text->indexOf(QLatin1Char('\t'));
        // "Save\tCtrl+S" becomes "Save".
        action->setText(tab < 0 ? *text : text->left(tab));
    }
}

} // namespace platform
