/*
 * Runs the print setup and print dialogs with scripted answers and checks what PrinterSetup keeps
 * from them. One printer setting serves both dialogs: an accepted choice is stored and offered by
 * the next, while a cancelled one leaves it untouched. Output goes to PDF files, so no printer is
 * needed.
 */
#include "platform/ui/PrinterSetup.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/tests/PrintDialogScript.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

using platform::PrinterSetup;

TEST(PrinterSetupTest, SetupKeepsAnAcceptedChoiceOnlyAndAsksNothingOfWhatToPrint)
{
    platform::UiScript script;
    PrinterSetup setup;
    // The rest relies on no setup being installed yet.
    EXPECT_EQ(PrinterSetup::Installed(), nullptr);
    const QString kept = QDir::temp().filePath("ferranox-setup-kept.pdf");
    setup.Printer().setOutputFileName(kept);

    // Cancelled: the setting stays as it was.
    bool pageRangeOffered = true;
    // The flag starts as true and also stays true for a dialog of another kind, so the check below
    // passes only if a real print dialog ran without a page range.
    script.PushDialogAction([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        pageRangeOffered = !print || print->testOption(QAbstractPrintDialog::PrintPageRange);
        dialog.reject();
        return platform::IDCANCEL;
    });
    EXPECT_EQ(setup.DoPrintSetup(nullptr), platform::IDCANCEL);
    EXPECT_FALSE(pageRangeOffered);
    EXPECT_FALSE(setup.IsChosen());
    EXPECT_EQ(setup.Destination(), kept);

    // Accepted: the new file is the setting, for setup and print alike.
    const QString chosen = QDir::temp().filePath("ferranox-setup-chosen.pdf");
    uitest::PrintDialogSeen seen;
    // The file is noted before the new name is typed in, so seen.file is still the kept one
    // although the dialog ends with the chosen one.
    uitest::AcceptNextPrintDialog(script, chosen, &seen);
    EXPECT_EQ(setup.DoPrintSetup(nullptr), platform::IDOK);
    EXPECT_EQ(seen.title, "Print Setup");
    EXPECT_EQ(seen.file, kept);
    EXPECT_TRUE(setup.IsChosen());
    EXPECT_EQ(setup.Destination(), chosen);
    // The null name types nothing, so the file seen is the one carried over from the setup.
    uitest::AcceptNextPrintDialog(script, QString(), &seen);
    EXPECT_EQ(setup.DoPreparePrinting(nullptr, "Routers"), platform::IDOK);
    EXPECT_EQ(seen.title, "Print");
    EXPECT_EQ(seen.file, chosen);
    EXPECT_EQ(setup.Printer().docName(), "Routers");

    // Installed until it goes.
    {
        // The destructor takes the installation back, so the pointer never outlives its object.
        PrinterSetup installed;
        installed.Install();
        EXPECT_EQ(PrinterSetup::Installed(), &installed);
    }
    EXPECT_EQ(PrinterSetup::Installed(), nullptr);
}

// No name and the name of a folder both give an empty destination; only a file name counts.
TEST(PrinterSetupTest, APrintGoesToANamedFileOnly)
{
    PrinterSetup setup;
    setup.Printer().setOutputFormat(QPrinter::PdfFormat);
    const struct {
        QString file;
        bool goes;
    } cases[] = {{QString(), false}, {QDir::tempPath(), false}, {QDir::temp().filePath("out.pdf"), true}};
    for (const auto& c : cases) {
        setup.Printer().setOutputFileName(c.file);
        // Set again on each pass because Qt returns to the native format when the file name is
        // emptied.
        setup.Printer().setOutputFormat(QPrinter::PdfFormat);
        EXPECT_EQ(setup.Destination(), c.goes ? c.file : QString()) << c.file.toStdString();
    }
}
