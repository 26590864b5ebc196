#pragma once
// The result table. It owns its rows; a table read from a result file may own
// the open document (markup) from which row details are loaded on demand, and
// its detail tables share that document without owning it.
#include "resultdiff/IAnalysisResultBase.h"

#include <memory>
#include <string>
#include <vector>

class CMarkup;
class CResultRow;

class CAnalysisResult : public IAnalysisResultBase {
public:
    CAnalysisResult();
    CAnalysisResult(int rowCount, int columnCount);
    ~CAnalysisResult() override;
    CAnalysisResult(const CAnalysisResult&) = delete;
    CAnalysisResult& operator=(const CAnalysisResult&) = delete;

    int GetColumnCount() const override { return static_cast<int>(columns.size()); }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    std::string* GetCell(int row, int column) override;
    std::vector<std::string>* GetRowCells(int row) override;
    std::string* GetColumnName(int column) override;
    std::vector<std::string>* GetColumns() override { return &columns; }
    IAnalysisResultBase* GetDetail(int row) override;
    IAnalysisResultBase* GetSecondDetail(int row) override;
    bool IsDetailLoaded(int row) const override;
    bool LoadDetail(int row) override;
    bool IsSecondDetailLoaded(int row) const override;
    bool LoadSecondDetail(int row) override;
    bool HasDetail(int row) override;
    bool HasSecondDetail(int row) override;
    int GetChangedCount() const override { return changedCount; }
    int GetResultKind() const override { return 0; }
    void* GetRowObject(int row, int index) override;
    std::string GetTaskName() const override { return taskName; }
    std::string GetCreator() const override { return creator; }
    double GetCreateTime() const override { return createTime; }
    std::string GetBaseName() const override { return baseName; }
    std::string GetCurrentName() const override { return currentName; }
    bool IsBaseVirtual() const override { return baseVirtual; }
    bool IsCurrentVirtual() const override { return currentVirtual; }
    std::vector<DeviceEntry> GetDevices() const override { return devices; }
    // Clears and destroys every row (null slots included); header, columns
    // and markup stay.
    void ClearRows() override;

    // Appends the row; the table owns it from now on.
    void AddRow(CResultRow* row);
    void AddRow(std::unique_ptr<CResultRow> row) { AddRow(row.release()); }
    CResultRow* GetRow(int row) const { return rows.at(static_cast<std::size_t>(row)); }

    // The document details are loaded from: shared (not owned) or adopted.
    CMarkup* GetMarkup() const { return markup; }
    void SetMarkup(CMarkup* shared);
    void AdoptMarkup(std::unique_ptr<CMarkup> owned);
    bool OwnsMarkup() const { return static_cast<bool>(ownedMarkup); }

    std::vector<std::string> columns;
    std::vector<CResultRow*> rows;   // owned; may hold null slots
    int changedCount = 0;
    std::string taskName;
    std::string creator;
    double createTime = 0.0;
    std::string baseName;
    std::string currentName;
    bool baseVirtual = false;
    bool currentVirtual = false;
    std::vector<DeviceEntry> devices;

private:
    CResultRow& Row(int row) const;

    CMarkup* markup = nullptr;
    std::unique_ptr<CMarkup> ownedMarkup;
};
