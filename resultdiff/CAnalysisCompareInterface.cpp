#include "resultdiff/CAnalysisCompareInterface.h"

#include "platform/core/IniFile.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/InterfaceTraceOperations.h"

namespace {

constexpr int kType = 10;

} // namespace

void CAnalysisCompareInterface::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p || p->StopRequested())
        return;
    CAnalysisResult* table = p->Table(kType);
    int changed = 0;
    for (const DeviceEntry& device : p->element->devices) {
        if (p->StopRequested())
            break;
        const std::string basePath = p->baseDataSet->GetLiveInterfaceFilePath(p->baseName, device.name, 0);
        const std::string currentPath = p->currentDataSet->GetLiveInterfaceFilePath(p->currentName, device.name, 0);
        if (basePath.empty() && currentPath.empty())
            continue;
        platform::IniFile baseIni, currentIni;
        bool unreadable = false;
        // A file that cannot be read is an error, not an empty interface list.
        for (auto [path, ini] : {std::pair{&basePath, &baseIni}, std::pair{&currentPath, &currentIni}})
            if (!path->empty() && !ini->load(*path)) {
                p->ReportInputError(kType, device.name, *path);
                unreadable = true;
            }
        if (unreadable)
            continue;
        InterfaceMap base, current;
        ReadInterfaceFile(baseIni, base);
        ReadInterfaceFile(currentIni, current);

        auto owned = std::make_unique<CResultRowEx>(4);
        CResultRowEx* row = owned.get();
        row->detail.columns.assign(4, std::string());
        FillInterfaceListTable(base, current, row->detail);
        row->secondDetail.ClearRows();
        const int lines = CountInterfaceUnion(base, current);
        if (lines > 0)
            row->secondDetail.rows.assign(static_cast<std::size_t>(lines), nullptr);
        row->secondDetail.columns.assign(10, std::string());
        FillInterfaceAttributeTable(base, current, row->secondDetail);

        row->SetCellText(0, device.name);
        row->SetCellInt(1, static_cast<int>(current.size()));
        row->SetCellInt(2, static_cast<int>(base.size()));
        const bool same = IsSameInterfaceMap(base, current);
        row->SetCellText(3, same ? "No" : "Yes");
        if (!same)
            ++changed;
        table->AddRow(std::move(owned));
        p->NotifyRowAdded(kType, row, 0);
    }
    table->changedCount = changed;
    p->NotifyTableDone(kType, table, 0);
}
