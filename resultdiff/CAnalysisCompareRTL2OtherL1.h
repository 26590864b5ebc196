#pragma once
// Type 16: as type 14, over the routes that neither list of the filter
// cluster selects; grouped into "Unchanged" and "Changed", with a fifth
// column counting unchanged subnets.
#include "resultdiff/CAnalysisCompareRT.h"

class CAnalysisCompareRTL2OtherL1 : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;

    void Prepare() override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;
    std::string GetBaseRouteTablePath(const DeviceEntry& device) override;
    EntryFilter* GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;
    EntryFilter* GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex) override;

protected:
    int AnalysisType() const override { return 16; }

private:
    EntryFilter* Complement(const DeviceEntry& device, EntryFilter& storage, int deviceIndex, bool currentSide);
};
