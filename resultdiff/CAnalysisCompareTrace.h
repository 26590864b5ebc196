#pragma once
// Type 9: per device, the recorded traceroutes of both data sets side by side.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareTrace : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
