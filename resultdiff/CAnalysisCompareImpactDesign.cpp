/*
 * Adapts the inherited impact comparison to the design types: the type given at construction
 * selects the table, and the rows start with the application.
 */
#include "resultdiff/CAnalysisCompareImpactDesign.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

IAnalysisResultBase* CAnalysisCompareImpactDesign::GetResultTable()
{
    return process ? process->Table(type) : nullptr;
}

// This step comes before any check for a running process, hence its own null tests. The flags sit
// on the element, so other code that reads them there sees the change too.
void CAnalysisCompareImpactDesign::Prepare()
{
    if (process && process->element) {
        process->element->baseVirtual = true;
        process->element->currentVirtual = true;
    }
}

std::unique_ptr<CResultRow> CAnalysisCompareImpactDesign::CreateImpactRow(const std::string& target,
                                                                          const std::string& kind,
                                                                          const std::string& application,
                                                                          const std::string& impacted,
                                                                          const std::string& targetId)
{
    // Application moves to cell 0 and target to cell 1.
    return MakeRow({&application, &target, &kind, &impacted, &targetId});
}
