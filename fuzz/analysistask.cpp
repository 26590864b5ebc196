// Analysis-task files: a file that loads gives the same file through every
// further save and load.
#include "FuzzSupport.h"
#include "platform/core/FileText.h"
#include "resultdiff/AnalysisTask.h"

// Arbitrary bytes need not be a task, so a failed first load or save just ends the run; after that
// a failed load, save or comparison aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnalysisTask task("x", resultdiff::TASKTYPE_IMPACT, QXGuid2());
    task.SetFullName(fuzz::File("in.analysistask", data, size));
    if (!task.Load())
        return 0;
    const std::string first = fuzz::Home() + "/first.analysistask";
    const std::string second = fuzz::Home() + "/second.analysistask";
    task.SetFullName(first);
    if (!task.Save())
        return 0;
    // The two saved files are compared with each other, not with the input, because the input may
    // be laid out differently from what a save writes.
    AnalysisTask again("x", resultdiff::TASKTYPE_IMPACT, QXGuid2());
    again.SetFullName(first);
    fuzz::Check(again.Load());
    again.SetFullName(second);
    fuzz::Check(again.Save());
    std::string a, b;
    fuzz::Check(platform::ReadFileText(first, a) && platform::ReadFileText(second, b) && a == b);
    return 0;
}
