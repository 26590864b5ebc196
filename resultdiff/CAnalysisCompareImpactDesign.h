#pragma once
// Types 20 and 21: design impact, both data sets simulated (Prepare marks the
// element so, for good); rows of application, target, type, impacted, id.
#include "resultdiff/CAnalysisCompareImpact.h"

class CAnalysisCompareImpactDesign : public CAnalysisCompareImpact {
public:
    CAnalysisCompareImpactDesign(CAnalysisProcess* process, int type) : CAnalysisCompareImpact(process), type(type) {}

    IAnalysisResultBase* GetResultTable() override;
    void Prepare() override;
    std::unique_ptr<CResultRow> CreateImpactRow(const std::string& target, const std::string& type,
                                                const std::string& application, const std::string& impacted,
                                                const std::string& targetId) override;

    const int type;

protected:
    int AnalysisType() const override { return type; }
};
