#pragma once
// The map toolbar's command target of one map view (type 7). It carries the
// toolbar's commands; until they are built it takes none, so the commands go
// on to the view and the frames. The base view owns it; it keeps its view.
#include "platform/ui/CmdTarget.h"

class CTopologyView;

class CBarCmdTarget : public platform::CmdTarget {
public:
    explicit CBarCmdTarget(CTopologyView* view) : m_view(view) {}
    CTopologyView* GetView() const { return m_view; }

private:
    CTopologyView* m_view;
};
