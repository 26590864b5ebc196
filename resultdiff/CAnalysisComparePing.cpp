/*
 * Loads the stored ping results of a device from both data sets and puts the two full texts in one
 * row together with the answer whether they differ. CompareEachDevice supplies the devices and
 * paths, and a device for which ReadDeviceFiles returns false gets no row.
 */
#include "resultdiff/CAnalysisComparePing.h"

#include "resultdiff/ComparerTable.h"

namespace {

constexpr int kType = 8;

} // namespace

void CAnalysisComparePing::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    CompareEachDevice(p, kType, &QXDataSet::GetPingDataFilePath,
                      [p](const DeviceEntry& device, const std::string& basePath, const std::string& currentPath,
                          ComparerTable& table) {
                          std::string base, current;
                          if (!ReadDeviceFiles(*p, kType, device.name, basePath, currentPath,
                                               [&](const std::string& path, bool isBase) {
                                                   // isBase selects the string to fill, so one callback
                                                   // serves both files.
                                                   return QXDataSet::ReadFileContent(path, isBase ? base : current);
                                               }))
                              return;
                          // The texts are compared exactly, so a difference in spacing alone
                          // counts as a change.
                          const bool differs = base != current;
                          auto row = std::make_unique<CResultRow>(4);
                          row->SetCellText(0, device.name);
                          row->SetCellText(1, current);
                          row->SetCellText(2, base);
                          row->SetCellText(3, differs ? "Yes" : "No");
                          table.Add(std::move(row), differs);
                      });
}
