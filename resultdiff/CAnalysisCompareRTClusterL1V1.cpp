/*
 * Compares the live tables of the base data set with the simulated ones of the same set. For this,
 * Prepare swaps the process's current data set for a copy of the base one, and Finish puts the
 * saved one back after the cluster is stored. The destructor does so too if Finish was not
 * reached.
 */
#include "resultdiff/CAnalysisCompareRTClusterL1V1.h"

#include "outside/basekit/QXDataSet.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/DesignTask.h"

CAnalysisCompareRTClusterL1V1::~CAnalysisCompareRTClusterL1V1() { RestoreDataSet(); }

void CAnalysisCompareRTClusterL1V1::RestoreDataSet()
{
    if (savedCurrentDataSet && process)
        process->currentDataSet = std::move(savedCurrentDataSet);
}

void CAnalysisCompareRTClusterL1V1::Prepare()
{
    if (CAnalysisProcess* p = RunningProcess()) {
        p->element->baseVirtual = false;
        p->element->currentVirtual = true;
        // The current side reads the base data set's simulation.
        savedCurrentDataSet = std::move(p->currentDataSet);
        p->currentDataSet = std::make_unique<QXDataSet>(*p->baseDataSet);
    }
    CAnalysisCompareRTCluster::Prepare();
}

void CAnalysisCompareRTClusterL1V1::Finish()
{
    CAnalysisCompareRTCluster::Finish();
    RestoreDataSet();
}

void CAnalysisCompareRTClusterL1V1::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int&, EntryFilter*,
                                                     EntryFilter*)
{
    BuildChangedSubnetRows(counts, deviceIndex, AnalysisType(), 4);
}

std::string CAnalysisCompareRTClusterL1V1::GetBaseRouteTablePath(const DeviceEntry& device)
{
    const std::string live = CAnalysisCompareRT::GetBaseRouteTablePath(device);
    // Without a live file the simulated one serves as base too, so DeviceComparable still accepts
    // the device. Its routes then come out unchanged, and BuildChangedSubnetRows turns them into
    // added ones.
    return live.empty() ? GetCurrentRouteTablePath(device) : live;
}

bool CAnalysisCompareRTClusterL1V1::IsBaseRouteTableMissing(int, const DeviceEntry& device)
{
    // Asks the base class directly, because the override above would hide the missing file behind
    // the simulated path.
    return CAnalysisCompareRT::GetBaseRouteTablePath(device).empty();
}

void CAnalysisCompareRTClusterL1V1::SaveClusterId(docbase::Node* node)
{
    CAnalysisProcess* p = RunningProcess();
    if (!node || !p || !p->subnetCluster.designTask)
        return;
    p->subnetCluster.designTask->SetSubnetClusterID(node->GetGuid());
    p->subnetCluster.designTask->Save();
}
