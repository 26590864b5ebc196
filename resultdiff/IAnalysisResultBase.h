#pragma once
// What a host sees of a result table: column titles, rows of text cells with
// their detail tables (loaded on demand for tables read from a file), and the
// header. Row and column indexes outside the table throw std::out_of_range.
// Pointers returned point into the table and live until its rows are cleared
// or it is destroyed.
#include "resultdiff/DeviceEntry.h"

#include <string>
#include <vector>

class IAnalysisResultBase {
public:
    virtual int GetColumnCount() const = 0;
    virtual int GetRowCount() const = 0;
    virtual std::string* GetCell(int row, int column) = 0;
    virtual std::vector<std::string>* GetRowCells(int row) = 0;
    virtual std::string* GetColumnName(int column) = 0;
    virtual std::vector<std::string>* GetColumns() = 0;
    virtual IAnalysisResultBase* GetDetail(int row) = 0;
    virtual IAnalysisResultBase* GetSecondDetail(int row) = 0;
    virtual bool IsDetailLoaded(int row) const = 0;
    virtual bool LoadDetail(int row) = 0;
    virtual bool IsSecondDetailLoaded(int row) const = 0;
    virtual bool LoadSecondDetail(int row) = 0;
    // True also when the detail cannot be loaded (there is something to show).
    virtual bool HasDetail(int row) = 0;
    virtual bool HasSecondDetail(int row) = 0;
    virtual int GetChangedCount() const = 0;
    virtual int GetResultKind() const = 0;
    // A RoutingPath* (row kind 2) or RoutePropagationResult* (kind 3), else null.
    virtual void* GetRowObject(int row, int index) = 0;
    virtual std::string GetTaskName() const = 0;
    virtual std::string GetCreator() const = 0;
    virtual double GetCreateTime() const = 0;
    virtual std::string GetBaseName() const = 0;
    virtual std::string GetCurrentName() const = 0;
    virtual bool IsBaseVirtual() const = 0;
    virtual bool IsCurrentVirtual() const = 0;
    virtual std::vector<DeviceEntry> GetDevices() const = 0;
    virtual void ClearRows() = 0;
    virtual ~IAnalysisResultBase() = default;
};
