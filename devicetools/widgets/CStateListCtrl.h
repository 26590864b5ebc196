#pragma once
// The check-box list of the map configuration-file dialogs: Shift+click
// gives a range of rows the check state of the anchor row (the row of the
// last plain click), and a lock makes the list ignore clicks and keys.
#include <QListWidget>

class CStateListCtrl : public QListWidget {
    Q_OBJECT
public:
    explicit CStateListCtrl(QWidget* parent = nullptr);

    // While not 0 the list ignores clicks, keys and right double clicks.
    void SetLocked(int locked) { m_locked = locked; }
    int IsLocked() const { return m_locked; }
    int Anchor() const { return m_anchor; }

    // A click at pos (viewport coordinates) with the given modifiers: true
    // when the list swallowed it (locked, or a Shift range).
    bool OnClick(const QPoint& pos, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int m_locked = 0;
    int m_anchor = 0;
    bool m_swallowRelease = false;
};
