/*
 * Computes a tip's height, position and scroll offset from its lines and a few rectangles.
 * PlaceVertically takes the height that TipHeight gives and the left edge and anchorY that
 * PlaceLeft gives, and decides whether the tip scrolls. BandAt turns a mouse position into the
 * band number that ScrollTick expects. Nothing is remembered between calls, so the caller has to
 * hold the offset and maxScroll from tick to tick.
 */
#include "mapview/tips/TipLayout.h"

#include <algorithm>

namespace tiplayout {

int TextBoxWidth(const Line& line, int tipWidth)
{
    return tipWidth - 2 * kMargin - line.indentLeft - line.indentRight;
}

int TipHeight(const std::vector<Line>& lines, int tipWidth, const Measure& measure)
{
    int h = kMargin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == 1) {
            h += l.thickness + l.spaceAfter;
        } else if (l.indentLeft < tipWidth) {
            // Wide indents can leave a negative box: a tip of 100 with indents of 40 and 45 gives
            // 100 - 20 - 85 = -5, which is measured as 1.
            h += measure(i, std::max(1, TextBoxWidth(l, tipWidth))) + l.spaceAfter;
        }
    }
    return h + kMargin;
}

int PlaceLeft(const QRect& workArea, const QRect& item, int width, std::optional<QPoint> anchor, int& anchorY)
{
    // Qt's right() is one short of the Windows right edge.
    const int areaRight = workArea.left() + workArea.width();
    if (!anchor) {
        anchorY = item.top() + item.height();
        const int itemRight = item.left() + item.width();
        if (itemRight + width <= areaRight)
            return itemRight;
        if (item.left() - width >= workArea.left())
            return item.left() - width;
        anchor = QPoint(item.left() + item.width() / 2, anchorY);
    }
    anchorY = anchor->y();
    const int x = anchor->x();
    if (x + width <= areaRight)
        return x;
    if (x - width >= workArea.left())
        return x - width;
    // Neither side has room: the larger side, up to the work area's edge.
    const int rightRoom = areaRight - x, leftRoom = x - workArea.left();
    return rightRoom >= leftRoom ? areaRight - width : workArea.left();
}

Placement PlaceVertically(const QRect& workArea, int left, int width, int height, int anchorY)
{
    Placement p;
    const int bottom = workArea.top() + workArea.height();
    int top = anchorY;
    if (top + height > bottom)
        top = bottom - height;
    if (top < 0) {
        p.scroll = true;
        // With a bottom of 700 and a height of 800, top is -100 and maxScroll is 118. The
        // rectangle starts at 0, so its height equals the bottom coordinate.
        p.maxScroll = kBand - top;
        p.rect = QRect(left, 0, width, bottom);
        return p;
    }
    p.rect = QRect(left, top, width, height);
    return p;
}

int ScrollTick(int offset, int band, int maxScroll)
{
    if (band == 2)
        return std::min(maxScroll, offset + kScrollStep);
    if (band == 1)
        return std::max(0, offset - kScrollStep);
    return offset;
}

int BandAt(const QPoint& client, int clientHeight)
{
    if (client.y() >= 0 && client.y() < kBand)
        return 1;
    if (client.y() >= clientHeight - kBand && client.y() < clientHeight)
        return 2;
    return 0;
}

} // namespace tiplayout
