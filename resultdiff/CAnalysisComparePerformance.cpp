/*
 * Reads the stored performance file of each device from both data sets and writes the CPU and
 * memory averages side by side with their difference. The averages stay text from file to cell,
 * and ChangeText turns them into numbers only for the subtraction. A device is left out when it
 * has no file path on either side or when a file it does have cannot be loaded. A stop request
 * ends the loop and keeps the rows already added.
 */
#include "resultdiff/CAnalysisComparePerformance.h"

#include "platform/core/IniFile.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kType = 7;
// Values are read into a buffer of nine characters.
constexpr std::size_t kValueLength = 8;

// A missing key gives an empty text, which later shows as "--" in the change cell. Longer values
// are cut, not rounded: "12.3456789" becomes "12.34567".
std::string average(const platform::IniFile& ini, const char* section)
{
    return ini.getString(section, "Average", "").substr(0, kValueLength);
}

// The match is on the exact text, so "0.0" still counts as a value.
bool noValue(const std::string& text) { return text.empty() || text == "NA" || text == "0"; }

} // namespace

std::string CAnalysisComparePerformance::ChangeText(const std::string& current, const std::string& base)
{
    if (noValue(current) || noValue(base))
        return "--";
    char text[64];
    // This is a plain difference in points, not a relative change: "37.6" against "12.0" gives
    // "26%", and "10" against "15" gives "-5%". atof stops at the first character that is not part
    // of the number, so a trailing unit does no harm.
    std::snprintf(text, sizeof text, "%.0f", std::atof(current.c_str()) - std::atof(base.c_str()));
    return std::string(text) + "%";
}

void CAnalysisComparePerformance::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p || p->StopRequested())
        return;
    CAnalysisResult* table = p->Table(kType);
    for (const DeviceEntry& device : p->element->devices) {
        if (p->StopRequested())
            break;
        const std::string basePath = p->baseDataSet->GetPerformanceDataFilePath(p->baseName, device.name, 0);
        const std::string currentPath =
            p->currentDataSet->GetPerformanceDataFilePath(p->currentName, device.name, 0);
        if (basePath.empty() && currentPath.empty())
            continue;
        // A side without a path keeps its empty IniFile, so its averages are empty and both change
        // cells become "--".
        platform::IniFile base, current;
        // The flag defers the skip until both files have been tried, so two unreadable files are
        // both reported.
        bool unreadable = false;
        if (!basePath.empty() && !base.load(basePath)) {
            p->ReportInputError(kType, device.name, basePath);
            unreadable = true;
        }
        if (!currentPath.empty() && !current.load(currentPath)) {
            p->ReportInputError(kType, device.name, currentPath);
            unreadable = true;
        }
        if (unreadable)
            continue;
        const std::string baseCpu = average(base, "CPU");
        const std::string currentCpu = average(current, "CPU");
        const std::string baseMemory = average(base, "Memory");
        const std::string currentMemory = average(current, "Memory");
        auto row = std::make_unique<CResultRow>(7);
        row->SetCellText(0, device.name);
        row->SetCellText(1, currentCpu);
        row->SetCellText(2, baseCpu);
        row->SetCellText(3, ChangeText(currentCpu, baseCpu));
        row->SetCellText(4, currentMemory);
        row->SetCellText(5, baseMemory);
        row->SetCellText(6, ChangeText(currentMemory, baseMemory));
        table->AddRow(std::move(row));
    }
}
