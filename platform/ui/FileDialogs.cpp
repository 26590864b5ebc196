/*
 * Sets up a QFileDialog for opening, saving or choosing a folder, then runs it modally through
 * Run, which reduces the outcome to one path or an empty string.
 */
#include "platform/ui/FileDialogs.h"

#include "platform/ui/MessageBox.h"

#include <QFileDialog>

namespace platform {
namespace {
QString Run(QFileDialog& dialog)
{
    // Keeps the dialog made of Qt widgets, which code in this process can find and drive; a native
    // dialog would be out of its reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (DoModal(dialog) != IDOK || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}
} // namespace

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    return Run(dialog);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix, const QString& proposed)
{
    QFileDialog dialog(parent, caption, proposed);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    // Qt adds the suffix only to a name without one: with txt, notes becomes notes.txt and
    // notes.md stays.
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    return Run(dialog);
}

QString GetExistingDirectory(QWidget* parent, const QString& caption)
{
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return Run(dialog);
}

} // namespace platform
