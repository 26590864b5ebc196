#pragma once
// Type 10: per device, the interface files of both data sets, their counts,
// and whether the interface sets differ.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareInterface : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
