/*
 * Draws each sample once, in the constructor, into a 48 by 16 white pixmap that becomes the
 * action's icon, while setData keeps the value for the getters. The painter is ended before the
 * pixmap goes into the icon, so the icon receives a finished picture.
 */
#include "outside/widgetlib/CControlButtons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kW = 48;
constexpr int kH = 16;

QPixmap Blank()
{
    QPixmap pm(kW, kH);
    pm.fill(Qt::white);
    return pm;
}

// Values outside 1 to 4 draw solid.
Qt::PenStyle PenOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// dir is 1 for a head pointing right and -1 for left. The base lies 8 pixels behind the tip, so
// tip (42, 8) with dir 1 has its base at (34, 4) and (34, 12).
void Head(QPainter& p, QPointF tip, double dir, bool open)
{
    const QPointF a = tip + QPointF(-8 * dir, -4), b = tip + QPointF(-8 * dir, 4);
    if (open) {
        p.drawLine(tip, a);
        p.drawLine(tip, b);
    } else {
        const QPointF tri[3] = {tip, a, b};
        p.setBrush(Qt::black);
        p.drawPolygon(tri, 3);
    }
}

} // namespace

CControlButtonLine::CControlButtonLine(double width, QObject* parent) : QAction(parent)
{
    setData(width);
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, width));
    p.drawLine(4, kH / 2, kW - 4, kH / 2);
    p.end();
    setIcon(QIcon(pm));
    setToolTip(QStringLiteral("%1 pt").arg(width));
}

CControlButtonStyle::CControlButtonStyle(int style, QObject* parent) : QAction(parent)
{
    setData(style);
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1, PenOf(style)));
    p.drawLine(4, kH / 2, kW - 4, kH / 2);
    p.end();
    setIcon(QIcon(pm));
}

CControlButtonArrow::CControlButtonArrow(int arrow, QObject* parent) : QAction(parent)
{
    setData(arrow);
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(6, kH / 2, kW - 6, kH / 2);
    // Arrow styles 1 to 11: none, then heads at the end, the start or both,
    // filled or open, and larger forms.
    const bool open = arrow >= 5 && arrow <= 7;
    // From 2 on the kinds repeat in threes: 6 gives (6 - 2) % 3 + 1 = 2, here an open head at the
    // start.
    const int kind = arrow <= 1 ? 0 : (arrow - 2) % 3 + 1; // 1 end, 2 start, 3 both
    if (kind == 1 || kind == 3)
        Head(p, QPointF(kW - 6, kH / 2), 1, open);
    if (kind == 2 || kind == 3)
        Head(p, QPointF(6, kH / 2), -1, open);
    p.end();
    setIcon(QIcon(pm));
}
