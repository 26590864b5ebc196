#pragma once
// The map view's commands that place device groups: the groups picked in
// the device-group dialog, and the selected device-group object. The base
// view owns it; it keeps its view.
#include "platform/ui/CmdTarget.h"

class CTopologyView;

class CPlaceCmdTarget : public platform::CmdTarget {
public:
    // Its type among the view's command targets.
    static constexpr int kType = 8;
    explicit CPlaceCmdTarget(CTopologyView* view);

private:
    void OnDiagramDeviceList();
    void OnDiagramDeviceGroup();

    CTopologyView* m_view;
};
