/*
 * Live tables are compared on both sides, and each device's counts are turned into grouped rows of
 * four columns with the same PN filters that limited the comparison.
 */
#include "resultdiff/CAnalysisCompareRTL2L1.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

void CAnalysisCompareRTL2L1::Prepare()
{
    if (CAnalysisProcess* p = RunningProcess()) {
        p->element->baseVirtual = false;
        p->element->currentVirtual = false;
    }
}

void CAnalysisCompareRTL2L1::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int&, EntryFilter* baseFilter,
                                              EntryFilter* currentFilter)
{
    BuildGroupedSubnetRows(counts, deviceIndex, AnalysisType(), 4, baseFilter, currentFilter);
}

std::string CAnalysisCompareRTL2L1::GetBaseRouteTablePath(const DeviceEntry& device)
{
    const std::string live = CAnalysisCompareRT::GetBaseRouteTablePath(device);
    CAnalysisProcess* p = RunningProcess();
    // The simulated path is asked for only when the live one is empty; without a running process
    // the empty path is handed on.
    return live.empty() && p ? GetRouteTablePath(true, *p->baseDataSet, device.name) : live;
}

EntryFilter* CAnalysisCompareRTL2L1::GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                         int deviceIndex)
{
    // Null stands for no filter, so a partly used storage is not passed on when the fill reports
    // false.
    return FillFilterFromPNList(device, storage, deviceIndex, false) ? &storage : nullptr;
}

EntryFilter* CAnalysisCompareRTL2L1::GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                            int deviceIndex)
{
    return FillFilterFromPNList(device, storage, deviceIndex, true) ? &storage : nullptr;
}
