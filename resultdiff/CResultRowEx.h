/*
 * Adds a second detail with its own position and loaded flag, so either detail can be read without
 * the other.
 */
#pragma once
// A row with a second detail table beside the first.
#include "resultdiff/CResultRow.h"

class CResultRowEx : public CResultRow {
public:
    CResultRowEx() = default;
    explicit CResultRowEx(int columnCount) : CResultRow(columnCount) {}

    IAnalysisResultBase* GetSecondDetail() override { return &secondDetail; }
    bool IsSecondDetailLoaded() const override { return secondDetailLoaded; }
    bool LoadSecondDetail(CMarkup* markup) override;
    void SetSecondDetailPosition(const std::string& position) override;
    void Clear() override;
    int GetRowKind() const override { return 1; }

    // Starts true for rows built in memory; SetSecondDetailPosition makes it false until
    // LoadSecondDetail succeeds.
    bool secondDetailLoaded = true;
    std::string secondDetailPosition;
    CAnalysisResult secondDetail;
};
