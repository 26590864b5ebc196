#pragma once
// Type 6: multipoint connections, one row per connection with a path row per
// source and destination subnet pair in its detail.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareMp2mp : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;
};
