#pragma once
// The small window that tells of received files: it fades in, stays ten
// seconds, and offers its text (which opens the received-files window) and
// a close button. Clicks go to the bus as message 2692 (1, the item's id).
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

class P2PReceivePopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextItem = -1;
    static constexpr int kCloseButton = 33185;
    static constexpr int kAnimationMs = 500;
    static constexpr int kShowMs = 10000;

    explicit P2PReceivePopup(QWidget* owner = nullptr);

    // Replaces the text and shows the popup (again) for its time.
    void ShowPopup(const QString& text);
    void ClosePopup();
    QString GetText() const;
    QLabel* GetTextItem() const { return m_text; }
    QToolButton* GetCloseButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_text;
    QToolButton* m_close;
    QTimer m_hide;
};
