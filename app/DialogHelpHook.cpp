/*
 * Turns F1 and What's This events into help calls. Both walk up from the widget to its nearest
 * dialog and read the id property there; What's This also needs the control's own id and looks up
 * its topic in the map. Events without the needed ids go on to normal handling.
 */
#include "app/DialogHelpHook.h"

#include "app/DialogHelpMap.h"
#include "platform/ui/HelpService.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

DialogHelpHook::DialogHelpHook(const DialogHelpMap& map, platform::HelpService& help, QObject* parent)
    : QObject(parent), m_map(map), m_help(help)
{
}

bool DialogHelpHook::ShowControlHelp(int dialogId, int controlId)
{
    const int topic = m_map.GetTopic(dialogId, controlId);
    const char* file = m_map.GetFile(dialogId);
    // A missing topic (-1) and a topic of 0 both count as no help.
    if (topic <= 0 || !file || !m_map.GetPairs(dialogId))
        return false;
    // The topic follows the file name after a hash sign: file "a.chm" and topic 12 give
    // "a.chm#12".
    return m_help.HtmlHelp(QString::fromUtf8(file) + QLatin1Char('#') + QString::number(topic));
}

bool DialogHelpHook::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, and objects that are not widgets are passed over.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        QWidget* w = static_cast<QWidget*>(watched);
        while (w && !qobject_cast<QDialog*>(w))
            w = w->parentWidget();
        const QVariant dialog = w ? w->property(kDialogIdProperty) : QVariant();
        if (dialog.isValid()) {
            m_help.HtmlHelp(dialog.toUInt());
            // Once the dialog has an id the key is used up, whatever the help service answers.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::WhatsThis || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QVariant control = widget->property(kControlIdProperty);
    QWidget* w = widget;
    while (w && !qobject_cast<QDialog*>(w))
        w = w->parentWidget();
    if (!w || !control.isValid())
        return QObject::eventFilter(watched, event);
    const QVariant dialog = w->property(kDialogIdProperty);
    // When no topic is shown the event goes on, so Qt's own What's This text can still appear.
    if (dialog.isValid() && ShowControlHelp(dialog.toInt(), control.toInt()))
        return true;
    return QObject::eventFilter(watched, event);
}
