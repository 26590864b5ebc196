#pragma once
// The program's scenario: the open workspace. Its report job writes an HTML page of the
// workspace's network model into the report folder and calls back on a thread of its own. The
// "Inventory" report lists the devices; a report the program cannot make is written as a page
// that says so, with a non-zero status.
//
// The page is built on the calling (GUI) thread from the model; only the file is written on the
// job's thread. Nothing is called back once the destructor has returned.
#include "outside/datasteward/ScenarioManager.h"

#include <chrono>
#include <memory>
#include <string>

class GlobalNetworkInfo;

class WorkspaceScenario : public ScenarioAsync {
public:
    // How long the destructor waits for running jobs.
    static constexpr std::chrono::milliseconds kCloseLimit{5000};

    WorkspaceScenario();
    ~WorkspaceScenario() override;
    WorkspaceScenario(const WorkspaceScenario&) = delete;
    WorkspaceScenario& operator=(const WorkspaceScenario&) = delete;

    // Available while a workspace model is open.
    bool IsAvailable(std::string& message) const override;
    bool GenerateReportAsync(int type, const std::string& folder, ReportCallback callback, void* user) override;

    // The page of the report of type over model; status 0 when the report was made.
    static std::string MakeReportPage(int type, const GlobalNetworkInfo* model, int& status);

private:
    struct State;
    std::shared_ptr<State> m_state;
};
