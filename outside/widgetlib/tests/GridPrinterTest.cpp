#include "outside/widgetlib/GridPrinter.h"

#include "platform/ui/PrinterSetup.h"
#include "platform/ui/tests/PrintDialogScript.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A grid of routers: name, a masked secret the user hid, and an address.
struct RouterGrid : ::testing::Test {
    QStandardItemModel model;
    QTableView view;

    void SetUp() override
    {
        model.setHorizontalHeaderLabels({"Name", "Community", "Address"});
        for (int r = 0; r < 90; ++r)
            model.appendRow({new QStandardItem(QStringLiteral("router-%1").arg(r)), new QStandardItem("hidden-secret"),
                             new QStandardItem(QStringLiteral("10.0.%1.1").arg(r))});
        view.setModel(&model);
        view.setColumnHidden(1, true);
        view.horizontalHeader()->moveSection(2, 0); // Address shows first
        view.setRowHidden(89, true);
    }

    // What the pages would draw, recorded; the texts stay readable in the recording.
    QByteArray Record(const QString& title, int* pages, int* breaks, const GridPrinter::Range& range = {})
    {
        QPicture picture;
        QPainter painter(&picture);
        *breaks = 0;
        *pages = GridPrinter(view).Render(painter, QRect(0, 0, 595, 842), 72, title, [&] { ++*breaks; }, range);
        painter.end();
        return QByteArray(picture.data(), int(picture.size()));
    }
};

QByteArray Utf16(const QString& text)
{
    return uitest::PdfTitleBytes(text); // a recording stores its texts the same way
}

std::string OutputFile(const char* name)
{
    QDir().mkpath(FERRANOX_TEST_OUTPUT "/print");
    const std::string path = std::string(FERRANOX_TEST_OUTPUT "/print/") + name;
    QFile::remove(QString::fromStdString(path));
    return path;
}

} // namespace

TEST_F(RouterGrid, PagesHoldTheTitleTheShownColumnsAndEveryShownRowOnce)
{
    int pages = 0, breaks = 0;
    const QByteArray drawn = Record("Routers", &pages, &breaks);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(breaks, pages - 1);
    EXPECT_EQ(drawn.count(Utf16("Routers")), pages);        // the title heads every page
    EXPECT_EQ(drawn.count(Utf16("Address")), pages);        // and so do the headings
    EXPECT_EQ(drawn.count(Utf16("router-88")), 1);
    EXPECT_EQ(drawn.count(Utf16("10.0.88.1")), 1);
    EXPECT_EQ(drawn.count(Utf16("router-89")), 0);          // hidden row
    EXPECT_EQ(drawn.count(Utf16("Community")), 0);          // hidden column
    EXPECT_EQ(drawn.count(Utf16("hidden-secret")), 0);
    EXPECT_EQ(drawn.count(Utf16(QStringLiteral("Page %1 of %1").arg(pages))), 1);
    // Address is drawn before Name on a row, as the view shows it.
    EXPECT_LT(drawn.indexOf(Utf16("10.0.0.1")), drawn.indexOf(Utf16("router-0")));

    // A range of pages, and copies, as the print dialog asks.
    const QByteArray second = Record("Routers", &pages, &breaks, {2, 2, 1});
    EXPECT_EQ(breaks, 0);
    EXPECT_EQ(second.count(Utf16(QStringLiteral("Page 2 of %1").arg(pages))), 1);
    EXPECT_EQ(second.count(Utf16("Page 1 of")), 0);
    const QByteArray twice = Record("Routers", &pages, &breaks, {0, 0, 2});
    EXPECT_EQ(breaks, 2 * pages - 1);
    EXPECT_EQ(twice.count(Utf16("router-88")), 2);
    Record("Routers", &pages, &breaks, {2, 99, 1}); // past the end: to the last page
    EXPECT_EQ(breaks, pages - 2);

    // An empty grid still prints its title and headings on one page.
    model.removeRows(0, model.rowCount());
    const QByteArray empty = Record("Routers", &pages, &breaks);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(breaks, 0);
    EXPECT_EQ(empty.count(Utf16("Routers")), 1);
}

TEST_F(RouterGrid, PrintGoesWhereTheDialogSaysOrSaysWhyNot)
{
    platform::UiScript script;
    platform::PrinterSetup setup;
    setup.Install();

    // Cancelled: nothing written.
    const std::string cancelled = OutputFile("cancelled.pdf");
    setup.Printer().setOutputFileName(QString::fromStdString(cancelled));
    script.PushReject();
    EXPECT_EQ(GridPrinter(view).Print("Routers", nullptr), GridPrinter::Result::Cancelled);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cancelled)));

    // Accepted: the PDF of the dialog holds the pages, titled.
    const QString pdf = QString::fromStdString(OutputFile("routers.pdf"));
    uitest::PrintDialogSeen seen;
    uitest::AcceptNextPrintDialog(script, pdf, &seen);
    GridPrinter printer(view);
    EXPECT_EQ(printer.Print("Routers of campus", nullptr), GridPrinter::Result::Printed);
    EXPECT_EQ(seen.title, "Print");
    EXPECT_EQ(printer.Destination(), pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GE(bytes.count("/Type /Page\n"), 2);
    EXPECT_TRUE(bytes.contains(uitest::PdfTitleBytes("Routers of campus")));
    // The choice stays with the setting: the next print's dialog starts there.
    uitest::AcceptNextPrintDialog(script, QString(), &seen);
    EXPECT_EQ(GridPrinter(view).Print("Routers", nullptr), GridPrinter::Result::Printed);
    EXPECT_EQ(seen.file, pdf);

    // Page 2 only, two copies: the PDF writer makes no copies itself, so both are printed.
    setup.Printer().setPrintRange(QPrinter::PageRange);
    setup.Printer().setFromTo(2, 2);
    setup.Printer().setCopyCount(2);
    const QString copies = QString::fromStdString(OutputFile("copies.pdf"));
    uitest::AcceptNextPrintDialog(script, copies);
    EXPECT_EQ(GridPrinter(view).Print("Routers", nullptr), GridPrinter::Result::Printed);
    QFile copiesFile(copies);
    ASSERT_TRUE(copiesFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(copiesFile.readAll().count("/Type /Page\n"), 2);
    setup.Printer().setPrintRange(QPrinter::AllPages);
    setup.Printer().setCopyCount(1);

    // Neither a printer nor a file: nothing to print to.
    uitest::AcceptNextPrintDialog(script, QStringLiteral(""));
    EXPECT_EQ(GridPrinter(view).Print("Routers", nullptr), GridPrinter::Result::NoPrinter);

    // A file that cannot be written: the print fails there.
    const QString missing = QString::fromStdString(OutputFile("no-such-folder/routers.pdf"));
    uitest::AcceptNextPrintDialog(script, missing);
    GridPrinter failing(view);
    EXPECT_EQ(failing.Print("Routers", nullptr), GridPrinter::Result::Failed);
    EXPECT_EQ(failing.Destination(), missing);
    EXPECT_TRUE(script.AllAnswersUsed());
}
