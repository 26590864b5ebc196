#pragma once
// The detail table of a result row, made when first used: most rows of a
// large result have none, and an empty table weighs more than its row.
//
// A finished detail can be kept as the text that the result file holds for
// it (Seal): a comparison of many devices then holds one device's rows at a
// time, and the file is written from the texts. A sealed table is read back
// from its text when it is used again.
#include "resultdiff/CAnalysisResult.h"

#include <memory>
#include <string>

class ResultDetail {
public:
    ResultDetail() = default;
    ResultDetail(const ResultDetail&) = delete;
    ResultDetail& operator=(const ResultDetail&) = delete;

    // The table, made empty when the row had none yet (read back from its
    // text when sealed).
    CAnalysisResult& Get();
    CAnalysisResult* operator->() { return &Get(); }
    CAnalysisResult& operator*() { return Get(); }

    // The table when it is in memory, else null; makes nothing.
    CAnalysisResult* Peek() const { return m_table.get(); }
    // Its rows, 0 when none was made.
    int GetRowCount() const;
    // Clears the rows of a table that was made (a sealed one's text too).
    void ClearRows();

    // Replaces a table that has rows and columns by its "resultSet" element
    // printed at the depth, as the result file holds it.
    void Seal(unsigned depth);
    // Takes the printed element of a table with that many rows (more than
    // none) in place of the table, as Seal leaves it.
    void SealText(const std::string& text, unsigned depth, int rows);
    // The printed element when the table is sealed at that depth, else null.
    const std::string* SealedText(unsigned depth) const
    {
        return m_sealedRows > 0 && m_sealedDepth == depth ? &m_sealed : nullptr;
    }

private:
    void Unseal();

    std::unique_ptr<CAnalysisResult> m_table;
    std::string m_sealed;
    int m_sealedRows = 0;
    int m_sealedChangedCount = 0;   // not in the text
    unsigned m_sealedDepth = 0;
};
