#pragma once
// The check-box list of the map configuration-file dialogs: Shift+click gives every row between
// the last plain click (the anchor) and the clicked row the anchor's check state; while locked the
// list ignores clicks and keys.
#include <QTreeWidget>

class CStateListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CStateListCtrl(QWidget* parent = nullptr);

    void SetLocked(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    int GetAnchor() const { return m_anchor; }
    void SetAllChecked(bool checked);
    std::vector<int> CheckedRows() const;

    // The click rule on row; true when the click is swallowed.
    bool HandleClick(int row, bool shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool m_locked = false;
    int m_anchor = 0;
    bool m_swallowRelease = false;
};
