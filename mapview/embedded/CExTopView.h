#pragma once
// The map view of the pop-up map window: always in pan mode, no tips, no
// context menu and no double-click action, hidden scroll bars, and a
// design-note button and a zoom bar that stay fixed in the window while the
// map moves. The button and the bar are the view's Qt children.
#include "mapview/CTopologyView.h"

#include "outside/widgetlib/CBmpZoomBar.h"

class QToolButton;

class CExTopView : public CTopologyView, public IBmpZoomBarAction {
    Q_OBJECT
public:
    static constexpr UINT ID_DESIGN_NOTE_BUTTON = 6288;

    explicit CExTopView(QWidget* parent = nullptr);
    ~CExTopView() override;

    void OnInitialUpdate() override;
    bool IsShowTip() const override { return false; }
    void OnZoomChanged(double) override {}
    void SetButtonVisible(bool visible);
    QToolButton* GetDesignNoteButton() const { return m_button; }
    CBmpZoomBar* GetZoomBar() const { return m_zoomBar; }

    // IBmpZoomBarAction.
    void OnZoomBarPart(int) override {}
    void OnZoomBarZoom(double* factor) override;

    // The design-note button: the tip of the current (or first selected) object.
    void OnDesignNoteButton();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PlaceControls();
    QToolButton* m_button; // children
    CBmpZoomBar* m_zoomBar;
};

// The device type of a map component: the workspace's type of the device it
// names (main type out), else its symbol's device type (main type left
// alone); -1 for a component that is not a device or without any model.
int GetComponentDeviceType(const graphics::CCompBase* comp, const GlobalNetworkInfo* model, int* mainType);
