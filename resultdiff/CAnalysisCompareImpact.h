#pragma once
// Impact comparers: for every path object, whether the routes that concern
// its networks differ between the base and the current tables on some
// device. Runs to its end whatever the stop flag says, and notifies nothing.
#include "resultdiff/CAnalysisCompareRT.h"

#include <memory>

class CResultRow;

class CAnalysisCompareImpact : public CAnalysisCompareRT {
public:
    using CAnalysisCompareRT::CAnalysisCompareRT;

    void Compare() override;
    // The row of one object; null in this class.
    virtual std::unique_ptr<CResultRow> CreateImpactRow(const std::string& target, const std::string& type,
                                                        const std::string& application, const std::string& impacted,
                                                        const std::string& targetId);

protected:
    int AnalysisType() const override { return 3; }
    // A 5-cell row of the texts in order.
    static std::unique_ptr<CResultRow> MakeRow(const std::string* const (&cells)[5]);

private:
    bool IsImpacted(const SubnetListData* networks, const SubnetEntry* destination);
};
