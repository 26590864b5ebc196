/*
 * Both sides are marked as simulated and the counts of each compared device go straight into
 * four-column rows of changed subnets. Base and current filters come from one helper that differs
 * only by the side flag, and the cluster's id ends up in the design task.
 */
#include "resultdiff/CAnalysisCompareRTClusterV1V2.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/DesignTask.h"

void CAnalysisCompareRTClusterV1V2::Prepare()
{
    if (CAnalysisProcess* p = RunningProcess()) {
        p->element->baseVirtual = true;
        p->element->currentVirtual = true;
    }
    // Runs last, so the shared preparation starts with both flags already set.
    CAnalysisCompareRTCluster::Prepare();
}

void CAnalysisCompareRTClusterV1V2::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int&, EntryFilter*,
                                                     EntryFilter*)
{
    BuildChangedSubnetRows(counts, deviceIndex, AnalysisType(), 4);
}

// The result is either the caller's storage, which must outlive every use of the pointer, or null
// when cluster filtering is off or the PN list yields no filter.
EntryFilter* CAnalysisCompareRTClusterV1V2::Filter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex,
                                                   bool currentSide)
{
    CAnalysisProcess* p = RunningProcess();
    if (p && p->element->subnetCluster.filterByCluster &&
        FillFilterFromPNList(device, storage, deviceIndex, currentSide))
        return &storage;
    return nullptr;
}

EntryFilter* CAnalysisCompareRTClusterV1V2::GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                                int deviceIndex)
{
    return Filter(device, storage, deviceIndex, false);
}

EntryFilter* CAnalysisCompareRTClusterV1V2::GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                                   int deviceIndex)
{
    return Filter(device, storage, deviceIndex, true);
}

void CAnalysisCompareRTClusterV1V2::SaveClusterId(docbase::Node* node)
{
    CAnalysisProcess* p = RunningProcess();
    if (!node || !p || !p->subnetCluster.designTask)
        return;
    // Save comes after the id is set, so the stored task carries it.
    p->subnetCluster.designTask->SetSubnetCluster2ID(node->GetGuid());
    p->subnetCluster.designTask->Save();
}
