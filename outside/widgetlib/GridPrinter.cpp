/*
 * Prints the visible rows and columns of a table view as bordered pages with a title, a repeated
 * heading row and a page number. Print runs the printer dialog, turns its answers into a Range and
 * hands a started painter to Render, which measures, paginates and draws. Render works from a
 * painter, a page rectangle and a newPage callback, so it can draw without a printer.
 */
#include "outside/widgetlib/GridPrinter.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/PrinterSetup.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>

#include <algorithm>
#include <optional>
#include <vector>

GridPrinter::Result GridPrinter::Print(const QString& title, QWidget* parent)
{
    std::optional<platform::PrinterSetup> own;
    platform::PrinterSetup& setup = platform::PrinterSetup::InstalledOr(own);
    // Cleared before the dialog, so a cancelled run does not report the destination of an earlier
    // one.
    m_destination.clear();
    if (setup.DoPreparePrinting(parent, title) != platform::IDOK)
        return Result::Cancelled;
    m_destination = setup.Destination();
    if (m_destination.isEmpty())
        return Result::NoPrinter;
    QPrinter& printer = setup.Printer();
    QPainter painter;
    if (!painter.begin(&printer))
        return Result::Failed;
    // The painter's origin is the corner of the printable area, so the size of that area is taken
    // and its offset on the sheet dropped.
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // The pages the dialog asked for; copies that the printer does not make itself are printed here.
    Range range;
    if (printer.printRange() == QPrinter::PageRange) {
        range.from = printer.fromPage();
        range.to = printer.toPage();
    }
    if (!printer.supportsMultipleCopies())
        range.copies = printer.copyCount();
    Render(painter, page, printer.resolution(), title, [&printer] { printer.newPage(); }, range);
    return painter.end() ? Result::Printed : Result::Failed;
}

namespace {
constexpr int kMarginPoints = 2; // around a cell's text
}

int GridPrinter::Render(QPainter& painter, const QRect& page, int dpi, const QString& title,
                        const std::function<void()>& newPage, const Range& range) const
{
    const QAbstractItemModel* model = m_grid.model();
    QPaintDevice* const device = painter.device();
    // At 600 dpi a point is 8.33 pixels, which makes pad about 16.7.
    const double dot = dpi / 72.0; // device pixels per point

    // The shown columns in their on-screen order, each as wide as its widest text.
    QFont body = m_grid.font();
    body.setPointSizeF(9);
    QFont heading = body;
    heading.setBold(true);
    QFont titleFont = body;
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    // Measured against the painter's own device, so that widths fit its resolution and not the
    // screen's.
    const QFontMetricsF bodyMetrics(body, device);
    const QFontMetricsF headMetrics(heading, device);
    const double pad = kMarginPoints * dot;

    const QHeaderView* header = m_grid.horizontalHeader();
    std::vector<int> columns;
    std::vector<double> widths;
    std::vector<int> rows;
    // Without a model both lists stay empty, the drawing below never reaches the model, and one
    // page with title and footer results.
    for (int r = 0; model && r < model->rowCount(); ++r)
        if (!m_grid.isRowHidden(r))
            rows.push_back(r);
    for (int v = 0; model && v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (c < 0 || m_grid.isColumnHidden(c))
            continue;
        double w = headMetrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString());
        for (const int r : rows)
            w = std::max(w, bodyMetrics.horizontalAdvance(model->index(r, c).data().toString()));
        columns.push_back(c);
        widths.push_back(w + 2 * pad);
    }
    double total = 0;
    for (const double w : widths)
        total += w;
    // Wide grids are scaled to fit, 1200 on a page of 900 by 0.75, and text that no longer fits is
    // elided; narrow grids are not stretched.
    if (total > page.width())
        for (double& w : widths)
            w *= page.width() / total;

    const double titleHeight = QFontMetricsF(titleFont, device).height() + 4 * pad;
    const double rowHeight = std::max(bodyMetrics.height(), headMetrics.height()) + 2 * pad;
    const double footHeight = bodyMetrics.height() + 2 * pad;
    // The last - 1 keeps a row for the heading: 900 pixels left at 30 a row give 29 data rows, and
    // 60 rows then need (60 + 28) / 29 = 3 pages. An empty grid still has one page.
    const int perPage = std::max(1, int((page.height() - titleHeight - footHeight) / rowHeight) - 1);
    const int pages = std::max(1, int((rows.size() + perPage - 1) / perPage));

    // textOf maps a model column to its text. The caller must set the matching font first, since
    // the metrics here just measure and elide.
    const auto drawRow = [&](double y, const auto& textOf, bool isHeading) {
        double x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QRectF cell(x, y, widths[i], rowHeight);
            if (isHeading)
                painter.fillRect(cell, QColor(224, 224, 224));
            painter.drawRect(cell);
            const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
            const QFontMetricsF& metrics = isHeading ? headMetrics : bodyMetrics;
            painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                             metrics.elidedText(textOf(columns[i]), Qt::ElideRight, inner.width()));
            x += widths[i];
        }
    };

    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    // Of 5 pages, 3 to 9 becomes 3 to 5; a positive end below the start prints the start page
    // alone, and an end of 0 or less means the last page.
    const int from = std::clamp(range.from, 1, pages);
    const int to = range.to <= 0 ? pages : std::clamp(range.to, from, pages);
    int painted = 0;
    for (int copy = 0; copy < std::max(1, range.copies); ++copy)
        for (int p = from - 1; p < to; ++p) {
            // Breaks come before each page but the first, counted across copies, so no blank page
            // trails and a second copy starts on a new page.
            if (painted++ > 0)
                newPage();
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
            double y = titleHeight;
            painter.setFont(heading);
            drawRow(y, [&](int c) { return model->headerData(c, Qt::Horizontal).toString(); }, true);
            painter.setFont(body);
            const std::size_t first = std::size_t(p) * std::size_t(perPage);
            for (std::size_t i = first; i < std::min(rows.size(), first + std::size_t(perPage)); ++i) {
                y += rowHeight;
                drawRow(y, [&](int c) { return model->index(rows[i], c).data().toString(); }, false);
            }
            painter.drawText(QRectF(0, page.height() - footHeight, page.width(), footHeight), Qt::AlignCenter,
                             QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
        }
    painter.restore();
    // The page count of the whole grid, not of the pages painted.
    return pages;
}
