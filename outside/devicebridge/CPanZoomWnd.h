#pragma once
// The pan-and-zoom pane's window: the map of the current map window, drawn
// whole and small, with the part its view shows outlined; pressing or
// dragging the mouse in it centres the view there. It finds the map through
// the map centre each time and keeps no pointer to it; while visible it
// repaints once a second so that edits show.
#include <QWidget>

class QTimer;

class CPanZoomWnd : public QWidget {
    Q_OBJECT
public:
    explicit CPanZoomWnd(QWidget* parent = nullptr);

    // Whether the last paint found a map to draw.
    bool HasDrawnMap() const { return m_drewMap; }

    // Centres the current map's view on the map point under the window point;
    // false without a map.
    bool PanTo(QPoint windowPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Where the whole map lands in the window: scale and offset; false
    // when there is no map or no room.
    bool Placement(double& scale, QPointF& offset) const;

    QTimer* m_refresh; // child
    bool m_drewMap = false;
};
