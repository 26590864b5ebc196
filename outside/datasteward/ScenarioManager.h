#pragma once
// The scenario service: the host's current scenario, and the scenario's asynchronous report job.
//
// The host installs the scenario (SetCurrentScenario) and keeps it alive while it is current; the
// manager does not own it. A scenario's job runs on a thread of its own and calls the call-back
// there, once, with the path of the report file it wrote. A scenario calls no call-back after its
// destructor has returned. Thread-safe.
#include <mutex>
#include <string>

// The host's call-back: the written report's path, a status (0 when the report was made) and the
// user pointer given with the job.
using ReportCallback = void (*)(std::string reportPath, int status, void* user);

class ScenarioAsync {
public:
    virtual ~ScenarioAsync() = default;
    // Whether the scenario can make reports now; when not, message says why.
    virtual bool IsAvailable(std::string& message) const
    {
        (void)message;
        return true;
    }
    // Starts the report of type into folder; false when no job was started (nothing is called
    // back then).
    virtual bool GenerateReportAsync(int type, const std::string& folder, ReportCallback callback,
                                     void* user) = 0;
};

class ScenarioManager {
public:
    static ScenarioManager* Instance();

    // The current scenario; null with message filled when there is none or it is not available.
    ScenarioAsync* GetCurrentScenario(std::string& message);

    // scenario: null when none is current; message: what GetCurrentScenario says then.
    void SetCurrentScenario(ScenarioAsync* scenario);
    void SetNoScenarioMessage(const std::string& message);

private:
    ScenarioManager() = default;

    std::mutex m_lock;
    ScenarioAsync* m_current = nullptr;
    std::string m_noScenario = "No scenario is open.";
};
