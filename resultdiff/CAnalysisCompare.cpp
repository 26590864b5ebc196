#include "resultdiff/CAnalysisCompare.h"

#include "resultdiff/CAnalysisCompareConfig.h"
#include "resultdiff/CAnalysisComparePerformance.h"
#include "resultdiff/CAnalysisComparePing.h"
#include "resultdiff/CAnalysisProcess.h"

void CAnalysisCompare::Run()
{
    Prepare();
    LoadData();
    Compare();
    Finish();
}

CAnalysisProcess* CAnalysisCompare::RunningProcess() const
{
    if (!process || !process->element || !process->baseDataSet || !process->currentDataSet)
        return nullptr;
    return process;
}

std::unique_ptr<CAnalysisCompare> CreateComparer(int type, CAnalysisProcess* process)
{
    switch (type) {
    case 0:
    case 17:
    case 19:
        return std::make_unique<CAnalysisCompareConfig>(process, type);
    case 7:
        return std::make_unique<CAnalysisComparePerformance>(process);
    case 8:
        return std::make_unique<CAnalysisComparePing>(process);
    default:
        // Types without a comparer of their own yet, and unknown types.
        return nullptr;
    }
}
