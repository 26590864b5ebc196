#pragma once
// The report manager: registers the report window's document template, asks the user for a
// report type, starts that report through the host's current scenario and shows the finished
// report in the report window (one tab per report type).
//
// Threads: the scenario's job calls back on a thread of its own. DisplayReport may be called on
// any thread; off the GUI thread it queues the report to the GUI thread and returns at once, so
// that a GUI thread that waits on the job cannot deadlock with it. Each display carries the type
// of its own job.
//
// Ownership: the host owns the template (CreateDocTemplate) and keeps this object alive until the
// scenario that runs its jobs is gone. The report window deletes itself when closed; this object
// only watches it.
#include "platform/ui/MultiDocTemplate.h"

#include <QPointer>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CReportChildFrame;
class QObject;

// The scenario's call-back: shows reportPath on the CReportdesk job that user names. status is not
// looked at.
extern "C" void ReportGeneratedCallback(std::string reportPath, int status, void* user);

class CReportdesk {
public:
    CReportdesk();
    // Copies share the template and the window; each has its own jobs.
    CReportdesk(const CReportdesk& other);
    CReportdesk& operator=(const CReportdesk& other);
    ~CReportdesk();

    // The template of the report window (document CReportDoc, frame CReportChildFrame, view
    // CReportTabView); kept and returned. The host sets its main frame.
    std::unique_ptr<platform::MultiDocTemplate> CreateDocTemplate();

    // Shows the "Report Command" dialog; OK starts the report of the typed number.
    void ExecuteCommand();
    // Starts the report of type and opens the report window (or reuses the open one).
    void GenerateReport(int type);
    // Shows path under the type of the report last started; when no report window is open the
    // path is only stored.
    void DisplayReport(const std::string& path);
    // Opens the report window (or reuses the open one) and shows the report file path in the tab of
    // type, as a finished job of that type would.
    void ShowReportFile(int type, const std::string& path);

    int GetReportType() const;
    std::string GetReportPath() const;
    CReportChildFrame* GetChildFrame() const;
    platform::MultiDocTemplate* GetDocTemplate() const { return m_template.data(); }

private:
    struct Job {
        CReportdesk* desk;
        int type;
    };
    friend void ReportGeneratedCallback(std::string reportPath, int status, void* user);

    void displayReport(int type, const std::string& path);
    void showOnGuiThread(int type, const std::string& path);
    void CreateReportChildFrame();

    mutable std::mutex m_lock; // guards the type, the path and the jobs
    int m_reportType = 0;
    std::string m_reportPath;
    QPointer<platform::MultiDocTemplate> m_template;
    QPointer<CReportChildFrame> m_frame;
    std::vector<std::unique_ptr<Job>> m_jobs; // kept while this object lives: a job's user pointer
    std::unique_ptr<QObject> m_gui;            // lives on the GUI thread; queued displays run on it
};
