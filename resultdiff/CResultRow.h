#pragma once
// A row of a result table: text cells and a detail table (a full table, so
// details nest), made when first used. Rows built in memory have their detail
// loaded; a row read lazily keeps the name of the saved document position of
// its detail.
#include "resultdiff/CAnalysisResult.h"
#include "resultdiff/ResultDetail.h"

#include <string>
#include <vector>

class CMarkup;

class CResultRow {
public:
    CResultRow() = default;
    explicit CResultRow(int columnCount);
    virtual ~CResultRow() = default;
    CResultRow(const CResultRow&) = delete;
    CResultRow& operator=(const CResultRow&) = delete;

    virtual IAnalysisResultBase* GetSecondDetail() { return nullptr; }
    virtual bool IsSecondDetailLoaded() const { return false; }
    virtual bool LoadSecondDetail(CMarkup*) { return false; }
    virtual void SetSecondDetailPosition(const std::string&) {}
    virtual int GetObjectCount() const { return 0; }
    virtual void* GetObject(int) { return nullptr; }
    // Clears the rows of the detail table(s), then empties the cells.
    virtual void Clear();
    virtual int GetRowKind() const { return 0; }

    // Throw std::out_of_range for a column outside the cells.
    void SetCellText(int column, const char* text);
    void SetCellText(int column, const std::string& text) { SetCellText(column, text.c_str()); }
    void SetCellInt(int column, int value);

    std::vector<std::string> cells;
    ResultDetail detail;
    bool detailLoaded = true;
    std::string detailPosition;
};
