// Scroll position and device/logical conversion of the scrolling view.
#include "platform/ui/ScrollView.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Paints one red 10 by 10 square at logical (300, 200), so a grabbed image shows where the scroll
// offset puts it.
class DotView : public ScrollView {
public:
    void OnDraw(QPainter& painter) override { painter.fillRect(QRect(300, 200, 10, 10), Qt::red); }
};

TEST(ScrollViewTest, ConversionsFollowTheScrollPositionAndItsRange)
{
    DotView view;
    view.resize(200, 100);
    view.show();
    view.SetScrollSizes(QSize(1000, 500));
    // Read back rather than taken as 200 by 100, since a frame or scroll bars can take part of the
    // widget. The expected positions below are worked out from it.
    const QSize vp = view.viewport()->size();
    EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 0));

    view.ScrollToPosition(QPoint(250, 150));
    EXPECT_EQ(view.GetScrollPosition(), QPoint(250, 150));
    EXPECT_EQ(view.DeviceToLogical(QPoint(10, 20)), QPoint(260, 170));
    EXPECT_EQ(view.LogicalToDevice(QPoint(260, 170)), QPoint(10, 20));
    EXPECT_EQ(view.DeviceToLogical(QRect(0, 0, 5, 5)), QRect(250, 150, 5, 5));
    EXPECT_EQ(view.GetVisibleLogicalRect(), QRect(QPoint(250, 150), vp));

    // Past the end the position stops where the last page shows.
    view.ScrollToPosition(QPoint(5000, -30));
    // Each axis is clamped by itself: x = 5000 stops at 1000 minus the page width, and y = -30 at
    // 0.
    EXPECT_EQ(view.GetScrollPosition(), QPoint(1000 - vp.width(), 0));
    view.CenterOnPoint(QPoint(500, 250));
    EXPECT_EQ(view.GetScrollPosition(), QPoint(500 - vp.width() / 2, 250 - vp.height() / 2));

    // Shrinking the area pulls the position back inside.
    view.SetScrollSizes(QSize(vp.width() + 10, vp.height()));
    // The area is now 10 wider than the page and no taller, which leaves x the range 0 to 10 and y
    // only 0.
    EXPECT_EQ(view.GetScrollPosition(), QPoint(10, 0));
}

TEST(ScrollViewTest, DrawsInLogicalPoints)
{
    DotView view;
    view.resize(200, 100);
    view.show();
    view.SetScrollSizes(QSize(1000, 500));
    view.ScrollToPosition(QPoint(250, 150));
    // With the position at (250, 150) the square's corner lands on device (300 - 250, 200 - 150) =
    // (50, 50), so it covers 50 to 59 both ways.
    const QImage image = view.viewport()->grab().toImage();
    // Logical (305, 205) is device (55, 55).
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(5, 5), QColor(Qt::red));
}

} // namespace
