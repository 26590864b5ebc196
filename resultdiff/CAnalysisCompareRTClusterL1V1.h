#pragma once
// Type 12: the base data set's simulated routing tables against its live ones
// (the simulation when a live table is missing). For the run the process's
// current data set is replaced by a copy of the base one; the original is
// kept here and put back by Finish, or by the destructor when the run ends
// by an exception.
#include "resultdiff/CAnalysisCompareRTCluster.h"

#include <memory>

class CAnalysisCompareRTClusterL1V1 : public CAnalysisCompareRTCluster {
public:
    using CAnalysisCompareRTCluster::CAnalysisCompareRTCluster;
    ~CAnalysisCompareRTClusterL1V1() override;

    void Prepare() override;
    void Finish() override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;
    std::string GetBaseRouteTablePath(const DeviceEntry& device) override;
    bool IsBaseRouteTableMissing(int deviceIndex, const DeviceEntry& device) override;
    void SaveClusterId(docbase::Node* cluster) override;

    std::unique_ptr<QXDataSet> savedCurrentDataSet;

protected:
    int AnalysisType() const override { return 12; }

private:
    void RestoreDataSet();
};
