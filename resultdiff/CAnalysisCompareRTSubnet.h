#pragma once
// Type 2: per destination subnet over all devices, how many route pairs
// changed and on which devices; grouped by the task's subnet lists.
#include "resultdiff/CAnalysisCompareRT.h"

class CAnalysisCompareRTSubnet : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;

    void Compare() override;

protected:
    int AnalysisType() const override { return 2; }
};
