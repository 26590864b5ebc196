// The main frame's end-system commands: the settings of a new server, and the
// import and export of the servers as the program's server file.
#include "app/CMainFrame.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/worksetstore/EndSystemCsv.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <log4cpp/Category.hh>

namespace {

// Carries out three commands on the end systems of the current workspace: editing a server's
// settings, reading servers from a CSV file and writing them to one. Import and export first
// require an open workspace, then ask for a path, hand the work to EndSystemCsv and report through
// Tell, which logs failures as well as showing them. Import also rebuilds the network and
// refreshes the views, while the settings command refills just the object browser. A cancelled
// dialog ends its command without a message.
void Tell(QWidget* parent, const std::string& text, bool failed)
{
    if (failed)
        log4cpp::Category::getInstance("gui").warn(text);
    platform::MessageBox(parent, QString::fromStdString(text), QString(),
                         platform::MB_OK | (failed ? platform::MB_ICONEXCLAMATION : platform::MB_ICONINFORMATION));
}

} // namespace

// The object browser is optional and is skipped when there is none; the explorer frames are
// refreshed either way.
void CMainFrame::RefreshAfterStoreChange()
{
    if (IShellBrowser* browser = GetObjectBrowser())
        browser->Refill();
    RefreshExplorerFrames();
}

void CMainFrame::OnEndSystemSettings()
{
    const std::optional<GuiDeviceCenter::ServerRecord> server = GuiDeviceCenter::Instance()->EditServerSettings();
    if (!server)
        return;
    // The refill comes first, so that a server just added or renamed has an item by the time it is
    // selected by name.
    if (IShellBrowser* browser = GetObjectBrowser()) {
        browser->Refill();
        browser->SelectDeviceItem(server->name);
    }
}

void CMainFrame::OnImportServers()
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    // Import is handed both the baseline's end systems and the network info, so either one missing
    // stops the command here.
    if (!baseline || !GlobalNetworkInfo::instance()) {
        Tell(this, "Please open or create a workspace first.", false);
        return;
    }
    const QString path = platform::GetOpenFileName(this, QStringLiteral("Import Servers"),
                                                   QStringLiteral("Import Servers (*.csv)"));
    if (path.isEmpty())
        return;
    EndSystemCsv::ImportReport report;
    std::string error;
    if (!EndSystemCsv::Import(*baseline->GetEndSystems(), GlobalNetworkInfo::instance(), path.toStdString(), report,
                              error)) {
        Tell(this, error, true);
        return;
    }
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    // The rebuild is skipped when no server came in. A failed rebuild is reported but does not end
    // the command: the refresh and the summary below still run.
    if (!report.servers.empty() && !root.RebuildCurrentNetwork())
        Tell(this, "The network cannot be built again: " + root.GetLastError(), true);
    std::string text = "The system finished importing the data!";
    // Skipped lines do not make the import a failure. With skipped lines A and B the text gains
    // "Not imported:", A and B, each on its own line.
    if (!report.skipped.empty()) {
        text += "\nNot imported:";
        for (const std::string& line : report.skipped)
            text += "\n" + line;
        log4cpp::Category::getInstance("gui").warn("server import of %s skipped %zu lines",
                                                   path.toStdString().c_str(), report.skipped.size());
    }
    RefreshAfterStoreChange();
    Tell(this, text, false);
    // Posted, not sent: the handler runs from the message queue after this method has returned.
    PostMessage(WM_QX_MAP_OPENED, 0, 0);
}

void CMainFrame::OnExportServers()
{
    // Unlike import, export needs only the baseline, not the network info.
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline) {
        Tell(this, "Please open or create a workspace first.", false);
        return;
    }
    const QString path = platform::GetSaveFileName(this, QStringLiteral("Export Servers"),
                                                   QStringLiteral("Export Servers (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    std::string error;
    if (!EndSystemCsv::Export(*baseline->GetEndSystems(), path.toStdString(), error)) {
        Tell(this, "The file '" + path.toStdString() + "' cannot be written: " + error, true);
        return;
    }
    Tell(this, "The system finished exporting the data!", false);
}
