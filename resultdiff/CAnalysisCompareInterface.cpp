/*
 * Reads the interface files of a device from both data sets into maps and derives one row from
 * them, with the interface list in detail and the attributes in secondDetail. CompareEachDevice
 * drives the work and hands the lambda the device, its two paths and the table wrapper.
 * ReadDeviceFiles loads the files through a callback, and when it returns false the device gets no
 * row.
 */
#include "resultdiff/CAnalysisCompareInterface.h"

#include "platform/core/IniFile.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/ComparerTable.h"
#include "resultdiff/InterfaceTraceOperations.h"

namespace {

constexpr int kType = 10;

} // namespace

void CAnalysisCompareInterface::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    // p is passed on unchecked, so the case of no running process is left to CompareEachDevice.
    CompareEachDevice(p, kType, &QXDataSet::GetLiveInterfaceFilePath,
                      [p](const DeviceEntry& device, const std::string& basePath, const std::string& currentPath,
                          ComparerTable& table) {
                          platform::IniFile baseIni, currentIni;
                          // isBase tells the callback which of the two files to fill, and the
                          // result of load reports whether the path could be read.
                          if (!ReadDeviceFiles(*p, kType, device.name, basePath, currentPath,
                                               [&](const std::string& path, bool isBase) {
                                                   return (isBase ? baseIni : currentIni).load(path);
                                               }))
                              return;
                          InterfaceMap base, current;
                          ReadInterfaceFile(baseIni, base);
                          ReadInterfaceFile(currentIni, current);

                          auto row = std::make_unique<CResultRowEx>(4);
                          row->detail->columns.assign(4, std::string());
                          FillInterfaceListTable(base, current, *row->detail);
                          row->secondDetail.ClearRows();
                          // The table is sized before it is filled: the line count gives that many
                          // null slots, and a count of zero leaves it without rows.
                          const int lines = CountInterfaceUnion(base, current);
                          if (lines > 0)
                              row->secondDetail.rows.assign(static_cast<std::size_t>(lines), nullptr);
                          row->secondDetail.columns.assign(10, std::string());
                          FillInterfaceAttributeTable(base, current, row->secondDetail);

                          row->SetCellText(0, device.name);
                          row->SetCellInt(1, static_cast<int>(current.size()));
                          row->SetCellInt(2, static_cast<int>(base.size()));
                          const bool same = IsSameInterfaceMap(base, current);
                          // The cell answers whether the sets differ, hence the inversion. Add
                          // gets the same answer, so the text and the change flag agree.
                          row->SetCellText(3, same ? "No" : "Yes");
                          table.Add(std::move(row), !same);
                      });
}
