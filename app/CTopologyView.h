#pragma once
// The Kel-map view of every map window: the topoview view base. It answers
// the workspace's network for the map operations that need one. Owned by its
// child frame.
#include "outside/topoview/CTopologyBaseView.h"

class CTopologyView : public CTopologyBaseView {
    Q_OBJECT
public:
    explicit CTopologyView(QWidget* parent = nullptr);
    ~CTopologyView() override;

    CNetworkBase* GetCurrentNetwork() const override;
};
