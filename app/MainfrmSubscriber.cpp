#include "app/MainfrmSubscriber.h"

#include "app/CMainFrame.h"
#include "outside/worksetstore/CWorkspaceRoot.h"

void MainfrmSubscriber::OnAfterEvent(int kind, int subKind, void*, void*, LPARAM)
{
    if (!m_frame || kind != CWorkspaceRoot::kWorkspaceEvent)
        return;
    if (subKind == CWorkspaceRoot::kOpened)
        m_frame->ShowWorkspacePanes();
    else if (subKind == CWorkspaceRoot::kClosing)
        m_frame->HideWorkspacePanes();
}
