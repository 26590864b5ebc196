// Summary XML files.
#include "FuzzSupport.h"
#include "resultdiff/AnalysisSummaryFile.h"
#include "resultdiff/CAnalysisProcess.h"

// Saving follows whatever the load did, so the writer also meets a process left empty or partly
// filled.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CAnalysisProcess process;
    LoadSummaryFile(fuzz::File("in-summary.xml", data, size), process);
    SaveSummaryFile(fuzz::Home() + "/out-summary.xml", process, 100);
    return 0;
}
