#pragma once
// Type 18: routing fail-back check, the live tables of the two data sets.
#include "resultdiff/CAnalysisCompareRT.h"

class CAnalysisCompareRTL1L1F : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;

    void Prepare() override;
    void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                          EntryFilter* currentFilter) override;

protected:
    int AnalysisType() const override { return 18; }
};
