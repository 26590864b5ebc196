// The main frame's access to its map windows.
#include "mapview/CChildFrame.h"
#include "app/CMainFrame.h"
#include "mapview/CTopologyView.h"
#include "outside/devicebridge/GuiMapCenter.h"

// Null when no child window is active, when it is not a CChildFrame, or when its view is of
// another kind.
CTopologyView* CMainFrame::GetActiveTopologyView() const
{
    auto* frame = dynamic_cast<CChildFrame*>(MDIGetActive());
    return frame ? dynamic_cast<CTopologyView*>(frame->GetActiveView()) : nullptr;
}

void CMainFrame::RefreshMapViews()
{
    // The viewport is the surface a scroll area paints on; update() queues the repaint instead of
    // painting at once.
    for (CTopologyBaseView* view : GuiMapCenter::Instance()->GetOpenMapViews())
        view->viewport()->update();
}
