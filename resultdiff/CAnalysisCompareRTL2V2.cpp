/*
 * The current data set plays both parts: its simulated tables are the base side and its live
 * tables the current side. Prepare swaps the process's base data set, and the comparison then
 * works through the usual base members without knowing of the swap.
 */
#include "resultdiff/CAnalysisCompareRTL2V2.h"

#include "outside/basekit/QXDataSet.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

CAnalysisCompareRTL2V2::~CAnalysisCompareRTL2V2() { RestoreDataSet(); }

void CAnalysisCompareRTL2V2::RestoreDataSet()
{
    // The move empties the saved pointer, so the destructor's call after Finish does nothing, as
    // does one without a Prepare. The process must still exist when the comparer is destroyed.
    if (savedBaseDataSet && process)
        process->baseDataSet = std::move(savedBaseDataSet);
}

void CAnalysisCompareRTL2V2::Prepare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    p->element->baseVirtual = true;
    p->element->currentVirtual = false;
    // The base side reads the current data set's simulation.
    savedBaseDataSet = std::move(p->baseDataSet);
    // A copy is needed because each data set member owns its object; currentDataSet must be set by
    // now.
    p->baseDataSet = std::make_unique<QXDataSet>(*p->currentDataSet);
}

void CAnalysisCompareRTL2V2::Finish() { RestoreDataSet(); }

void CAnalysisCompareRTL2V2::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& , EntryFilter* baseFilter,
                                              EntryFilter* currentFilter)
{
    BuildGroupedSubnetRows(counts, deviceIndex, AnalysisType(), 4, baseFilter, currentFilter);
}

EntryFilter* CAnalysisCompareRTL2V2::GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                         int deviceIndex)
{
    return FillFilterFromUPNList(device, storage, deviceIndex, false) ? &storage : nullptr;
}

EntryFilter* CAnalysisCompareRTL2V2::GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                            int deviceIndex)
{
    return FillFilterFromUPNList(device, storage, deviceIndex, true) ? &storage : nullptr;
}
