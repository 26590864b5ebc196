/*
 * With both simulation flags cleared, the two live tables are compared, and each device's counts
 * become four-column changed-subnet rows without regard to the filters passed in.
 */
#include "resultdiff/CAnalysisCompareRTL1L1F.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

void CAnalysisCompareRTL1L1F::Prepare()
{
    if (CAnalysisProcess* p = RunningProcess()) {
        p->element->baseVirtual = false;
        p->element->currentVirtual = false;
    }
}

void CAnalysisCompareRTL1L1F::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int&, EntryFilter*,
                                               EntryFilter*)
{
    BuildChangedSubnetRows(counts, deviceIndex, AnalysisType(), 4);
}
