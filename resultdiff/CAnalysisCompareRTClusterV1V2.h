#pragma once
// Type 13: the design simulation (current data set) against the base
// simulation, optionally only over the filter cluster's PN subnets.
#include "resultdiff/CAnalysisCompareRTCluster.h"

class CAnalysisCompareRTClusterV1V2 : public CAnalysisCompareRTCluster {
public:
    using CAnalysisCompareRTCluster::CAnalysisCompareRTCluster;

    void Prepare() override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;
    EntryFilter* GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    EntryFilter* GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    void SaveClusterId(docbase::Node* cluster) override;

protected:
    int AnalysisType() const override { return 13; }

private:
    EntryFilter* Filter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex, bool currentSide);
};
