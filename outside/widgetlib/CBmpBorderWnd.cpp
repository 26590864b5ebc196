/*
 * Works out the border geometry from a window size passed in on each call, so nothing goes stale
 * when the window is resized. CloseBoxRect serves both hit testing and painting, which keeps the
 * drawn box and the clickable box the same. EdgeOfHit turns a hit into a sizing edge, and the
 * corner sizes feed the grip width and the region.
 */
#include "outside/widgetlib/CBmpBorderWnd.h"

#include <QPainter>
#include <algorithm>
#include <QPen>

void CBmpBorderWnd::SetCornerSize(int cx, int cy, int)
{
    m_cornerX = std::max(0, cx);
    m_cornerY = std::max(0, cy);
}

QRect CBmpBorderWnd::CloseBoxRect(QSize size) const
{
    // For a width of 300 the box starts at x = 300 - 6 - 16 - 4 = 274 and y = (32 - 16) / 2 = 8.
    return {size.width() - kBorder - kCloseSize - 4, (kCaption - kCloseSize) / 2, kCloseSize, kCloseSize};
}

CBmpBorderWnd::Hit CBmpBorderWnd::DoHitTest(QPoint p, QSize size) const
{
    if (!QRect(QPoint(0, 0), size).contains(p))
        return HitClient;
    if (CloseBoxRect(size).contains(p))
        return HitClose;
    // The corners grip a little further than the edges.
    const int grip = kBorder + m_cornerX;
    const bool left = p.x() < kBorder, right = p.x() >= size.width() - kBorder;
    const bool top = p.y() < kBorder, bottom = p.y() >= size.height() - kBorder;
    const bool nearLeft = p.x() < grip, nearRight = p.x() >= size.width() - grip;
    const bool nearTop = p.y() < grip, nearBottom = p.y() >= size.height() - grip;
    // Corners are tested before the plain edges, which would otherwise claim their points. With
    // the default grip of 6 + 6 = 12, the point (3, 10) is on the left edge and near the top, so
    // it counts as the top-left corner.
    if ((top && nearLeft) || (left && nearTop))
        return HitTopLeft;
    if ((top && nearRight) || (right && nearTop))
        return HitTopRight;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HitBottomLeft;
    if ((bottom && nearRight) || (right && nearBottom))
        return HitBottomRight;
    if (left)
        return HitLeft;
    if (right)
        return HitRight;
    if (top)
        return HitTop;
    if (bottom)
        return HitBottom;
    return p.y() < kCaption ? HitCaption : HitClient;
}

int CBmpBorderWnd::EdgeOfHit(Hit hit)
{
    switch (hit) {
    case HitLeft: return EdgeLeft;
    case HitRight: return EdgeRight;
    case HitTop: return EdgeTop;
    case HitTopLeft: return EdgeTopLeft;
    case HitTopRight: return EdgeTopRight;
    case HitBottom: return EdgeBottom;
    case HitBottomLeft: return EdgeBottomLeft;
    case HitBottomRight: return EdgeBottomRight;
    default: return 0;
    }
}

QRegion CBmpBorderWnd::RgnWindow(QSize size) const
{
    const int w = size.width(), h = size.height();
    QRegion region(0, 0, w, h);
    // A window too small to hold two corners along a side stays a full rectangle.
    if (m_cornerX <= 0 || m_cornerY <= 0 || w <= 2 * m_cornerX || h <= 2 * m_cornerY)
        return region;
    // Each corner loses a small triangle of steps.
    for (int i = 0; i < m_cornerY / 2; ++i) {
        // With corner sizes of 6 the rows i = 0, 1 and 2 lose 3, 2 and 1 pixels at each end.
        const int cut = m_cornerX / 2 - i;
        region -= QRegion(0, i, cut, 1);
        region -= QRegion(w - cut, i, cut, 1);
        region -= QRegion(0, h - 1 - i, cut, 1);
        region -= QRegion(w - cut, h - 1 - i, cut, 1);
    }
    return region;
}

void CBmpBorderWnd::PaintBackground(QPainter& painter, const QRect& rect) const
{
    painter.fillRect(rect, m_color);
    const QColor edge = m_color.darker(150);
    painter.setPen(QPen(edge, 1));
    // A one-pixel pen draws a rectangle one pixel past its width and height, hence the -1.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(rect.left() + 1, rect.top() + 1, rect.width() - 2, kCaption - 8), m_color.darker(110));
    const QRect close = CloseBoxRect(rect.size()).translated(rect.topLeft());
    painter.setPen(QPen(edge.darker(130), 2));
    painter.drawRect(close.adjusted(1, 1, -1, -1));
    painter.drawLine(close.topLeft() + QPoint(4, 4), close.bottomRight() - QPoint(4, 4));
    painter.drawLine(close.topRight() + QPoint(-4, 4), close.bottomLeft() + QPoint(4, -4));
}
