#pragma once
// The application's printer setting: the printer (or PDF file), paper and orientation chosen in
// Print Setup. Every later print and print preview starts from it, and what a print's own dialog
// changes stays in it for the next. The application owns one and installs it; while none is
// installed, each print makes a setting of its own. Both dialogs run through DoModal, so that a UI
// script can answer them. GUI thread only.
#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    // The installed setting, null when none is; the destructor uninstalls it.
    static PrinterSetup* Installed();
    void Install();
    // The installed setting, or else a new one made in own for the caller's print.
    static PrinterSetup& InstalledOr(std::optional<PrinterSetup>& own);

    QPrinter& Printer() { return *m_printer; }
    // True once a Print Setup or print dialog was accepted.
    bool IsChosen() const { return m_chosen; }

    // The "Print Setup" dialog over the setting: IDOK when the user kept a choice, IDCANCEL when
    // the setting stays as it was.
    int DoPrintSetup(QWidget* parent);
    // The "Print" dialog of one print, whose document is named docName: IDOK to print.
    int DoPreparePrinting(QWidget* parent, const QString& docName);

    // Where a print goes: the printer's name or the PDF file; empty when there is neither (no
    // printer installed and no file chosen).
    QString Destination() const;

private:
    int RunDialog(QWidget* parent, const QString& title, bool setup);

    std::unique_ptr<QPrinter> m_printer;
    bool m_chosen = false;
};

} // namespace platform
