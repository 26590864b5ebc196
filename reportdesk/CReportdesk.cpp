/*
 * Takes a report from the command to its window. ExecuteCommand asks for a type, GenerateReport
 * starts the job and opens the window, and ReportGeneratedCallback brings the finished path to
 * displayReport. That stores the path and moves to the GUI thread, where showOnGuiThread sends it
 * to the frame. The type, the path and the job list are guarded by m_lock, because the callback
 * may come from another thread. CreateDocTemplate has to run first, as no window can be made
 * without a template.
 */
#include "reportdesk/CReportdesk.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/datasteward/ScenarioManager.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"
#include "reportdesk/CReportChildFrame.h"
#include "reportdesk/CReportCommandDlg.h"
#include "reportdesk/CReportDoc.h"
#include "reportdesk/CReportTabView.h"
#include "reportdesk/ReportdeskIds.h"

#include <QCoreApplication>
#include <QThread>

#include <log4cpp/Category.hh>

namespace {

log4cpp::Category& log() { return log4cpp::Category::getInstance("reportdesk"); }

// Makes an object that lives in the application's thread, whichever thread constructs the desk;
// calls queued to it then run there. Without an application object it stays in the creating
// thread.
std::unique_ptr<QObject> makeGuiObject()
{
    auto object = std::make_unique<QObject>();
    if (QCoreApplication* app = QCoreApplication::instance())
        object->moveToThread(app->thread());
    return object;
}

} // namespace

// user is the Job that GenerateReport passed along. The type is taken from it and not from
// m_reportType, which a later command may have changed by the time this report is done. The int is
// not used, and a null user is ignored.
extern "C" void ReportGeneratedCallback(std::string reportPath, int, void* user)
{
    if (auto* job = static_cast<CReportdesk::Job*>(user))
        job->desk->displayReport(job->type, reportPath);
}

CReportdesk::CReportdesk() : m_gui(makeGuiObject()) {}

// The copy gets its own GUI object and no jobs, since each job points back to the desk that
// started it. Both desks then refer to the same template and window.
CReportdesk::CReportdesk(const CReportdesk& other) : m_gui(makeGuiObject())
{
    const std::lock_guard<std::mutex> lock(other.m_lock);
    m_reportType = other.m_reportType;
    m_reportPath = other.m_reportPath;
    m_template = other.m_template;
    m_frame = other.m_frame;
}

CReportdesk& CReportdesk::operator=(const CReportdesk& other)
{
    if (this == &other)
        return *this;
    // Locks both mutexes without risk of deadlock, even when a = b and b = a run at the same time.
    std::scoped_lock lock(m_lock, other.m_lock);
    m_reportType = other.m_reportType;
    m_reportPath = other.m_reportPath;
    m_template = other.m_template;
    m_frame = other.m_frame;
    return *this;
}

CReportdesk::~CReportdesk() = default;

std::unique_ptr<platform::MultiDocTemplate> CReportdesk::CreateDocTemplate()
{
    auto docTemplate =
        platform::MultiDocTemplate::Create<CReportDoc, CReportChildFrame, CReportTabView>(reportdesk::IDR_REPORT_TYPE);
    platform::DocStrings strings;
    strings.docName = QStringLiteral("Reports");
    docTemplate->SetDocStrings(strings);
    // The caller receives the ownership; m_template only refers to the template for the later
    // calls.
    m_template = docTemplate.get();
    return docTemplate;
}

void CReportdesk::ExecuteCommand()
{
    // The dialog simply has no parent while there is no template or main frame.
    CReportCommandDlg dialog(m_template && m_template->GetMainFrame() ? m_template->GetMainFrame() : nullptr);
    if (platform::DoModal(dialog) == platform::IDOK)
        GenerateReport(dialog.GetReportType());
}

void CReportdesk::GenerateReport(int type)
{
    std::string message;
    ScenarioAsync* scenario = ScenarioManager::Instance()->GetCurrentScenario(message);
    QWidget* parent = m_template ? m_template->GetMainFrame() : nullptr;
    // The text that GetCurrentScenario put into message is what the user gets to see.
    if (!scenario) {
        platform::MessageBox(parent, QString::fromStdString(message), {}, platform::MB_OK);
        return;
    }
    const std::string folder = QXFileSystem::GetReportFolder();
    if (folder.empty()) {
        platform::MessageBox(parent, QStringLiteral("No valid folder for report!"), {}, platform::MB_OK);
        return;
    }
    Job* job = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_reportType = type;
        // Each job is a separate heap object, so the address given to the callback stays good when
        // the list grows. No method here removes a job, so it lasts until the callback comes,
        // provided the desk does.
        m_jobs.push_back(std::make_unique<Job>(Job{this, type}));
        job = m_jobs.back().get();
    }
    // Called after the lock is released: displayReport takes the same mutex, so a callback made
    // from inside this call would otherwise deadlock. A job that does not start is only logged,
    // and the window still opens.
    if (!scenario->GenerateReportAsync(type, folder, &ReportGeneratedCallback, job))
        log().warn("The report job of type " + std::to_string(type) + " did not start");
    // When this runs on the GUI thread, a result from another thread waits in the event queue and
    // so finds the window already made.
    CreateReportChildFrame();
}

// Uses the type of the latest GenerateReport call, or the initial type if there was none.
void CReportdesk::DisplayReport(const std::string& path) { displayReport(GetReportType(), path); }

void CReportdesk::ShowReportFile(int type, const std::string& path)
{
    // The window comes first, because on the GUI thread displayReport shows the report at once and
    // drops it when there is no frame.
    CreateReportChildFrame();
    displayReport(type, path);
}

void CReportdesk::displayReport(int type, const std::string& path)
{
    {
        // Held only for the store. showOnGuiThread runs the tab view's code, which should not
        // happen under the mutex.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_reportPath = path;
    }
    if (QThread::currentThread() == m_gui->thread()) {
        showOnGuiThread(type, path);
        return;
    }
    // Queued to the GUI thread, never waited on; dropped when this object is gone by then.
    QMetaObject::invokeMethod(
        m_gui.get(), [this, type, path] { showOnGuiThread(type, path); }, Qt::QueuedConnection);
}

void CReportdesk::showOnGuiThread(int type, const std::string& path)
{
    // A window that is closing or gone gets nothing; the path stays stored.
    CReportChildFrame* frame = m_frame.data();
    if (!frame || frame->IsClosing())
        return;
    // Passes a bare pointer into path, which is good only while the send lasts. In the queued case
    // path is the lambda's own copy, so the worker's string may be gone by then.
    platform::SendMessage(frame->GetMessageTarget(), reportdesk::WM_REPORT_READY, static_cast<WPARAM>(type),
                          reinterpret_cast<LPARAM>(path.c_str()));
}

void CReportdesk::CreateReportChildFrame()
{
    if (!m_template)
        return;
    // An open window is used again. One that is closing counts as gone and is replaced by a new
    // document with its frame.
    if (m_frame && !m_frame->IsClosing())
        return;
    m_frame = nullptr;
    platform::Document* document = m_template->NewDocument(true);
    if (!document || document->GetFrames().empty()) {
        log().debug("Failed to create report frame");
        return;
    }
    m_frame = qobject_cast<CReportChildFrame*>(document->GetFrames().front());
}

CReportChildFrame* CReportdesk::GetChildFrame() const { return m_frame.data(); }

int CReportdesk::GetReportType() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_reportType;
}

std::string CReportdesk::GetReportPath() const
{
    // The string is copied while the lock is held, so the caller's value cannot change when
    // another thread stores the next path.
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_reportPath;
}
