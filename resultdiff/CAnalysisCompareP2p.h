#pragma once
// Type 4: point-to-point paths discovered in both data sets, up to two rows per
// path object (forward and backward).
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareP2p : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
