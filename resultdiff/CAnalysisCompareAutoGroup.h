#pragma once
// Type 11: current subnet auto-groups paired with base groups of the same
// hops; added, removed and kept subnets per pair.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareAutoGroup : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
