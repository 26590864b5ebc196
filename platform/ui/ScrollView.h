#pragma once
// A view over a logical area larger than its window: scroll bars, a scroll position, and conversion
// between device points (viewport pixels) and logical points (the document's drawing space).
// Logical units are pixels at the scroll origin: logical = device + scroll position.
// GUI thread only.
#include "platform/ui/View.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    // The logical size of the whole area; page and line steps of the scroll bars (empty: a tenth and
    // a hundredth of the total). The position is kept inside the new range.
    void SetScrollSizes(const QSize& total, const QSize& page = QSize(), const QSize& line = QSize());
    QSize GetTotalSize() const { return m_total; }

    // The logical point at the viewport's top-left corner.
    QPoint GetScrollPosition() const;
    // Scrolls so that the logical point is at the top-left corner (clamped to the range).
    void ScrollToPosition(const QPoint& logical);
    // Scrolls so that the logical point is in the middle of the viewport (clamped).
    void CenterOnPoint(const QPoint& logical);
    // The logical rectangle the viewport shows now.
    QRect GetVisibleLogicalRect() const;

    QPoint DeviceToLogical(const QPoint& device) const;
    QPoint LogicalToDevice(const QPoint& logical) const;
    QRect DeviceToLogical(const QRect& device) const;
    QRect LogicalToDevice(const QRect& logical) const;

    // Moves the painter's origin so that OnDraw draws in logical points.
    void OnPrepareDC(QPainter& painter) override;

signals:
    void scrollPositionChanged(const QPoint& logical);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateBars();

    QSize m_total;
    QSize m_page;
    QSize m_line;
};

} // namespace platform
