#pragma once
// The map view's own tooltip window: a frameless pop-up that lays out text
// and separator lines, comes up after a delay beside an item of the view,
// goes after a display time or when the mouse leaves, scrolls with two bands
// when it is taller than the work area, hides on Escape and copies its text
// with Ctrl+C. It does not take the mouse: the view hides it when the mouse
// leaves the item. Created hidden by its view (the view's child tool window,
// deleted with it).
#include "mapview/tips/TipLayout.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QKeyEvent;
class QTimer;

class CXTTipWindowEx : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowTimer = 100;
    static constexpr int kHideTimer = 101;
    static constexpr int kScrollTimer = 102;

    struct TipLine {
        int kind = 0; // 0 text, 1 separator
        QString text;
        QFont font;
        int indentLeft = 0;
        int indentRight = 0;
        int spaceAfter = 0;
        int thickness = 1;
        QColor color = Qt::black;
    };

    explicit CXTTipWindowEx(QWidget* owner);
    ~CXTTipWindowEx() override;

    // Makes the window (hidden) for the view; false without a view.
    bool Create(QWidget* view);
    QWidget* GetOwnerView() const { return m_view; }

    void ClearLines() { m_lines.clear(); }
    void AddTextLine(const QString& text, int indentLeft = 0, int spaceAfter = 2);
    void AddSeparator(int thickness = 1, int spaceAfter = 4);
    const std::vector<TipLine>& GetLines() const { return m_lines; }

    // Lays the tip out beside the item (view client coordinates) and shows it
    // now (delay 0) or after the delay; a display time hides it after delay +
    // display. The fourth and seventh values are not read. False while a
    // delayed show is pending.
    virtual bool ShowTipWindow(const QRect& item, int width, std::optional<QPoint> anchor, int value, int delayMs,
                               int displayMs, int value2);
    void HideTipWindow();
    // Hides the tip and passes the press at the screen point to the program's
    // window under it (never to another program's).
    virtual void ForwardMouseMessage(Qt::MouseButton button, const QPoint& screen);
    // Keys while the tip is up: Escape hides, Ctrl+C copies; true when taken.
    bool PreTranslateMessage(QKeyEvent* key);
    // The text Ctrl+C copies: each text line as indent / 5 spaces, text, "\n".
    QString CopyText() const;

    bool IsPending() const { return m_pending; }
    bool IsScrollMode() const { return m_scroll; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetMaxScroll() const { return m_maxScroll; }
    int GetHoveredBand() const { return m_band; }
    QRect GetShowRect() const { return m_showRect; }
    QRect GetHotRect() const { return m_hotRect; }
    // The work area the tip fits in (the screen's available area unless set).
    void SetWorkArea(const QRect& area) { m_workArea = area; }
    QRect WorkArea() const;
    // One tick of the scroll timer (what timer 102 runs).
    void ScrollTick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int MeasureLine(std::size_t line, int boxWidth) const;
    void ShowNow();

    QPointer<QWidget> m_view;
    std::vector<TipLine> m_lines;
    QTimer* m_showTimer;   // children
    QTimer* m_hideTimer;
    QTimer* m_scrollTimer;
    QRect m_showRect;
    QRect m_hotRect;
    bool m_pending = false;
    QColor m_back;
    QColor m_text;
    bool m_scroll = false;
    int m_band = 0;
    bool m_pressed = false;
    int m_scrollOffset = 0;
    int m_maxScroll = 0;
    std::optional<QRect> m_workArea;
};
