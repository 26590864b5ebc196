#pragma once
// The tab strip of the report window. A right click on the strip selects the tab under the
// pointer (when there is one) and reports the click with its screen position.
#include "platform/core/WinTypes.h"

#include <QTabWidget>

class CQXTabControl : public QTabWidget {
    Q_OBJECT
public:
    CQXTabControl(UINT id, QWidget* parent = nullptr);

    UINT GetDlgCtrlID() const { return m_id; }

signals:
    // The NM_RCLICK notification: the control's id and the click's screen position.
    void rightClicked(UINT id, const QPoint& screenPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // pos in the co-ordinates of widget (the tab bar or the control itself).
    void onRightButtonUp(QWidget* widget, const QPoint& pos);

    UINT m_id;
};
