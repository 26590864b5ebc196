#pragma once
// The document manager (node type 1295) of a workspace's analysis tasks: its
// children, their files in its folder (SetFolder), and a register of used
// names built at its first Load. Tasks belong to the manager once added.
// Load and Clear are the manager's loading steps, reached through
// docbase::DocumentManager by the code that loads the workspace.
#include "outside/basekit/UniqueNameFactory.h"
#include "outside/docbase/FolderDocumentManager.h"
#include "resultdiff/AnalysisTask.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class AnalysisTaskManager : public docbase::FolderDocumentManager {
public:
    static constexpr int kNodeType = 1295;

    explicit AnalysisTaskManager(const char* name = "", QXGuid2 id = QXGuid2());
    ~AnalysisTaskManager() override;
    // Copies would share the children and the name register: not copyable.
    AnalysisTaskManager(const AnalysisTaskManager&) = delete;
    AnalysisTaskManager& operator=(const AnalysisTaskManager&) = delete;

    static std::unique_ptr<AnalysisTaskManager> CreateManager();
    static void ReleaseManager(std::unique_ptr<AnalysisTaskManager> manager);
    // New tasks that belong to no manager yet.
    static std::unique_ptr<AnalysisTask> CreateTask(resultdiff::TASKTYPE kind, const char* name);
    static std::unique_ptr<AnalysisTask> CreateTask(const AnalysisTask& task);

    // Adds (and saves) the task; one without an identifier gets one. False
    // when the save failed: the task is added all the same, still modified.
    bool AddTask(std::unique_ptr<AnalysisTask> task);
    // The task of that name and kind; failing that, the first of that name.
    AnalysisTask* GetTask(resultdiff::TASKTYPE kind, const char* name) const;
    // Deletes the task of that name and kind with its file. False when there
    // is none or its file cannot be deleted (the task then stays).
    bool RemoveTask(resultdiff::TASKTYPE kind, const char* name);
    // A name no registered task has; empty until the first Load.
    std::string GetNewName() const;
    void UpdateName(const char* oldName, const char* newName);
    // Appends every task to the list of its kind.
    void GetAllTasks(std::map<int, std::list<AnalysisTask*>>& out) const;

private:
    bool Load(bool headOnly = false) override;
    void Clear() override;
    AnalysisTask* FindTask(resultdiff::TASKTYPE kind, const std::string& name, bool anyKind) const;

    // Mutable: handing out a name does not change the manager.
    mutable std::unique_ptr<UniqueNameFactory> nameFactory;
};
