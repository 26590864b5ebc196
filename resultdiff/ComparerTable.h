#pragma once
// The table of one analysis type while a comparer fills it, and the passes
// that the comparers share. ComparerTable only writes to the table; the
// process owns it.
#include <memory>
#include <string>

#include "outside/basekit/QXDataSet.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

class ComparerTable {
public:
    ComparerTable(CAnalysisProcess& process, int type, CAnalysisResult& table)
        : process(process), type(type), table(table)
    {
    }

    // Adds the row and announces it; a changed row counts towards the table's changed count.
    void Add(std::unique_ptr<CResultRow> row, bool changed);
    // Sets the changed count and announces the finished table.
    void Close();

private:
    CAnalysisProcess& process;
    const int type;
    CAnalysisResult& table;
    int changed = 0;
};

// One pass over items into the process's table of type: compareItem(item,
// table) adds the item's rows. A stop request ends the pass early; the table
// is closed either way. Nothing happens without a process or table.
template <class Items, class Fn>
void CompareEach(CAnalysisProcess* process, int type, const Items& items, Fn compareItem)
{
    CAnalysisResult* table = process ? process->Table(type) : nullptr;
    if (!table)
        return;
    ComparerTable rows(*process, type, *table);
    for (const auto& item : items) {
        if (!process->CanContinue())
            break;
        compareItem(item, rows);
    }
    rows.Close();
}

using DeviceFilePath = std::string (QXDataSet::*)(const std::string& dataSet, const std::string& deviceName,
                                                  int kind) const;

// The pass of the per-device file comparers: for each element device, the
// file that filePath names in the base and in the current data set;
// compareDevice(device, basePath, currentPath, table). A device with neither
// file has no row. A stop requested before the start leaves the table as it is.
template <class Fn>
void CompareEachDevice(CAnalysisProcess* process, int type, DeviceFilePath filePath, Fn compareDevice)
{
    if (!process || process->StopRequested())
        return;
    CompareEach(process, type, process->element->devices, [&](const DeviceEntry& device, ComparerTable& rows) {
        const std::string basePath = (*process->baseDataSet.*filePath)(process->baseName, device.name, 0);
        const std::string currentPath = (*process->currentDataSet.*filePath)(process->currentName, device.name, 0);
        if (basePath.empty() && currentPath.empty())
            return;
        compareDevice(device, basePath, currentPath, rows);
    });
}

// Reads the device's files of both data sets with read(path, isBase); an
// absent file (empty path) is not read. A file that cannot be read is an
// input error, not an empty file: each is reported, and the answer is false.
template <class Read>
bool ReadDeviceFiles(CAnalysisProcess& process, int type, const std::string& device, const std::string& basePath,
                     const std::string& currentPath, Read read)
{
    bool readable = true;
    for (const bool isBase : {true, false}) {
        const std::string& path = isBase ? basePath : currentPath;
        if (!path.empty() && !read(path, isBase)) {
            process.ReportInputError(type, device, path);
            readable = false;
        }
    }
    return readable;
}
