#pragma once
// The document manager (node type 1307) of a workspace's design tasks, their
// files in its folder (SetFolder). After every load it makes sure that a
// design task named "Default Task" exists and is the default task.
#include "outside/docbase/FolderDocumentManager.h"
#include "resultdiff/DesignTask.h"

class DesignTaskManager : public docbase::FolderDocumentManager {
public:
    static constexpr int kNodeType = 1307;

    explicit DesignTaskManager(const char* name = "", QXGuid2 id = QXGuid2());
    ~DesignTaskManager() override;
    DesignTaskManager(const DesignTaskManager&) = delete;
    DesignTaskManager& operator=(const DesignTaskManager&) = delete;

    // The child named "Default Task", or null.
    DesignTask* GetDefaultTask() const;

protected:
    void OnAfterLoad() override;
};
