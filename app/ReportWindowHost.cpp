/*
 * Hosts the report manager as a child of the main frame and answers the report commands from the
 * end of its command chain. Install creates and links the host, and Of finds it again among the
 * frame's direct children, so no separate pointer is kept. Opening a file goes through the same
 * manager, but only once the file is recognised as an analysis summary.
 */
#include "app/ReportWindowHost.h"

#include "app/WorkspaceScenario.h"
#include "facetpack/ResourceIds.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MultiDocTemplate.h"
#include "reportdesk/CReportChildFrame.h"
#include "reportdesk/ReportRenderer.h"

ReportWindowHost* ReportWindowHost::Install(platform::MainFrameBase* mainFrame)
{
    if (!mainFrame)
        return nullptr;
    // A repeated call returns the existing host, so the chain never gets a second one from here.
    if (ReportWindowHost* host = Of(mainFrame))
        return host;
    auto* host = new ReportWindowHost(mainFrame); // owned by the main frame
    // At the end of the chain: whatever handles a command before keeps it.
    platform::CmdTarget* end = mainFrame;
    // Stops at the target without a successor: for frame, A, B it ends at B.
    while (platform::CmdTarget* next = end->GetNextCmdTarget())
        end = next;
    end->SetNextCmdTarget(host);
    return host;
}

ReportWindowHost* ReportWindowHost::Of(const platform::MainFrameBase* mainFrame)
{
    return mainFrame ? mainFrame->findChild<ReportWindowHost*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ReportWindowHost::ReportWindowHost(platform::MainFrameBase* mainFrame)
    : QObject(mainFrame), m_scenario(std::make_unique<WorkspaceScenario>())
{
    setObjectName(QStringLiteral("ReportWindowHost"));
    m_template = m_desk.CreateDocTemplate();
    m_template->SetMainFrame(mainFrame);
    ScenarioManager::Instance()->SetCurrentScenario(m_scenario.get());
    GetCommandMap().On(ID_SHOW_REPORT, [this] { m_desk.ExecuteCommand(); });
    GetCommandMap().On(ID_REPORTDESK_REPORTS, [this] { m_desk.ExecuteCommand(); });
}

ReportWindowHost::~ReportWindowHost()
{
    // Unregistered before it is destroyed, so the scenario manager is not left with a dangling
    // pointer.
    ScenarioManager::Instance()->SetCurrentScenario(nullptr);
    m_scenario.reset();
}

platform::Document* ReportWindowHost::OpenReportFile(const QString& path)
{
    if (!ReportRenderer::IsAnalysisSummary(path.toStdString()))
        return nullptr;
    m_desk.ShowReportFile(kSummaryReportType, path.toStdString());
    CReportChildFrame* frame = m_desk.GetChildFrame();
    return frame ? frame->GetActiveDocument() : nullptr;
}

platform::Document* ReportWindowHost::OpenReportFile(const platform::MainFrameBase* mainFrame, const QString& path)
{
    ReportWindowHost* host = Of(mainFrame);
    return host ? host->OpenReportFile(path) : nullptr;
}
