#pragma once
// Idle update of menus and toolbars: for every action tagged with a command id in the watched
// widgets (a menu bar, toolbars, menus, and their submenus), the routing chain is asked for the
// command's update-UI and the answer is applied: enable, check or radio, text. A command that no
// target handles is disabled. It runs when the event loop goes idle after some activity, when a
// watched menu is about to show, and on UpdateNow(). The updater does not own the widgets.
#include "platform/core/WinTypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace platform {

class CmdTarget;
class CmdUI;

class IdleCmdUpdater : public QObject {
    Q_OBJECT
public:
    using RouteStart = std::function<CmdTarget*()>;

    explicit IdleCmdUpdater(RouteStart start, QObject* parent = nullptr);
    ~IdleCmdUpdater() override;

    void AddWidget(QWidget* widget);
    void RemoveWidget(QWidget* widget);

    // Idle updates, at most one per minIntervalMs; on by default (50 ms).
    void SetIdleUpdates(bool on, int minIntervalMs = 50);
    void UpdateNow();

    // One action: asks the chain from start and applies the answer. Untagged actions are left alone.
    static void UpdateAction(QAction* action, CmdTarget& start);
    static void Apply(const CmdUI& ui, QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onAboutToBlock();
    void onMenuAboutToShow();

private:
    std::vector<QAction*> collectActions() const;
    void updateActions(const std::vector<QAction*>& actions);

    RouteStart m_start;
    std::vector<QPointer<QWidget>> m_widgets;
    QTimer m_idleTimer;
    QElapsedTimer m_sinceUpdate;
    int m_minInterval = 50;
    bool m_idleOn = false;
    bool m_dirty = true;
};

} // namespace platform
