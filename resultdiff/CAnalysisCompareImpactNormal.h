/*
 * Fills the two gaps that the impact comparison leaves to derived classes, the table to write to
 * and the shape of a row, while the loops and the impact test are inherited.
 */
#pragma once
// Type 3: rows of target, type, application, impacted, target id.
#include "resultdiff/CAnalysisCompareImpact.h"

class CAnalysisCompareImpactNormal : public CAnalysisCompareImpact {
public:
    using CAnalysisCompareImpact::CAnalysisCompareImpact;

    IAnalysisResultBase* GetResultTable() override;
    std::unique_ptr<CResultRow> CreateImpactRow(const std::string& target, const std::string& type,
                                                const std::string& application, const std::string& impacted,
                                                const std::string& targetId) override;
};
