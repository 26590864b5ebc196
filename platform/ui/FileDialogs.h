#pragma once
// File and folder choosers run through DoModal, so that a UiScript can answer
// them in tests (a dialog action selects the file and accepts). Each answers
// the chosen path, or an empty text when the user cancelled. GUI thread only.
#include <QString>

class QWidget;

namespace platform {

// filter in Qt's form ("Kel-map Files (*.xmap)"); defaultSuffix without the dot.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix, const QString& proposed = QString());
QString GetExistingDirectory(QWidget* parent, const QString& caption);

} // namespace platform
