#pragma once
// Type 14: the live tables after the change against those before it (the
// base simulation where a live table is missing), over the filter cluster's
// PN subnets when it has them; grouped into "Successful" and "Failed".
#include "resultdiff/CAnalysisCompareRT.h"

class CAnalysisCompareRTL2L1 : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;

    void Prepare() override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;
    std::string GetBaseRouteTablePath(const DeviceEntry& device) override;
    EntryFilter* GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    EntryFilter* GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    std::string GetChangeText(bool unchanged) override { return unchanged ? "Successful" : "Failed"; }

protected:
    int AnalysisType() const override { return 14; }
};
