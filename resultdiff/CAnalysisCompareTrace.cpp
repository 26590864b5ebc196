#include "resultdiff/CAnalysisCompareTrace.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/InterfaceTraceOperations.h"

namespace {

constexpr int kType = 9;

} // namespace

void CAnalysisCompareTrace::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p || p->StopRequested())
        return;
    CAnalysisResult* table = p->Table(kType);
    int changed = 0;
    for (const DeviceEntry& device : p->element->devices) {
        if (p->StopRequested())
            break;
        const std::string basePath = p->baseDataSet->GetTracerouteDataFilePath(p->baseName, device.name, 0);
        const std::string currentPath = p->currentDataSet->GetTracerouteDataFilePath(p->currentName, device.name, 0);
        if (basePath.empty() && currentPath.empty())
            continue;
        TraceMap base, current;
        bool unreadable = false;
        for (auto [path, trace] : {std::pair{&basePath, &base}, std::pair{&currentPath, &current}})
            if (!ReadTracerouteFile(*trace, *path)) {
                p->ReportInputError(kType, device.name, *path);
                unreadable = true;
            }
        if (unreadable)
            continue;
        const int lines = CountTraceLines(base, current);
        const bool same = lines == static_cast<int>(base.size()) && lines == static_cast<int>(current.size());
        auto owned = std::make_unique<CResultRow>(4);
        CResultRow* row = owned.get();
        row->SetCellText(0, device.name);
        row->SetCellInt(1, static_cast<int>(current.size()));
        row->SetCellInt(2, static_cast<int>(base.size()));
        row->SetCellText(3, same ? "No" : "Yes");
        if (!same)
            ++changed;
        row->detail.ClearRows();
        row->detail.rows.assign(static_cast<std::size_t>(lines), nullptr);
        row->detail.columns.assign(4, std::string());
        FillTraceTable(base, current, row->detail);
        table->AddRow(std::move(owned));
        p->NotifyRowAdded(kType, row, 0);
    }
    table->changedCount = changed;
    p->NotifyTableDone(kType, table, 0);
}
