#include "resultdiff/ResultDetail.h"

CAnalysisResult& ResultDetail::Get()
{
    if (!m_table)
        m_table = std::make_unique<CAnalysisResult>();
    return *m_table;
}

void ResultDetail::ClearRows()
{
    if (m_table)
        m_table->ClearRows();
}
