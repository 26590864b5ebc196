#pragma once
// Type 15: the live tables after the change against the simulated ones of the
// same (current) data set, over the filter cluster's UPN subnets when it has
// them. For the run the process's base data set is replaced by a copy of the
// current one; Finish (or the destructor, after an exception) puts it back.
#include "resultdiff/CAnalysisCompareRT.h"

#include <memory>

class CAnalysisCompareRTL2V2 : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;
    ~CAnalysisCompareRTL2V2() override;

    void Prepare() override;
    void Finish() override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;
    EntryFilter* GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    EntryFilter* GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    std::string GetChangeText(bool unchanged) override { return unchanged ? "Successful" : "Failed"; }

    std::unique_ptr<QXDataSet> savedBaseDataSet;

protected:
    int AnalysisType() const override { return 15; }

private:
    void RestoreDataSet();
};
