/*
 * Keeps the tasks as children of the document manager and a register of their names beside them. A
 * task made by CreateTask stands alone until AddTask hands it over, and from then on callers only
 * get raw pointers to it. The register does not exist before Load, so each method that uses it
 * tests for it first, and adding or removing a task updates both sides.
 */
#include "resultdiff/AnalysisTaskManager.h"

#include "platform/core/TextHelpers.h"

using namespace resultdiff;

AnalysisTaskManager::AnalysisTaskManager(const char* name, QXGuid2 id)
    : FolderDocumentManager(kNodeType, name ? name : "", id)
{
    SetChildType(AnalysisTask::kNodeType, ".analysistask");
}

// The register goes before the children.
AnalysisTaskManager::~AnalysisTaskManager()
{
    nameFactory.reset();
}

std::unique_ptr<AnalysisTaskManager> AnalysisTaskManager::CreateManager()
{
    return std::make_unique<AnalysisTaskManager>("", QXGuid2());
}

void AnalysisTaskManager::ReleaseManager(std::unique_ptr<AnalysisTaskManager> manager)
{
    manager.reset();
}

std::unique_ptr<AnalysisTask> AnalysisTaskManager::CreateTask(TASKTYPE kind, const char* name)
{
    return std::make_unique<AnalysisTask>(name, kind, QXGuid2());
}

std::unique_ptr<AnalysisTask> AnalysisTaskManager::CreateTask(const AnalysisTask& task)
{
    return std::make_unique<AnalysisTask>(task);
}

bool AnalysisTaskManager::AddTask(std::unique_ptr<AnalysisTask> task)
{
    if (!task)
        return false;
    // Tasks are deleted by identifier: each child needs its own.
    if (!task->GetGuid().IsValid())
        task->SetGuid(QXGuid2::GenerateGuid());
    // The name is copied now because the move below leaves the pointer empty.
    const std::string name = task->GetName();
    const bool saved = AddChild(std::move(task), true);
    // The name is registered whatever the save answered, since the task is a child in both cases
    // and its name is taken.
    if (nameFactory)
        nameFactory->AddName(name);
    return saved;
}

AnalysisTask* AnalysisTaskManager::FindTask(TASKTYPE kind, const std::string& name, bool anyKind) const
{
    AnalysisTask* byName = nullptr;
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
        auto* task = dynamic_cast<AnalysisTask*>(GetChild(i));
        // Children that are not analysis tasks are skipped, and names match without regard to
        // case.
        if (!task || !platform::iequals(task->GetName(), name))
            continue;
        if (task->GetTaskType() == kind)
            return task;
        // Remembers only the first task with the name while the search for the right kind goes on.
        // With a verify task "A" before an impact task "a", asking for impact and "A" returns the
        // second, and the first is the fallback only if anyKind is set.
        if (!byName)
            byName = task;
    }
    return anyKind ? byName : nullptr;
}

AnalysisTask* AnalysisTaskManager::GetTask(TASKTYPE kind, const char* name) const
{
    return FindTask(kind, name ? name : "", true);
}

bool AnalysisTaskManager::RemoveTask(TASKTYPE kind, const char* name)
{
    // Deletion insists on the kind, unlike GetTask, so a task of the other kind with the same name
    // is not deleted by mistake.
    AnalysisTask* task = FindTask(kind, name ? name : "", false);
    if (!task)
        return false;
    // The copy must be made before the deletion, as the task and its own name are gone afterwards.
    // The register is changed only once the deletion has succeeded.
    const std::string removed = task->GetName();
    if (!DeleteWithFiles(task->GetGuid()))
        return false;
    if (nameFactory)
        nameFactory->DeleteName(removed);
    return true;
}

std::string AnalysisTaskManager::GetNewName() const
{
    return nameFactory ? nameFactory->New(false) : std::string();
}

void AnalysisTaskManager::UpdateName(const char* oldName, const char* newName)
{
    if (nameFactory)
        nameFactory->UpdateName(oldName ? oldName : "", newName ? newName : "");
}

void AnalysisTaskManager::GetAllTasks(std::map<int, std::list<AnalysisTask*>>& out) const
{
    // The map is not emptied first, so calling twice with the same map lists each task twice. The
    // pointers stay owned by the manager.
    for (std::size_t i = 0; i < GetChildCount(); ++i)
        if (auto* task = dynamic_cast<AnalysisTask*>(GetChild(i)))
            out[task->GetTaskType()].push_back(task);
}

bool AnalysisTaskManager::Load(bool headOnly)
{
    const bool all = FolderDocumentManager::Load(headOnly);
    if (nameFactory)
        return all;
    nameFactory = std::make_unique<UniqueNameFactory>("MyTask", nullptr);
    // Runs after the base class has loaded the children, because their names are what fills the
    // register. It does so even if the base load answered false, and that answer is passed on
    // unchanged.
    for (std::size_t i = 0; i < GetChildCount(); ++i)
        if (auto* task = dynamic_cast<AnalysisTask*>(GetChild(i)))
            nameFactory->AddName(task->GetName());
    return all;
}

void AnalysisTaskManager::Clear()
{
    ClearChildren();
    if (nameFactory)
        nameFactory->Clear();
}
