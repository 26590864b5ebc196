/*
 * Directs the inherited impact comparison to the table of type 3 and lays out its rows with the
 * target first.
 */
#include "resultdiff/CAnalysisCompareImpactNormal.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"

// A null process gives a null table, on which the inherited Compare returns at once.
IAnalysisResultBase* CAnalysisCompareImpactNormal::GetResultTable() { return process ? process->Table(3) : nullptr; }

std::unique_ptr<CResultRow> CAnalysisCompareImpactNormal::CreateImpactRow(const std::string& target,
                                                                          const std::string& type,
                                                                          const std::string& application,
                                                                          const std::string& impacted,
                                                                          const std::string& targetId)
{
    // The order here fixes the columns, from target in cell 0 to target id in cell 4.
    return MakeRow({&target, &type, &application, &impacted, &targetId});
}
