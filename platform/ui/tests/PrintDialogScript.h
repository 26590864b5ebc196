#pragma once
// Answers the next print dialog (Print or Print Setup) as a user does: the dialog is shown, the
// file to print to is typed in (a PDF file, as no printer is installed here), and OK accepts it.
// The test reads what the dialog showed before the answer. Header-only, for the tests of every
// folder that prints.
#include "platform/ui/UiScript.h"

#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>


namespace uitest {

struct PrintDialogSeen {
    QString title;
    QString file; // the file to print to as the dialog showed it
};

// file: the text typed into the file field; null leaves the field as the dialog showed it.
inline void AcceptNextPrintDialog(platform::UiScript& script, const QString& file, PrintDialogSeen* seen = nullptr)
{
    script.PushDialogAction([file, seen](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (!print)
            return 2; // IDCANCEL
        dialog.show(); // the dialog fills its fields from the printer as it shows
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (seen)
            *seen = {dialog.windowTitle(), edit ? edit->text() : QString()};
        if (edit && !file.isNull())
            edit->setText(file);
        dialog.accept();
        return dialog.result() == QDialog::Accepted ? 1 : 2; // IDOK : IDCANCEL
    });
}

// The PDF's document title as the PDF writer stores it (UTF-16, big end first).
inline QByteArray PdfTitleBytes(const QString& title)
{
    QByteArray bytes;
    for (const QChar c : title) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

} // namespace uitest
