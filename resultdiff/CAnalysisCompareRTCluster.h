#pragma once
// Route-table comparer that records the compared subnets in a subnet cluster:
// each classified pair's subnet goes to the device's PN list when unchanged,
// to its UPN list otherwise. A new cluster is owned here until Finish hands it
// to the cluster manager (or drops it); a refilled one belongs to its manager.
#include "outside/netmodel/SubnetCluster.h"
#include "resultdiff/CAnalysisCompareRT.h"

#include <memory>

namespace docbase { class Node; }

class CAnalysisCompareRTCluster : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;
    ~CAnalysisCompareRTCluster() override;

    void Prepare() override;
    void Compare() override;
    void Finish() override;
    void OnEntryCompared(bool changed, const SubnetEntry& subnet, const DeviceEntry& device) override;
    // Called after a new cluster was saved and added to the manager.
    virtual void SaveClusterId(docbase::Node* cluster);

    bool existingCluster = false;
    SubnetCluster* cluster = nullptr;

private:
    std::unique_ptr<SubnetCluster> m_newCluster;
};
