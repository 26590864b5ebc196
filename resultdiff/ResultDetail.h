#pragma once
// The detail table of a result row, made when first used: most rows of a
// large result have none, and an empty table weighs more than its row.
#include "resultdiff/CAnalysisResult.h"

#include <memory>

class ResultDetail {
public:
    ResultDetail() = default;
    ResultDetail(const ResultDetail&) = delete;
    ResultDetail& operator=(const ResultDetail&) = delete;

    // The table, made empty when the row had none yet.
    CAnalysisResult& Get();
    CAnalysisResult* operator->() { return &Get(); }
    CAnalysisResult& operator*() { return Get(); }

    // The table when it was made, else null; makes nothing.
    CAnalysisResult* Peek() const { return m_table.get(); }
    // Its rows, 0 when none was made.
    int GetRowCount() const { return m_table ? m_table->GetRowCount() : 0; }
    // Clears the rows of a table that was made.
    void ClearRows();

private:
    std::unique_ptr<CAnalysisResult> m_table;
};
