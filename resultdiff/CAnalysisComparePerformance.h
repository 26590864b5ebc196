#pragma once
// Type 7: per device, the average CPU and memory load of both data sets and
// their difference. Sends no notification.
#include "resultdiff/CAnalysisCompare.h"

#include <string>

class CAnalysisComparePerformance : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void Compare() override;

    // "--" when either text is "NA", empty or "0"; else the difference
    // current - base as "%.0f" followed by "%".
    static std::string ChangeText(const std::string& current, const std::string& base);
};
