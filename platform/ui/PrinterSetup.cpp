/*
 * Keeps one QPrinter and lets the user configure it through the setup and print dialogs, which
 * share RunDialog. Settings accepted in one dialog stay in that printer for the next. An
 * application can install one instance for everybody; callers use InstalledOr to get it or a
 * private one.
 */
#include "platform/ui/PrinterSetup.h"

#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
PrinterSetup* s_installed = nullptr; // owned by the application
}

PrinterSetup::PrinterSetup() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup()
{
    // Only the installed instance clears the pointer, so destroying a private one leaves the
    // shared setup in place.
    if (s_installed == this)
        s_installed = nullptr;
}

PrinterSetup* PrinterSetup::Installed() { return s_installed; }

void PrinterSetup::Install() { s_installed = this; }

PrinterSetup& PrinterSetup::InstalledOr(std::optional<PrinterSetup>& own)
{
    // The fallback is built in the caller's optional, replacing what it held, so the reference
    // lasts only as long as that optional's value.
    return s_installed ? *s_installed : own.emplace();
}

int PrinterSetup::DoPrintSetup(QWidget* parent) { return RunDialog(parent, QStringLiteral("Print Setup"), true); }

int PrinterSetup::DoPreparePrinting(QWidget* parent, const QString& docName)
{
    m_printer->setDocName(docName);
    return RunDialog(parent, QStringLiteral("Print"), false);
}

int PrinterSetup::RunDialog(QWidget* parent, const QString& title, bool setup)
{
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setWindowTitle(title);
    if (setup) {
        // Only the printer and its paper: what to print is asked by each print.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    }
    const int answer = DoModal(dialog);
    // Set on acceptance only; a later cancel does not reset it.
    if (answer == IDOK)
        m_chosen = true;
    return answer;
}

QString PrinterSetup::Destination() const
{
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        const QString file = m_printer->outputFileName();
        // A PDF needs a file name, so an empty name or a directory counts as no destination.
        return file.isEmpty() || QFileInfo(file).isDir() ? QString() : file;
    }
    return m_printer->isValid() ? m_printer->printerName() : QString();
}

} // namespace platform
