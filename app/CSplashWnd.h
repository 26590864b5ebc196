#pragma once
// The start-up window: the edition's start picture with a status line and the
// installation's user and company. One at most; the application shows it
// early in start-up and hides it at the end. The window deletes itself when
// it is closed (HideSplash); the process-wide pointer is cleared then.
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static void EnableSplash(bool enable);
    static bool IsSplashEnabled();
    // Only when enabled and none exists; no parent gives a top-level window.
    static void ShowSplash(QWidget* parent = nullptr);
    static void SetStatusText(const char* text);
    static const QString& GetStatusText();
    static void HideSplash();
    // The splash shown now, or null.
    static CSplashWnd* Current();

    // The picture of a run model (0 to 3; others get the picture of 0).
    static QPixmap MakeBitmap(int runModel);

    ~CSplashWnd() override;

    const QPixmap& GetBitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWnd(QWidget* parent);
    bool Create(QWidget* parent);

    QPixmap m_bitmap;
    const QPoint m_statusOrigin{170, 4};
    const QPoint m_infoOrigin{170, 230};
};
