#pragma once
// The report window in the program: the report manager with its document template, the
// workspace scenario that makes the reports, and the report command (ID_SHOW_REPORT and the
// report window's own "Reports" command) at the end of the main frame's command chain.
// Analysis summaries that the user opens are shown in the report window too.
//
// A child of the main frame, made once by Install; it goes with the main frame, after the frame's
// windows. Its scenario goes first, so that no report job calls back into a manager that is gone.
// GUI thread only.
#include "platform/ui/CmdTarget.h"
#include "reportdesk/CReportdesk.h"

#include <QObject>
#include <QString>

#include <memory>

class WorkspaceScenario;
namespace platform {
class Document;
class MainFrameBase;
class MultiDocTemplate;
} // namespace platform

class ReportWindowHost : public QObject, public platform::CmdTarget {
    Q_OBJECT
public:
    // The report tab that opened analysis summaries share (captioned "Report").
    static constexpr int kSummaryReportType = -1;

    static ReportWindowHost* Install(platform::MainFrameBase* mainFrame);
    static ReportWindowHost* Of(const platform::MainFrameBase* mainFrame);
    ~ReportWindowHost() override;

    CReportdesk& Desk() { return m_desk; }
    platform::MultiDocTemplate* GetDocTemplate() const { return m_template.get(); }

    // Shows path in the report window when it is an analysis summary; the report window's
    // document then, else null.
    platform::Document* OpenReportFile(const QString& path);
    // The same through the main frame's host; null without one.
    static platform::Document* OpenReportFile(const platform::MainFrameBase* mainFrame, const QString& path);

private:
    explicit ReportWindowHost(platform::MainFrameBase* mainFrame);

    // Declared in the order opposite to their end: the scenario ends first.
    std::unique_ptr<platform::MultiDocTemplate> m_template;
    CReportdesk m_desk;
    std::unique_ptr<WorkspaceScenario> m_scenario;
};
