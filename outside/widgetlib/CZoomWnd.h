#pragma once
// The small zoom window a map view keeps over its top-left corner: a frame
// around one zoom bar. A child of the view's frame; owned by Qt parent.
#include <QFrame>

class CBmpZoomBar;

class CZoomWnd : public QFrame {
    Q_OBJECT
public:
    explicit CZoomWnd(QWidget* parent = nullptr);
    CBmpZoomBar* GetZoomBar() const { return m_bar; }

private:
    CBmpZoomBar* m_bar; // child
};
