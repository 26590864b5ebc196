#pragma once
// The border of a borderless pop-up window: nine border parts (four corners,
// four edges and the close box) painted in the window's colour, the window's
// rounded region, and the hit test that tells which part a point lies on.
// Bound to one window, which it neither owns nor keeps.
#include "platform/core/WinTypes.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>

class QPainter;

class CBmpBorderWnd {
public:
    // What a point of the window is (the non-client hit codes).
    enum Hit { HitClient, HitCaption, HitClose, HitLeft, HitRight, HitTop, HitTopLeft, HitTopRight,
               HitBottom, HitBottomLeft, HitBottomRight };
    // The sizing edges (WMSZ_ values).
    enum Edge { EdgeLeft = 1, EdgeRight, EdgeTop, EdgeTopLeft, EdgeTopRight, EdgeBottom, EdgeBottomLeft,
                EdgeBottomRight };
    static constexpr int kBorder = 6;
    static constexpr int kCaption = 32;
    static constexpr int kCloseSize = 16;

    // Left-top, top, right-top, right, right-bottom, bottom, left-bottom, left, exit.
    void SetBitmaps(const std::array<UINT, 9>& ids) { m_bitmaps = ids; }
    const std::array<UINT, 9>& GetBitmaps() const { return m_bitmaps; }
    void SetColor(QColor color) { m_color = color; }
    QColor GetColor() const { return m_color; }
    // Corner rounding; round -1 keeps the corners square but cut.
    void SetCornerSize(int cx, int cy, int round);

    // A point relative to the window's top-left corner, for a window of size.
    Hit DoHitTest(QPoint point, QSize size) const;
    QRect CloseBoxRect(QSize size) const;
    // The window's shape for its size.
    QRegion RgnWindow(QSize size) const;
    // The border, the caption band and the close box over rect.
    void PaintBackground(QPainter& painter, const QRect& rect) const;
    // The sizing edge of a hit, 0 for none.
    static int EdgeOfHit(Hit hit);

private:
    std::array<UINT, 9> m_bitmaps{};
    QColor m_color{231, 231, 214};
    int m_cornerX = 6;
    int m_cornerY = 6;
};
