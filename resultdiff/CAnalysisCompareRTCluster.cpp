/*
 * Picks a cluster in Prepare, fills it pair by pair while Compare runs and stores it in Finish, so
 * the three have to run in that order. The cluster pointer carries the choice between them: while
 * it is null, pairs are ignored and Finish saves nothing. The existingCluster flag tells Finish
 * whether a plain save is enough or the new cluster must first join the manager.
 */
#include "resultdiff/CAnalysisCompareRTCluster.h"

#include "outside/docbase/DocumentManager.h"
#include "outside/netmodel/SubnetCluster.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

CAnalysisCompareRTCluster::~CAnalysisCompareRTCluster() = default;

void CAnalysisCompareRTCluster::Prepare()
{
    existingCluster = false;
    cluster = nullptr;
    m_newCluster.reset();
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    // The element's settings: the process keeps only part of them.
    const CSubnetClusterContainer& sc = p->element->subnetCluster;
    if (!sc.useCluster)
        return;
    if (!sc.clusterId.IsValid()) {
        m_newCluster = SubnetCluster::Create();
        if (!m_newCluster)
            return;
        m_newCluster->SetName(sc.name);
        m_newCluster->SetDescription(sc.description);
        m_newCluster->SetClusterTag(sc.tag);
        m_newCluster->parameter = sc.clusterParameter;
        m_newCluster->SetClusterID();
        cluster = m_newCluster.get();
    } else if (sc.clusterManager) {
        existingCluster = true;
        cluster = dynamic_cast<SubnetCluster*>(sc.clusterManager->GetByKey(sc.clusterId));
        if (cluster) {
            // The old content is cleared first, so that results of an earlier run do not mix with
            // this one.
            cluster->ClearData();
            cluster->SetClusterTag(sc.tag);
        }
    }
}

void CAnalysisCompareRTCluster::Compare() { CAnalysisCompareRT::Compare(); }

void CAnalysisCompareRTCluster::OnEntryCompared(bool changed, const SubnetEntry& subnet, const DeviceEntry& device)
{
    if (!cluster)
        return;
    // This runs per pair, so a subnet with one equal and one modified route is passed to both
    // lists.
    if (changed)
        cluster->AddUPNSubnetEntry(device.name, subnet, true);
    else
        cluster->AddPNSubnetEntry(device.name, subnet, true);
}

void CAnalysisCompareRTCluster::Finish()
{
    if (!cluster) {
        existingCluster = false;
        return;
    }
    if (existingCluster) {
        cluster->Save();
        existingCluster = false;
        return;
    }
    docbase::DocumentManager* manager = process ? process->subnetCluster.clusterManager : nullptr;
    // Taken before the move empties m_newCluster, because the cluster must still be saved and its
    // id recorded.
    SubnetCluster* added = m_newCluster.get();
    // The manager keeps the cluster even when its first save fails.
    if (manager && added) {
        if (manager->AddChild(std::move(m_newCluster), true)) {
            added->Save();
            SaveClusterId(added);
        }
    } else {
        // The cluster pointer is cleared along with it, as it refers to the object freed here.
        m_newCluster.reset();
        cluster = nullptr;
    }
    existingCluster = false;
}

void CAnalysisCompareRTCluster::SaveClusterId(docbase::Node*) {}
