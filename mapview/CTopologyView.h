#pragma once
// The Kel-map view of every map window: the topoview view base. It answers
// the workspace's network for the map operations that need one, and takes
// device symbols dragged from the stencil pane. Owned by its child frame.
#include "outside/topoview/CTopologyBaseView.h"

class QMimeData;

class CTopologyView : public CTopologyBaseView {
    Q_OBJECT
public:
    explicit CTopologyView(QWidget* parent = nullptr);
    ~CTopologyView() override;

    CNetworkBase* GetCurrentNetwork() const override;

    // Places the stencil symbol the data carries at the viewport point; false
    // when the data holds no known symbol or the map takes no device.
    bool DropStencilSymbol(const QMimeData* data, QPoint viewportPoint);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
