#include "resultdiff/CAnalysisComparePing.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

namespace {

constexpr int kType = 8;

} // namespace

void CAnalysisComparePing::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p || p->StopRequested())
        return;
    CAnalysisResult* table = p->Table(kType);
    int changed = 0;
    for (const DeviceEntry& device : p->element->devices) {
        if (p->StopRequested())
            break;
        const std::string basePath = p->baseDataSet->GetPingDataFilePath(p->baseName, device.name, 0);
        const std::string currentPath = p->currentDataSet->GetPingDataFilePath(p->currentName, device.name, 0);
        if (basePath.empty() && currentPath.empty())
            continue;
        std::string base, current;
        bool unreadable = false;
        if (!basePath.empty() && !QXDataSet::ReadFileContent(basePath, base)) {
            p->ReportInputError(kType, device.name, basePath);
            unreadable = true;
        }
        if (!currentPath.empty() && !QXDataSet::ReadFileContent(currentPath, current)) {
            p->ReportInputError(kType, device.name, currentPath);
            unreadable = true;
        }
        if (unreadable)
            continue;
        const bool differs = base != current;
        if (differs)
            ++changed;
        auto row = std::make_unique<CResultRow>(4);
        row->SetCellText(0, device.name);
        row->SetCellText(1, current);
        row->SetCellText(2, base);
        row->SetCellText(3, differs ? "Yes" : "No");
        CResultRow* added = row.get();
        table->AddRow(std::move(row));
        p->NotifyRowAdded(kType, added, 0);
    }
    table->changedCount = changed;
    p->NotifyTableDone(kType, table, 0);
}
