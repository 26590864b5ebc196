#pragma once
// Types 0, 17 and 19: one row (device, current path, base path) per device
// whose configuration files differ between the two data sets.
#include "resultdiff/CAnalysisCompare.h"

class CAnalysisCompareConfig : public CAnalysisCompare {
public:
    CAnalysisCompareConfig(CAnalysisProcess* process, int type) : CAnalysisCompare(process), type(type) {}

    void Compare() override;

    int type;
};
