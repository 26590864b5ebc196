/*
 * Turns command table rows into QActions that carry their id as a dynamic property. On a trigger,
 * the action asks the shared route start for a target and hands it the id through RouteCommand().
 */
#include "platform/ui/ActionTable.h"

#include "platform/ui/CmdTarget.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>

namespace platform {

namespace {
constexpr const char* kCommandIdProperty = "ferranoxCommandId";

bool filled(const char* s) { return s && *s; }
} // namespace

void SetActionCommandId(QAction* action, UINT id)
{
    if (action)
        action->setProperty(kCommandIdProperty, id);
}

UINT ActionCommandId(const QAction* action)
{
    if (!action)
        return 0;
    const QVariant v = action->property(kCommandIdProperty);
    return v.isValid() ? v.toUInt() : 0;
}

// The route start sits behind a shared pointer that each action's handler also holds.
// SetRouteStart() therefore reaches actions made earlier, and the handlers stay valid if the table
// goes before the owner.
ActionTable::ActionTable(QObject* owner) : m_owner(owner), m_start(std::make_shared<RouteStart>()) {}

void ActionTable::SetRouteStart(RouteStart start) { *m_start = std::move(start); }

QAction* ActionTable::Add(const ActionSpec& spec)
{
    auto* action = new QAction(m_owner); // owned by m_owner
    SetActionCommandId(action, spec.id);
    // A menu text may carry its accelerator after a tab ("&Save\tCtrl+S"); the shortcut field wins.
    QString text = filled(spec.text) ? QString::fromUtf8(spec.text) : QString();
    QString keys = filled(spec.shortcut) ? QString::fromUtf8(spec.shortcut) : QString();
    // For "&Save\tCtrl+S" the tab is at 5, giving the text "&Save" and the keys "Ctrl+S". The text
    // is cut even when the shortcut field wins.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        if (keys.isEmpty())
            keys = text.mid(tab + 1).trimmed();
        text.truncate(tab);
    }
    if (!text.isEmpty())
        action->setText(text);
    if (!keys.isEmpty())
        action->setShortcut(QKeySequence::fromString(keys, QKeySequence::PortableText));
    if (filled(spec.iconPath)) {
        const QString path = QString::fromUtf8(spec.iconPath);
        if (QFileInfo::exists(path))
            action->setIcon(QIcon(path));
    }
    if (filled(spec.tip)) {
        const QString tip = QString::fromUtf8(spec.tip);
        // "Save the file\nSave" gives the status tip "Save the file" and the tool tip "Save".
        const qsizetype nl = tip.indexOf(QLatin1Char('\n'));
        action->setStatusTip(nl < 0 ? tip : tip.left(nl));
        action->setToolTip(nl < 0 ? tip : tip.mid(nl + 1));
    }
    const UINT id = spec.id;
    QObject::connect(action, &QAction::triggered, action, [start = m_start, id] {
        // Both an unset function and a null target are ordinary states in which the trigger does
        // nothing.
        if (!*start)
            return;
        if (CmdTarget* target = (*start)())
            target->RouteCommand(id);
    });
    m_actions.emplace_back(action);
    return action;
}

void ActionTable::AddAll(std::span<const ActionSpec> specs)
{
    for (const ActionSpec& s : specs)
        Add(s);
}

QAction* ActionTable::Find(UINT id) const
{
    // The pointers turn null when Qt deletes an action, so dead entries are skipped rather than
    // removed.
    for (const auto& a : m_actions)
        if (a && ActionCommandId(a) == id)
            return a;
    return nullptr;
}

std::vector<QAction*> ActionTable::Actions() const
{
    std::vector<QAction*> out;
    for (const auto& a : m_actions)
        if (a)
            out.push_back(a);
    return out;
}

} // namespace platform
