/*
 * Keeps the scroll position in the two scroll bars themselves, with no copy beside them. The
 * conversions, the visible rectangle and the painter's origin read it from there, so they agree
 * with each other at any moment. The bars' ranges depend on both the total size and the viewport
 * size, and are worked out again when either changes.
 */
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform {

ScrollView::ScrollView(QWidget* parent) : View(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

ScrollView::~ScrollView() = default;

void ScrollView::SetScrollSizes(const QSize& total, const QSize& page, const QSize& line)
{
    m_total = QSize(std::max(0, total.width()), std::max(0, total.height()));
    m_page = page;
    m_line = line;
    updateBars();
    viewport()->update();
}

QPoint ScrollView::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollView::ScrollToPosition(const QPoint& logical)
{
    // The bars clamp to their range.
    horizontalScrollBar()->setValue(logical.x());
    verticalScrollBar()->setValue(logical.y());
}

void ScrollView::CenterOnPoint(const QPoint& logical)
{
    const QSize vp = viewport()->size();
    // With a viewport 200 wide, centring on x = 500 asks for position 400, which shows 400 to 599.
    ScrollToPosition(QPoint(logical.x() - vp.width() / 2, logical.y() - vp.height() / 2));
}

QRect ScrollView::GetVisibleLogicalRect() const
{
    return QRect(GetScrollPosition(), viewport()->size());
}

QPoint ScrollView::DeviceToLogical(const QPoint& device) const { return device + GetScrollPosition(); }

QPoint ScrollView::LogicalToDevice(const QPoint& logical) const { return logical - GetScrollPosition(); }

QRect ScrollView::DeviceToLogical(const QRect& device) const { return device.translated(GetScrollPosition()); }

QRect ScrollView::LogicalToDevice(const QRect& logical) const
{
    return logical.translated(-GetScrollPosition());
}

void ScrollView::OnPrepareDC(QPainter& painter)
{
    const QPoint pos = GetScrollPosition();
    // The shift is the negative position: at position 400, logical x = 500 is drawn at device x =
    // 100.
    painter.translate(-pos.x(), -pos.y());
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    updateBars();
}

void ScrollView::scrollContentsBy(int, int)
{
    // The whole viewport is repainted at the new position; no pixels already drawn are moved by
    // the deltas.
    viewport()->update();
    emit scrollPositionChanged(GetScrollPosition());
}

void ScrollView::updateBars()
{
    const QSize vp = viewport()->size();
    // An unset or non-positive step falls back to a share of the total: a width of 1000 gives a
    // page of 100 and a line of 10. The floor of 1 keeps the bars movable when the total is too
    // small to divide.
    const int pageX = m_page.width() > 0 ? m_page.width() : std::max(1, m_total.width() / 10);
    const int pageY = m_page.height() > 0 ? m_page.height() : std::max(1, m_total.height() / 10);
    const int lineX = m_line.width() > 0 ? m_line.width() : std::max(1, m_total.width() / 100);
    const int lineY = m_line.height() > 0 ? m_line.height() : std::max(1, m_total.height() / 100);

    QScrollBar* h = horizontalScrollBar();
    // The largest position puts the area's far edge at the viewport's edge: total 1000 and
    // viewport 300 give 0 to 700. An area that fits gives 0 to 0. Setting the range also pulls the
    // current value inside it.
    h->setRange(0, std::max(0, m_total.width() - vp.width()));
    h->setPageStep(pageX);
    h->setSingleStep(lineX);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, m_total.height() - vp.height()));
    v->setPageStep(pageY);
    v->setSingleStep(lineY);
}

} // namespace platform
