/*
 * Forces Qt's own font dialog in place of the platform's native one.
 */
#include "outside/widgetlib/CCustFontDialog.h"

CCustFontDialog::CCustFontDialog(const QFont& initial, QWidget* parent) : QFontDialog(initial, parent)
{
    setObjectName(QStringLiteral("CCustFontDialog"));
    setOption(QFontDialog::DontUseNativeDialog);
}
