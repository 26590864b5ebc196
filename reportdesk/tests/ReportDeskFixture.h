/*
 * Sets up a desk, its template and a shown main frame for each test, with a scenario that records
 * jobs instead of running them. A test starts a report through the desk, then finishes the
 * recorded job by its index, on whichever thread it likes, which drives the desk's call-back. The
 * remaining helpers read back what the window shows.
 */
#pragma once
// A main frame with the report window's template, a scenario whose jobs the test finishes, and
// report files in a fresh FERRANOX_HOME.
#include "outside/basekit/tests/FerranoxHomeFixture.h"
#include "outside/datasteward/ScenarioManager.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MultiDocTemplate.h"
#include "reportdesk/CQXTabControl.h"
#include "reportdesk/CReportChildFrame.h"
#include "reportdesk/CReportTabView.h"
#include "reportdesk/CReportView.h"
#include "reportdesk/CReportdesk.h"

#include <QApplication>
#include <QMdiArea>
#include <QTabBar>
#include <QTextBrowser>

#include <memory>
#include <mutex>
#include <vector>

class TestScenario : public ScenarioAsync {
public:
    struct Job {
        int type;
        std::string folder;
        ReportCallback callback;
        void* user;
    };
    bool GenerateReportAsync(int type, const std::string& folder, ReportCallback callback, void* user) override
    {
        // Tests may finish jobs on a worker thread, so the list is locked.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_jobs.push_back({type, folder, callback, user});
        return true;
    }
    std::size_t Count()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_jobs.size();
    }
    // Returns a copy, so the job stays usable without the lock; an index out of range throws.
    Job At(std::size_t i)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_jobs.at(i);
    }
    // Calls job i back on the calling thread.
    void Finish(std::size_t i, const std::string& path)
    {
        // The lock is already free when the callback runs, so the callback may start another job
        // without deadlock.
        const Job job = At(i);
        job.callback(path, 0, job.user);
    }

private:
    std::mutex m_lock;
    std::vector<Job> m_jobs;
};

class ReportDeskTest : public FerranoxHomeFixture {
protected:
    void SetUp() override
    {
        FerranoxHomeFixture::SetUp();
        main = std::make_unique<platform::MainFrameBase>();
        desk = std::make_unique<CReportdesk>();
        docTemplate = desk->CreateDocTemplate();
        docTemplate->SetMainFrame(main.get());
        main->resize(900, 700);
        main->show();
        // The scenario is a member of the fixture, so TearDown must take this pointer back.
        ScenarioManager::Instance()->SetCurrentScenario(&scenario);
    }
    void TearDown() override
    {
        ScenarioManager::Instance()->SetCurrentScenario(nullptr);
        docTemplate.reset();
        main.reset();
        // Windows closed by the test may still wait for their deferred deletion; it is carried out
        // here, while the desk still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        desk.reset();
        FerranoxHomeFixture::TearDown();
    }

    // A report file below the temporary root.
    std::string ReportFile(const std::string& name, const std::string& text) const
    {
        return Write(root + "/reports/" + name, text);
    }
    // A started job of type finished with an HTML page that says body.
    void Show(int type, const std::string& name, const std::string& body)
    {
        desk->GenerateReport(type);
        // The job just started is the last one. body goes into the page unescaped.
        scenario.Finish(scenario.Count() - 1, ReportFile(name, "<html><body><p>" + body + "</p></body></html>"));
    }

    // Null while no report window is open; Captions then gives an empty list, whereas ShownText
    // needs an open window.
    CReportTabView* Tabs() const
    {
        CReportChildFrame* frame = desk->GetChildFrame();
        return frame ? frame->GetTabView() : nullptr;
    }
    QStringList Captions() const
    {
        QStringList out;
        if (CReportTabView* tabs = Tabs())
            for (int i = 0; i < tabs->GetTabCount(); ++i)
                out << tabs->GetTabControl()->tabText(i);
        return out;
    }
    QString ShownText(int index) const { return Tabs()->GetReportView(index)->GetBrowser()->toPlainText().trimmed(); }
    int Windows() const { return static_cast<int>(main->GetMdiArea()->subWindowList().size()); }

    TestScenario scenario;
    std::unique_ptr<platform::MainFrameBase> main;
    std::unique_ptr<CReportdesk> desk;
    std::unique_ptr<platform::MultiDocTemplate> docTemplate;
};
