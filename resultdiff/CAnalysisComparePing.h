#pragma once
// Type 8: per device, the stored ping results of both data sets as text and
// whether they differ.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisComparePing : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
