/*
 * Ties child documents to the design task type and its file extension, and after a load looks up
 * the default task by its fixed name, creating and adding one when the lookup gives nothing.
 */
#include "resultdiff/DesignTaskManager.h"

#include "outside/basekit/QXObjectTypeHelper.h"

namespace {

const char kDefaultTaskName[] = "Default Task";

} // namespace

DesignTaskManager::DesignTaskManager(const char* name, QXGuid2 id)
    : FolderDocumentManager(kNodeType, name ? name : "", id)
{
    SetChildType(DesignTask::kNodeType, "." + QXObjectTypeHelper::GetDocumentExtension(DesignTask::kNodeType));
}

DesignTaskManager::~DesignTaskManager() = default;

DesignTask* DesignTaskManager::GetDefaultTask() const
{
    return dynamic_cast<DesignTask*>(GetByName(kDefaultTaskName, false));
}

void DesignTaskManager::OnAfterLoad()
{
    // A task found by name just gets the flag, whatever its file said, and no second one is made.
    if (DesignTask* found = GetDefaultTask()) {
        found->isDefault = true;
        return;
    }
    std::unique_ptr<DesignTask> task = DesignTask::Create();
    task->isDefault = true;
    task->SetTaskID();
    task->SetName(kDefaultTaskName);
    // Its file goes into the manager's folder before it is saved.
    task->SetFullName(MakeChildPath(kDefaultTaskName, task->GetExtension()));
    AddChild(std::move(task), true);
}
