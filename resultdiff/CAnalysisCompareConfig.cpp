/*
 * Walks the devices of the element and adds a row for each one whose two live configuration files
 * are neither equivalent nor unreadable. The type given at construction picks the table and goes
 * with each notification, which lets one class serve several analysis types. Listeners hear of
 * each row as it is added and of the table once at the end, even when a stop cut the loop short,
 * but not when Compare returns before the loop.
 */
#include "resultdiff/CAnalysisCompareConfig.h"

#include "outside/basekit/CompareConfigFile.h"
#include "outside/basekit/QXDataSet.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

#include <filesystem>

namespace {

// The error_code overload makes a failed query count as a missing file instead of throwing.
bool fileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

bool readable(const std::string& path)
{
    std::string text;
    return QXDataSet::ReadFileContent(path, text);
}

} // namespace

void CAnalysisCompareConfig::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p || p->StopRequested() || p->baseName.empty())
        return;
    CAnalysisResult* table = p->Table(type);
    if (!table)
        return;
    for (const DeviceEntry& device : p->element->devices) {
        if (!p->CanContinue())
            break;
        const std::string basePath = p->baseDataSet->GetLiveConfigFilePath2(device.name, 1);
        const std::string currentPath = p->currentDataSet->GetLiveConfigFilePath2(device.name, 1);
        if (p->StopRequested())
            break;
        // Only a device with neither file is passed over here; one with a single file still goes
        // to the comparison.
        if (!fileExists(basePath) && !fileExists(currentPath))
            continue;
        const ConfigCompareOutcome outcome = CompareConfigFiles(basePath, currentPath);
        if (outcome == ConfigCompareOutcome::Equivalent)
            continue;
        if (outcome == ConfigCompareOutcome::Unreadable) {
            // A file we cannot read is no evidence of a change.
            for (const std::string* path : {&basePath, &currentPath})
                if (fileExists(*path) && !readable(*path))
                    p->ReportInputError(type, device.name, *path);
            continue;
        }
        auto row = std::make_unique<CResultRow>(3);
        row->SetCellText(0, device.name);
        row->SetCellText(1, currentPath);
        row->SetCellText(2, basePath);
        // The pointer is taken before the move empties row, because the notification needs the row
        // after the table has received it.
        CResultRow* added = row.get();
        table->AddRow(std::move(row));
        p->NotifyRowAdded(type, added, 0);
    }
    p->NotifyTableDone(type, table, 0);
}
