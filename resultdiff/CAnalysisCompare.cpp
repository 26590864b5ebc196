/*
 * Picks the comparer class for a numeric analysis type and gives the comparers their common course
 * of work. CreateComparer binds the chosen comparer to a process, and Run then takes it through
 * four steps in a fixed order. RunningProcess is the shared check that the process has what a
 * comparison needs.
 */
#include "resultdiff/CAnalysisCompare.h"

#include "resultdiff/CAnalysisCompareAutoGroup.h"
#include "resultdiff/CAnalysisCompareConfig.h"
#include "resultdiff/CAnalysisCompareImpactDesign.h"
#include "resultdiff/CAnalysisCompareImpactNormal.h"
#include "resultdiff/CAnalysisCompareInterface.h"
#include "resultdiff/CAnalysisCompareMp2mp.h"
#include "resultdiff/CAnalysisCompareP2p.h"
#include "resultdiff/CAnalysisComparePerformance.h"
#include "resultdiff/CAnalysisComparePing.h"
#include "resultdiff/CAnalysisCompareRTClusterDevices.h"
#include "resultdiff/CAnalysisCompareRTClusterL1V1.h"
#include "resultdiff/CAnalysisCompareRTClusterV1V2.h"
#include "resultdiff/CAnalysisCompareRTL1L1F.h"
#include "resultdiff/CAnalysisCompareRTL2L1.h"
#include "resultdiff/CAnalysisCompareRTL2OtherL1.h"
#include "resultdiff/CAnalysisCompareRTL2V2.h"
#include "resultdiff/CAnalysisCompareRTSubnet.h"
#include "resultdiff/CAnalysisCompareRoutePropagation.h"
#include "resultdiff/CAnalysisCompareTrace.h"
#include "resultdiff/CAnalysisProcess.h"

void CAnalysisCompare::Run()
{
    // The data must be loaded before it is compared, and Finish comes last. No result is tested
    // between the steps, so a step that finds nothing to work on does not stop the later ones. An
    // exception, however, skips all the steps after it, Finish included.
    Prepare();
    LoadData();
    Compare();
    Finish();
}

CAnalysisProcess* CAnalysisCompare::RunningProcess() const
{
    // The process pointer is tested first, as the other three tests read through it. One missing
    // part, such as the base data set alone, is enough for null, so a non-null answer means that
    // the element and both data sets are present. The test is made anew on each call.
    if (!process || !process->element || !process->baseDataSet || !process->currentDataSet)
        return nullptr;
    return process;
}

std::unique_ptr<CAnalysisCompare> CreateComparer(int type, CAnalysisProcess* process)
{
    // The caller owns the comparer, while the process is passed on as a plain pointer and is not
    // checked for null here. A new type needs its own case, or it ends in the default.
    switch (type) {
    case 0:
    case 17:
    case 19:
        // Three types share this class, so the number is passed along to tell them apart. Type 17,
        // for example, arrives there as 17 and not as 0.
        return std::make_unique<CAnalysisCompareConfig>(process, type);
    case 1:
        return std::make_unique<CAnalysisCompareRTClusterDevices>(process);
    case 2:
        return std::make_unique<CAnalysisCompareRTSubnet>(process);
    case 3:
        return std::make_unique<CAnalysisCompareImpactNormal>(process);
    case 4:
        return std::make_unique<CAnalysisCompareP2p>(process);
    case 5:
        return std::make_unique<CAnalysisCompareRoutePropagation>(process);
    case 6:
        return std::make_unique<CAnalysisCompareMp2mp>(process);
    case 7:
        return std::make_unique<CAnalysisComparePerformance>(process);
    case 8:
        return std::make_unique<CAnalysisComparePing>(process);
    case 9:
        return std::make_unique<CAnalysisCompareTrace>(process);
    case 10:
        return std::make_unique<CAnalysisCompareInterface>(process);
    case 11:
        return std::make_unique<CAnalysisCompareAutoGroup>(process);
    case 12:
        return std::make_unique<CAnalysisCompareRTClusterL1V1>(process);
    case 13:
        return std::make_unique<CAnalysisCompareRTClusterV1V2>(process);
    case 14:
        return std::make_unique<CAnalysisCompareRTL2L1>(process);
    case 15:
        return std::make_unique<CAnalysisCompareRTL2V2>(process);
    case 16:
        return std::make_unique<CAnalysisCompareRTL2OtherL1>(process);
    case 18:
        return std::make_unique<CAnalysisCompareRTL1L1F>(process);
    case 20:
    case 21:
        // Types 20 and 21 also share one class and pass their number on.
        return std::make_unique<CAnalysisCompareImpactDesign>(process, type);
    default:
        // An unknown number, negative ones included, gives an empty pointer, so callers must test
        // the result before calling Run.
        return nullptr;
    }
}
