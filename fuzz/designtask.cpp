// Design-task files.
#include "FuzzSupport.h"
#include "resultdiff/DesignTask.h"

// A task that loads is saved under a second name; the save's result is ignored, so only a crash
// counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<DesignTask> task = DesignTask::Create();
    task->SetFullName(fuzz::File("in.designtask", data, size));
    if (!task->Load())
        return 0;
    task->SetFullName(fuzz::Home() + "/out.designtask");
    task->Save();
    return 0;
}
