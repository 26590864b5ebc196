// Draws the icons of facetpack/icons as 32x32 PNGs. Run by hand when the artwork changes:
//   facetpack_drawicons <folder>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

// Shared palette: changing a colour here changes each icon that uses it once the tool is run
// again.
const QColor kBlue(0x1f, 0x5f, 0xa8);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kGrey(0x5d, 0x6d, 0x7e);
const QColor kInk(0x20, 0x20, 0x20);

// Draws four arrows pointing away from c. The shafts start at a quarter of r, which leaves the
// middle free, and end at r.
void Arrows(QPainter& p, const QPointF& c, double r)
{
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const QPointF& d : dirs) {
        const QPointF a = c + d * (r * 0.25), b = c + d * r;
        p.drawLine(a, b);
        // n is d turned by a right angle and spreads the arrow head to both sides. For the router,
        // c is (16, 14) and r is 9: the right arrow runs from (18.25, 14) to (25, 14), and its
        // head strokes end at (22, 17) and (22, 11).
        const QPointF n(-d.y(), d.x());
        p.drawLine(b, b - d * 3 + n * 3);
        p.drawLine(b, b - d * 3 - n * 3);
    }
}

void Router(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kBlue.darker(130));
    p.drawRect(QRectF(4, 14, 24, 10));
    p.setBrush(kBlue);
    // Drawn after the body so that the ellipse, centred on y 14, covers the body's top edge and
    // makes it look like a cylinder.
    p.drawEllipse(QRectF(4, 8, 24, 12));
    Arrows(p, {16, 14}, 9);
}

void Switch(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kGreen);
    p.drawRect(QRectF(3, 9, 26, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 13), QPointF(25, 13));
    // Half an arrow head is enough at this size: the upper line points right, the lower one left.
    p.drawLine(QPointF(21, 11), QPointF(25, 13));
    p.drawLine(QPointF(7, 19), QPointF(25, 19));
    p.drawLine(QPointF(7, 19), QPointF(11, 21));
}

void Hub(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kGrey);
    p.drawRect(QRectF(3, 11, 26, 10));
    p.setBrush(Qt::white);
    // The step of 4.4 puts the ports at 6, 10.4, 14.8, 19.2 and 23.6; the last ends at 26.6,
    // inside the case that ends at 29.
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(6 + i * 4.4, 14, 3, 4));
}

void Firewall(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kRed);
    for (int row = 0; row < 4; ++row) {
        const double y = 5 + row * 6;
        // Odd rows start half a brick to the left, which staggers the joints.
        const double shift = (row % 2) ? 4 : 0;
        for (double x = 3 - shift; x < 29; x += 8) {
            // Cuts the bricks to the wall between 3 and 29. In an odd row the first one starts at
            // -1 and is drawn from 3 to 7; in an even row the last one starts at 27 and ends at
            // 29. setRight moves only the right edge, so the left one stays as cut.
            QRectF brick(std::max(3.0, x), y, 8, 6);
            brick.setRight(std::min(29.0, x + 8));
            p.drawRect(brick);
        }
    }
}

void EndSystem(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kGrey.lighter(150));
    p.drawRect(QRectF(5, 5, 22, 15));
    p.setBrush(QColor(0x9f, 0xd3, 0xf5));
    p.drawRect(QRectF(8, 8, 16, 9));
    p.setBrush(kGrey);
    // The foot continues the screen without a gap: the screen ends at y 20, the neck at 23 and the
    // base at 26.
    p.drawRect(QRectF(13, 20, 6, 3));
    p.drawRect(QRectF(8, 23, 16, 3));
}

void Cloud(QPainter& p)
{
    QPainterPath path;
    path.addEllipse(QRectF(3, 13, 12, 11));
    path.addEllipse(QRectF(9, 7, 14, 14));
    path.addEllipse(QRectF(17, 12, 12, 12));
    path.addRect(QRectF(9, 17, 14, 7));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xd6, 0xea, 0xf8));
    // simplified() merges the overlapping shapes into one outline. Without it the inner edges
    // would be stroked, and the default odd-even fill would leave holes where two shapes overlap.
    p.drawPath(path.simplified());
}

void Page(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}));
    // The polygon has its top right corner cut off; this line adds the flap. A polyline isn't
    // filled.
    p.drawPolyline(QPolygonF({{20, 3}, {20, 9}, {26, 9}}));
}

// Draws two linked nodes in an area of 13 by 12 units with its top left at (dx, dy). The line
// comes first so that the nodes cover its ends.
void Mini(QPainter& p, double dx, double dy)
{
    p.setPen(QPen(kBlue, 1.5));
    p.drawLine(QPointF(dx + 3, dy + 3), QPointF(dx + 10, dy + 9));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(dx, dy, 5, 5));
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(dx + 8, dy + 7, 5, 5));
}

void NewMap(QPainter& p)
{
    Page(p);
    // Fills 10 to 23 across and 13 to 25 down, which stays within the page.
    Mini(p, 10, 13);
    p.setPen(QPen(QColor(0xf3, 0x9c, 0x12), 2.5));
    p.drawLine(QPointF(4, 6), QPointF(12, 6));
    p.drawLine(QPointF(8, 2), QPointF(8, 10));
}

void OpenMap(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xf7, 0xdc, 0x6f));
    p.drawPolygon(QPolygonF({{3, 9}, {12, 9}, {14, 12}, {29, 12}, {29, 27}, {3, 27}}));
    p.setBrush(QColor(0xf4, 0xd0, 0x3f));
    // The front is drawn over the back, and both share the bottom edge at y 27.
    p.drawPolygon(QPolygonF({{6, 15}, {31, 15}, {28, 27}, {3, 27}}));
}

void Save(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kBlue);
    p.drawRect(QRectF(4, 4, 24, 24));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(kGrey.lighter(160));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void IpDetector(QPainter& p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(0xd6, 0xea, 0xf8));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    // The lens has its centre at 12.5 and a radius of 8.5, so its rim is near 18.5 on the diagonal
    // and the handle starts just outside it.
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(kBlue, 1.5));
    // The letters "IP" are made of strokes, so they don't depend on an installed font.
    p.drawLine(QPointF(9, 9), QPointF(9, 16));
    p.drawLine(QPointF(12, 9), QPointF(12, 16));
    p.drawLine(QPointF(12, 9), QPointF(16, 9));
    p.drawLine(QPointF(16, 9), QPointF(16, 12));
    p.drawLine(QPointF(12, 12), QPointF(16, 12));
}

void DesignReader(QPainter& p)
{
    Page(p);
    p.setPen(QPen(kGrey, 1.5));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(10, 12 + i * 4), QPointF(23, 12 + i * 4));
    p.setPen(QPen(kRed, 2));
    // Lies on the fourth text line, also at y 24, and covers its left part.
    p.drawLine(QPointF(10, 24), QPointF(18, 24));
}

void Tutorial(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({{16, 8}, {30, 14}, {16, 20}, {2, 14}}));
    p.setBrush(kGreen.darker(130));
    // Drawn last, so it covers the lower corner of the board.
    p.drawPolygon(QPolygonF({{9, 17}, {23, 17}, {23, 24}, {16, 27}, {9, 24}}));
}

void Select(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{8, 3}, {8, 25}, {13, 20}, {17, 29}, {21, 27}, {17, 18}, {24, 18}}));
}

void Zoom(QPainter& p, bool in)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(kBlue, 2.5));
    // The bar through the lens centre is common to both icons; only zooming in adds the upright
    // that makes it a plus.
    p.drawLine(QPointF(8, 12.5), QPointF(17, 12.5));
    if (in)
        p.drawLine(QPointF(12.5, 8), QPointF(12.5, 17));
}

void KelMap(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xfd, 0xfe, 0xfe));
    p.drawRect(QRectF(3, 5, 26, 22));
    p.setPen(QPen(kGrey, 1.5));
    p.drawLine(QPointF(9, 11), QPointF(22, 11));
    p.drawLine(QPointF(9, 11), QPointF(16, 21));
    p.drawLine(QPointF(22, 11), QPointF(16, 21));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    // Each node is centred on a corner of the triangle, (9, 11), (22, 11) and (16, 21), and is
    // drawn after the lines to hide their ends.
    p.drawEllipse(QRectF(6, 8, 6, 6));
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(19, 8, 6, 6));
    p.setBrush(kRed);
    p.drawEllipse(QRectF(13, 18, 6, 6));
}

// The drawing bar's tools: black strokes on a transparent ground.
QPen Ink(double w = 2.0)
{
    return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void ToolLine(QPainter& p)
{
    p.setPen(Ink());
    p.drawLine(QPointF(6, 26), QPointF(26, 6));
}

void ToolArrowLine(QPainter& p)
{
    // Leaves its pen set on the painter, so the head below is outlined with the same ink.
    ToolLine(p);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(27, 5), QPointF(18, 8), QPointF(24, 14)}));
}

void ToolCurve(QPainter& p)
{
    p.setPen(Ink());
    QPainterPath path(QPointF(4, 24));
    // The control points lie above and below the ends, which bends the line into an S. No brush is
    // set, so the open path isn't filled.
    path.cubicTo(QPointF(10, 2), QPointF(20, 30), QPointF(28, 8));
    p.drawPath(path);
}

void ToolClosedCurve(QPainter& p)
{
    p.setPen(Ink());
    QPainterPath path(QPointF(6, 16));
    path.cubicTo(QPointF(6, 2), QPointF(26, 4), QPointF(26, 16));
    // Ends at the starting point (6, 16), which closes the shape.
    path.cubicTo(QPointF(26, 30), QPointF(8, 26), QPointF(6, 16));
    p.drawPath(path);
}

void ToolRect(QPainter& p, bool filled)
{
    p.setPen(Ink());
    // The brush is set in both cases, so the result doesn't depend on what was drawn before.
    p.setBrush(filled ? QBrush(kBlue) : QBrush(Qt::NoBrush));
    p.drawRect(QRectF(5, 8, 22, 16));
}

void ToolEllipse(QPainter& p, bool filled)
{
    p.setPen(Ink());
    p.setBrush(filled ? QBrush(kGreen) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRectF(4, 8, 24, 16));
}

void ToolText(QPainter& p)
{
    QFont f = p.font();
    // A size in pixels keeps the letter the same on any screen resolution. The shape still depends
    // on which font the system supplies for "serif".
    f.setPixelSize(24);
    f.setBold(true);
    f.setFamily(QStringLiteral("serif"));
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A"));
}

void ToolKelNote(QPainter& p)
{
    p.setPen(QPen(QColor(160, 140, 0), 1.5));
    p.setBrush(QColor(255, 240, 150));
    p.drawPolygon(QPolygonF({QPointF(5, 5), QPointF(27, 5), QPointF(27, 20), QPointF(20, 27), QPointF(5, 27)}));
    p.setPen(Ink(1.2));
    // The last line ends at 17 and not at 23, like the end of a paragraph.
    for (int y : {11, 16, 21})
        p.drawLine(QPointF(9, y), QPointF(y == 21 ? 17 : 23, y));
}

void ToolPencil(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF({QPointF(8, 28), QPointF(6, 22), QPointF(22, 6), QPointF(26, 10), QPointF(10, 26)}));
    p.setPen(QPen(kRed, 2, Qt::DashLine));
    p.drawLine(QPointF(14, 29), QPointF(29, 29));
}

void ToolAreaSelect(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5, Qt::DashLine));
    p.drawRect(QRectF(5, 5, 22, 22));
}

void ToolMultiSelect(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    // The two squares meet only at the point (16, 16).
    p.drawRect(QRectF(4, 4, 12, 12));
    p.setBrush(kGreen);
    p.drawRect(QRectF(16, 16, 12, 12));
}

void ToolFont(QPainter& p)
{
    QFont f = p.font();
    f.setPixelSize(18);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("Aa"));
}

// Draws four lines of text between x 5 and 27: align 0 is left, 1 is centre and any other value is
// right.
void ToolAlign(QPainter& p, int align)
{
    p.setPen(Ink(2));
    const int widths[] = {22, 14, 22, 12};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // For the width 14 the line runs from 5 to 19, from 9 to 23 or from 13 to 27. For the
        // width 22 all three cases give 5 to 27.
        const double x = align == 0 ? 5 : align == 1 ? 16 - w / 2.0 : 27 - w;
        p.drawLine(QPointF(x, 7 + i * 6), QPointF(x + w, 7 + i * 6));
    }
}

void ToolNoFill(QPainter& p)
{
    // Starts from the empty rectangle, then strikes it through in red.
    ToolRect(p, false);
    p.setPen(QPen(kRed, 2.5));
    p.drawLine(QPointF(6, 26), QPointF(26, 6));
}

} // namespace

// Returns 0 when all icons are written, 1 when a file can't be saved and 2 when no folder is
// given.
int main(int argc, char** argv)
{
    // Must exist before text is drawn, since fonts need it. It also takes Qt's own options out of
    // argc and argv, so it comes before the count is checked.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: facetpack_drawicons <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // The key is both the file name and the icon name used in the toolbar tables, so renaming one
    // means changing the other. Lambdas fix the extra argument where a function draws several
    // variants.
    const std::map<std::string, std::function<void(QPainter&)>> icons = {
        {"router", Router},       {"switch", Switch},     {"hub", Hub},
        {"firewall", Firewall},   {"endsystem", EndSystem}, {"cloud", Cloud},
        {"new-map", NewMap},      {"open-map", OpenMap},  {"save", Save},
        {"ip-detector", IpDetector}, {"design-reader", DesignReader},
        {"tutorial", Tutorial},   {"select", Select},
        {"zoom-in", [](QPainter& p) { Zoom(p, true); }},
        {"zoom-out", [](QPainter& p) { Zoom(p, false); }},
        {"kelmap", KelMap},
        {"tool-line", ToolLine}, {"tool-arrowline", ToolArrowLine}, {"tool-curve", ToolCurve},
        {"tool-closedcurve", ToolClosedCurve},
        {"tool-rect", [](QPainter& p) { ToolRect(p, false); }},
        {"tool-rect-full", [](QPainter& p) { ToolRect(p, true); }},
        {"tool-ellipse", [](QPainter& p) { ToolEllipse(p, false); }},
        {"tool-ellipse-full", [](QPainter& p) { ToolEllipse(p, true); }},
        {"tool-text", ToolText}, {"tool-kelnote", ToolKelNote}, {"tool-pencil", ToolPencil},
        {"tool-areaselect", ToolAreaSelect}, {"tool-multiselect", ToolMultiSelect}, {"tool-font", ToolFont},
        {"tool-align-left", [](QPainter& p) { ToolAlign(p, 0); }},
        {"tool-align-center", [](QPainter& p) { ToolAlign(p, 1); }},
        {"tool-align-right", [](QPainter& p) { ToolAlign(p, 2); }},
        {"tool-nofill", ToolNoFill},
    };
    for (const auto& [name, draw] : icons) {
        QImage image(32, 32, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is cleared first; what isn't painted stays
        // transparent.
        image.fill(Qt::transparent);
        // Each icon gets a new painter, so pens, brushes and fonts don't carry over to the next
        // one.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        // Finishes painting before the image is saved.
        painter.end();
        const QString path = dir.filePath(QString::fromStdString(name) + ".png");
        // The folder isn't created here. If it is missing, the run ends at the first icon in key
        // order, "cloud"; after a later failure, the files already written remain.
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
