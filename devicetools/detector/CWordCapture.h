#pragma once
// The word source of the IP detector: the word under the mouse in the
// program's own text views (line edits, text views, item views, labels).
// Installed on the application; when the pointer rests, the word under it
// goes to the tip, and moves hide the tip when the pointer leaves it. Only
// while [global] MouseCapture is on. Owned by whoever installs it.
#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

class CWordCapture : public QObject {
    Q_OBJECT
public:
    explicit CWordCapture(QObject* parent = nullptr);

    // The word around the text position in text: letters, digits and
    // ".", "/", "-", "_", ":" (addresses, masks, device names).
    static QString WordAt(const QString& text, int position);
    // The word under the widget-local point of widget; empty when none.
    static QString WordUnder(QWidget* widget, const QPoint& local);

    int RestMs() const { return m_rest.interval(); }
    void SetRestMs(int ms) { m_rest.setInterval(ms); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnRest();

    QTimer m_rest;
    QPoint m_lastPos;
};
