#pragma once
// Type 1: per device, how its routes changed, in total, per subnet group of
// the task and per subnet, and per auto-group of next hops.
#include "resultdiff/CAnalysisCompareRTCluster.h"

class CAnalysisCompareRTClusterDevices : public CAnalysisCompareRTCluster {
public:
    using CAnalysisCompareRTCluster::CAnalysisCompareRTCluster;

    int GetDetailExtraValue(const DeviceEntry& device, const SubnetEntry& subnet, int changes) override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;
    void OnAllDevicesCompared(int& runCounter) override;

protected:
    bool StreamsRouteTables() const override { return true; }
    int AnalysisType() const override { return 1; }
};
