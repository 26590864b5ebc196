/*
 * Collects text and separator lines, works out where a tip of that content fits, and shows,
 * scrolls and hides it. ShowTipWindow measures the lines, stores the resulting rectangle and
 * scroll range, and then calls ShowNow directly or through the show timer. Mouse moves and the
 * hide timer end in HideTipWindow, while a press on a scroll band starts the scroll timer. Lines
 * must be added before ShowTipWindow, since height and scroll range are computed there and not
 * again when painting.
 */
#include "mapview/tips/CXTTipWindowEx.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

using namespace tiplayout;

CXTTipWindowEx::CXTTipWindowEx(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_showTimer(new QTimer(this)),
      m_hideTimer(new QTimer(this)), m_scrollTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("CXTTipWindowEx"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    // The colours are read once here; m_text is then copied into each line as it is added.
    const QPalette pal = QToolTip::palette();
    m_back = pal.color(QPalette::ToolTipBase);
    m_text = pal.color(QPalette::ToolTipText);
    m_showTimer->setSingleShot(true);
    m_hideTimer->setSingleShot(true);
    m_scrollTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, [this] {
        // Cleared before showing, so that ShowTipWindow accepts calls again once the delayed tip
        // is up.
        m_pending = false;
        ShowNow();
    });
    connect(m_hideTimer, &QTimer::timeout, this, &CXTTipWindowEx::HideTipWindow);
    // The timer is single-shot and rearms itself while a band is active, so setting m_band to 0
    // ends the scrolling after the current tick.
    connect(m_scrollTimer, &QTimer::timeout, this, [this] {
        ScrollTick();
        if (m_band != 0)
            m_scrollTimer->start(kScrollTickMs);
    });
    hide();
}

CXTTipWindowEx::~CXTTipWindowEx() = default;

bool CXTTipWindowEx::Create(QWidget* view)
{
    if (!view)
        return false;
    m_view = view;
    hide();
    return true;
}

void CXTTipWindowEx::AddTextLine(const QString& text, int indentLeft, int spaceAfter)
{
    TipLine l;
    l.text = text;
    // The font is copied now, so a later font change of the window leaves lines already added as
    // they are.
    l.font = font();
    l.indentLeft = indentLeft;
    l.spaceAfter = spaceAfter;
    l.color = m_text;
    m_lines.push_back(l);
}

void CXTTipWindowEx::AddSeparator(int thickness, int spaceAfter)
{
    TipLine l;
    l.kind = 1;
    l.thickness = thickness;
    l.spaceAfter = spaceAfter;
    l.color = m_text;
    m_lines.push_back(l);
}

QRect CXTTipWindowEx::WorkArea() const
{
    if (m_workArea)
        return *m_workArea;
    QScreen* s = m_view ? m_view->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

int CXTTipWindowEx::MeasureLine(std::size_t line, int boxWidth) const
{
    const TipLine& l = m_lines[line];
    const QFontMetrics fm(l.font);
    // The very tall box leaves the wrapped height uncut. paintEvent measures with this method too,
    // so layout and drawing agree when given the same width.
    return fm.boundingRect(QRect(0, 0, boxWidth, 100000), Qt::TextWordWrap, l.text).height();
}

bool CXTTipWindowEx::ShowTipWindow(const QRect& item, int width, std::optional<QPoint> anchor, int, int delayMs,
                                   int displayMs, int)
{
    // A refused call returns before anything is touched, so the pending tip keeps its placement
    // and timers.
    if (m_pending)
        return false;
    m_scroll = false;
    m_band = 0;
    m_pressed = false;
    m_scrollOffset = 0;
    m_maxScroll = 0;

    const QRect area = WorkArea();
    // Without a view the item is taken to be in screen coordinates already.
    const QRect screenItem = m_view ? QRect(m_view->mapToGlobal(item.topLeft()), item.size()) : item;
    int anchorY = 0;
    const int left = PlaceLeft(area, screenItem, width, anchor, anchorY);
    std::vector<Line> lines;
    // The copies keep the order of m_lines, because the measuring callback below uses their index
    // to find the text.
    for (const TipLine& l : m_lines)
        lines.push_back({l.kind, l.indentLeft, l.indentRight, l.spaceAfter, l.thickness});
    const int height = TipHeight(lines, width, [this](std::size_t i, int w) { return MeasureLine(i, w); });
    const Placement p = PlaceVertically(area, left, width, height, anchorY);
    m_showRect = p.rect;
    m_scroll = p.scroll;
    m_maxScroll = p.maxScroll;
    // The item's rectangle is stored relative to the tip, as mouseMoveEvent compares it with
    // widget positions. An item at (300, 200) with the tip at (300, 230) gives a hot rectangle
    // starting at (0, -30).
    m_hotRect = screenItem.translated(-m_showRect.topLeft());

    if (delayMs == 0) {
        ShowNow();
        if (displayMs == 0)
            return true;
    } else {
        m_pending = true;
        m_showTimer->start(delayMs);
    }
    // Both timers start now, so the delay is added: delay 500 and display 3000 hide the tip after
    // 3500 ms, which is 3000 ms after it appeared.
    if (displayMs > 0)
        m_hideTimer->start(delayMs + displayMs);
    return true;
}

void CXTTipWindowEx::ShowNow()
{
    setGeometry(m_showRect);
    show();
    raise();
}

// Also cancels a delayed show that has not come up yet, which lets the next ShowTipWindow through.
void CXTTipWindowEx::HideTipWindow()
{
    m_showTimer->stop();
    m_hideTimer->stop();
    m_pending = false;
    if (isVisible())
        hide();
    m_showRect = QRect();
    m_hotRect = QRect();
}

void CXTTipWindowEx::ForwardMouseMessage(Qt::MouseButton button, const QPoint& screen)
{
    // The tip must be gone before widgetAt, or it would be found in place of the window under it.
    HideTipWindow();
    QWidget* target = QApplication::widgetAt(screen);
    // Only the program's own windows get the press, never the tip or its children.
    if (!target || target == this || isAncestorOf(target))
        return;
    const QPoint local = target->mapFromGlobal(screen);
    QMouseEvent press(QEvent::MouseButtonPress, local, screen, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

QString CXTTipWindowEx::CopyText() const
{
    QString out;
    // Separators are left out, and the indent division drops the remainder: an indent of 12 gives
    // 2 spaces.
    for (const TipLine& l : m_lines)
        if (l.kind == 0)
            out += QString(l.indentLeft / 5, QLatin1Char(' ')) + l.text + QLatin1Char('\n');
    return out;
}

bool CXTTipWindowEx::PreTranslateMessage(QKeyEvent* key)
{
    if (!key || key->type() != QEvent::KeyPress)
        return false;
    if (key->key() == Qt::Key_Escape) {
        HideTipWindow();
        return true;
    }
    if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier)) {
        const QString text = CopyText();
        // With nothing to copy the key is not taken and the clipboard keeps its content.
        if (text.isEmpty())
            return false;
        if (QClipboard* clip = QGuiApplication::clipboard())
            clip->setText(text);
        return true;
    }
    return false;
}

void CXTTipWindowEx::ScrollTick()
{
    // The qualifier is needed, since the plain name would find this member, which takes no
    // arguments.
    const int next = tiplayout::ScrollTick(m_scrollOffset, m_band, m_maxScroll);
    if (next != m_scrollOffset) {
        m_scrollOffset = next;
        // Just the strip between the two bands is repainted; the bands do not move with the text.
        update(0, kBand, width(), height() - 2 * kBand);
    }
}

void CXTTipWindowEx::keyPressEvent(QKeyEvent* e)
{
    if (!PreTranslateMessage(e))
        QWidget::keyPressEvent(e);
}

void CXTTipWindowEx::mouseMoveEvent(QMouseEvent* e)
{
    if (!isVisible())
        return;
    const QPoint pos = e->position().toPoint();
    // The tip stays while the pointer is over either the item or the tip itself.
    if ((m_hotRect.isEmpty() || !m_hotRect.contains(pos)) && !rect().contains(pos)) {
        HideTipWindow();
        return;
    }
    if (!m_scroll)
        return;
    // Moving onto a band only highlights it; scrolling starts with a press. Moving off the bands
    // stops it.
    const int band = BandAt(pos, height());
    if (band != m_band) {
        m_band = band;
        update();
    }
    if (band == 0)
        m_scrollTimer->stop();
}

void CXTTipWindowEx::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        if (m_scroll && BandAt(pos, height()) != 0) {
            m_band = BandAt(pos, height());
            update();
            // The first step comes after 10 ms and later ones at kScrollTickMs. Returning here
            // keeps the press from reaching ForwardMouseMessage, which would hide the tip.
            m_scrollTimer->start(10);
            return;
        }
    }
    ForwardMouseMessage(e->button(), e->globalPosition().toPoint());
}

void CXTTipWindowEx::mouseReleaseEvent(QMouseEvent*)
{
    // Scrolling therefore lasts no longer than the button is held.
    m_scrollTimer->stop();
    m_pressed = false;
}

void CXTTipWindowEx::paintEvent(QPaintEvent*)
{
    // QWidget painting is double-buffered already.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_back);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_scroll) {
        // The channels are clamped because QColor takes no negative values: a blue of 12 becomes
        // 0, not -8.
        const QColor dark(std::max(0, m_back.red() - 10), std::max(0, m_back.green() - 10),
                          std::max(0, m_back.blue() - 20));
        if (m_band == 1)
            p.fillRect(QRect(1, 1, r.width() - 2, kBand - 1), dark);
        if (m_band == 2)
            p.fillRect(QRect(1, r.height() - kBand, r.width() - 2, kBand - 1), dark);
        p.setPen(QColor(57, 125, 213));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const int cx = r.width() / 2;
        // Each arrow is five lines growing from 1 to 9 pixels: the upper runs from y = 4 down to y
        // = 8, and the lower mirrors it from the bottom edge.
        for (int row = 0; row < 5; ++row) {
            p.drawLine(cx - row, 6 - 2 + row, cx + row, 6 - 2 + row);
            p.drawLine(cx - row, r.height() - 6 + 2 - row, cx + row, r.height() - 6 + 2 - row);
        }
        // Lines scrolled partly out of the middle would otherwise be drawn over the bands.
        p.setClipRect(QRect(0, kBand, r.width(), r.height() - 2 * kBand));
    }
    int y = (m_scroll ? kBand : kMargin) - m_scrollOffset;
    for (const TipLine& l : m_lines) {
        if (l.kind == 1) {
            p.setPen(QPen(l.color, l.thickness));
            // A pen is centred on its line, so half the thickness is added: at y = 20 with
            // thickness 4 the line lies at 22 and covers about 20 to 24.
            const int yy = y + l.thickness / 2;
            p.drawLine(kMargin + l.indentLeft, yy, r.width() - l.indentRight - kMargin, yy);
            y += l.thickness + l.spaceAfter;
            continue;
        }
        // A line indented past the right edge is not drawn and takes no height here.
        if (l.indentLeft >= r.width())
            continue;
        const int w = std::max(1, r.width() - 2 * kMargin - l.indentLeft - l.indentRight);
        // The index comes from the element's address, so l must stay a reference into the vector
        // and not become a copy.
        const int h = MeasureLine(std::size_t(&l - m_lines.data()), w);
        p.setFont(l.font);
        p.setPen(l.color);
        p.drawText(QRect(kMargin + l.indentLeft, y, w, h), Qt::TextWordWrap, l.text);
        y += h + l.spaceAfter;
    }
}
