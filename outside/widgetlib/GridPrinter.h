#pragma once
// Prints a table grid as it shows: the title at the head of every page, then the column headings
// and the rows, the visible columns in their on-screen order, each cell's shown text (masked cells
// stay masked). Columns are narrowed together when they do not fit the page width; rows go on over
// as many pages as they need, numbered at the foot. The grid is not owned. GUI thread only.
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QTableView;
class QWidget;

// Which pages to paint: from and to count from 1 (0: the first, the last); each copy in full.
struct GridPrintRange {
    int from = 0;
    int to = 0;
    int copies = 1;
};

class GridPrinter {
public:
    enum class Result { Printed, Cancelled, NoPrinter, Failed };

    explicit GridPrinter(const QTableView& grid) : m_grid(grid) {}

    // The print dialog over the application's printer setting (see platform::PrinterSetup), then
    // the print. NoPrinter: neither a printer nor a file to print to; Failed: the print could not
    // start there. Destination() tells where it went or was to go.
    Result Print(const QString& title, QWidget* parent);
    const QString& Destination() const { return m_destination; }

    using Range = GridPrintRange;
    // Paints the pages of the range on an open painter, each in page (device pixels at dpi),
    // calling newPage between two; answers the number of pages the whole grid takes.
    int Render(QPainter& painter, const QRect& page, int dpi, const QString& title,
               const std::function<void()>& newPage, const Range& range = {}) const;

private:
    const QTableView& m_grid;
    QString m_destination;
};
