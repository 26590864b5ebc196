#pragma once
// Type 5: route propagations run in both data sets, one row per object with
// the hop differences against the baseline and the reference.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareRoutePropagation : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
