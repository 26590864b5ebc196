/*
 * Guards and carries out the main frame's part in workspace events through three handlers: one can
 * veto, one works before the event and one after it. A close is refused by the first two while
 * retrievals run; the second also closes maps and drops searches, and the third resets title,
 * panes and browser. Without a frame they let the event pass and do nothing.
 */
#include "app/MainfrmSubscriber.h"

#include "app/CMainFrame.h"
#include "devicetools/viewer/CShowFileContentDlg.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>

namespace {
constexpr int kLiveData = 1281;
constexpr int kLiveDataSub = 169;
constexpr int kProject = 267;

void Busy(CMainFrame* frame, const char* text)
{
    platform::MessageBox(frame, QString::fromUtf8(text), QStringLiteral("Ferranox Deskhall"),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}
} // namespace

// Models other than 2 and 3 take the workspace form: 1 with "Lab" gives "Workspace - Lab".
QString MainfrmSubscriber::EditionTitle(int runModel, const QString& workspaceName)
{
    if (runModel == 2)
        return QStringLiteral("Solo Edition");
    if (runModel == 3)
        return QStringLiteral("Ferranox");
    return QStringLiteral("Workspace - ") + workspaceName;
}

// Callers must have tested m_frame. The baseline's own name wins, and an unnamed one takes the
// last part of its folder.
void MainfrmSubscriber::ApplyEditionTitle()
{
    QString name;
    if (CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline()) {
        name = QString::fromStdString(baseline->GetName());
        if (name.isEmpty()) {
            std::string folder = baseline->GetFolder();
            // A path ending in a slash has an empty filename, so "/data/lab//" is first cut to
            // "/data/lab", which yields "lab". The size test keeps a lone "/".
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            name = QString::fromStdString(std::filesystem::path(folder).filename().string());
        }
    }
    m_frame->setWindowTitle(EditionTitle(m_frame->GetOptions().runModel, name));
}

bool MainfrmSubscriber::IsDoable(int kind, int subKind, void*, void*, LPARAM)
{
    if (!m_frame || m_frame->GetLiveRetrievalCount() <= 0)
        return true;
    // The workspace does not close under a running retrieval either.
    const bool refused = (kind == kLiveData && subKind == kLiveDataSub) ||
                         (kind == CWorkspaceRoot::kWorkspaceEvent && subKind == CWorkspaceRoot::kClosing);
    if (refused)
        Busy(m_frame, "The system is retrieving the live data, please try later.");
    return !refused;
}

bool MainfrmSubscriber::OnBeforeEvent(int kind, int subKind, void*, void*, LPARAM)
{
    if (!m_frame)
        return true;
    if (kind == CWorkspaceRoot::kWorkspaceEvent && subKind == CWorkspaceRoot::kOpened) {
        CShowFileContentDlg::DestroyAllModalessDlg();
    } else if (kind == CWorkspaceRoot::kWorkspaceEvent && subKind == CWorkspaceRoot::kClosing) {
        // Tested again independently of IsDoable and before any map is closed, so a refusal leaves
        // everything open.
        if (m_frame->GetLiveRetrievalCount() > 0) {
            Busy(m_frame, "The system is retrieving the live data, please wait.");
            return false;
        }
        // The maps ask to be saved; a Cancel keeps the workspace open.
        if (!GuiMapCenter::Instance()->CloseMaps(0))
            return false;
        // Nothing below refuses the close any more. Dropping tables, searches and viewers before
        // the maps agreed would lose them on a Cancel.
        m_frame->CloseExplorerFrames();
        GuiMapCenter::Instance()->ResetMapState(0, 0);
        GuiSearchCenter::Instance()->ClearSearch();
        CShowFileContentDlg::DestroyAllModalessDlg();
        GuiMapCenter::Instance()->OnWorkspaceClosed();
    } else if (kind == kLiveData && subKind == kLiveDataSub && m_frame->GetLiveRetrievalCount() > 0) {
        // This only informs and still returns true; refusing the event is IsDoable's part.
        Busy(m_frame, "The system is retrieving the live data, please wait.");
    }
    return true;
}

void MainfrmSubscriber::OnAfterEvent(int kind, int subKind, void*, void*, LPARAM)
{
    if (!m_frame)
        return;
    if (kind == CWorkspaceRoot::kWorkspaceEvent && subKind == CWorkspaceRoot::kOpened) {
        m_frame->SetStatusText("Ready");
        ApplyEditionTitle();
        if (IShellBrowser* browser = m_frame->GetObjectBrowser())
            browser->Refill();
        m_frame->update();
        m_frame->ShowWorkspacePanes();
    } else if (kind == CWorkspaceRoot::kWorkspaceEvent && subKind == CWorkspaceRoot::kClosing) {
        m_frame->SetStatusText("Ready");
        if (IShellBrowser* browser = m_frame->GetObjectBrowser())
            browser->Refill();
        m_frame->SelectDockingPane(ID_PROPETTY_PANE);
        m_frame->ShowDockingPane(ID_PANE_SHOWSIMPATH, false);
        GuiMapCenter::Instance()->OnWorkspaceClosed();
        m_frame->HideWorkspacePanes();
        CShowFileContentDlg::DestroyAllModalessDlg();
        // Set directly, so the run model plays no part: even "Solo Edition" gives way to this
        // title.
        m_frame->setWindowTitle(QStringLiteral("Ferranox Deskhall"));
    } else if (kind == kProject && subKind == CWorkspaceRoot::kOpened) {
        // An opened project renews status, title and painting only; the browser and the panes stay
        // as they are.
        m_frame->SetStatusText("Ready");
        ApplyEditionTitle();
        m_frame->update();
    }
}
