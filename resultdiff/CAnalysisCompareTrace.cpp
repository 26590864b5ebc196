/*
 * For each device the traceroute files of both sides are read into two maps, a common line count
 * is taken, and one summary row is added whose detail table shows the traces line by line.
 */
#include "resultdiff/CAnalysisCompareTrace.h"

#include "resultdiff/ComparerTable.h"
#include "resultdiff/InterfaceTraceOperations.h"

namespace {

constexpr int kType = 9;

} // namespace

void CAnalysisCompareTrace::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    CompareEachDevice(p, kType, &QXDataSet::GetTracerouteDataFilePath,
                      [p](const DeviceEntry& device, const std::string& basePath, const std::string& currentPath,
                          ComparerTable& table) {
                          TraceMap base, current;
                          // The callback picks the map by side. If the read fails, the device gets
                          // no row at all.
                          if (!ReadDeviceFiles(*p, kType, device.name, basePath, currentPath,
                                               [&](const std::string& path, bool isBase) {
                                                   return ReadTracerouteFile(isBase ? base : current, path);
                                               }))
                              return;
                          // The row says "No" only if the line count equals both map sizes: 3 base
                          // and 3 current traces on 3 lines are the same, but on 4 lines they give
                          // "Yes".
                          const int lines = CountTraceLines(base, current);
                          const bool same = lines == static_cast<int>(base.size()) &&
                                            lines == static_cast<int>(current.size());
                          auto row = std::make_unique<CResultRow>(4);
                          row->SetCellText(0, device.name);
                          row->SetCellInt(1, static_cast<int>(current.size()));
                          row->SetCellInt(2, static_cast<int>(base.size()));
                          row->SetCellText(3, same ? "No" : "Yes");
                          row->detail.ClearRows();
                          // The detail gets one null slot per line and its four columns before
                          // FillTraceTable is handed the table.
                          row->detail->rows.assign(static_cast<std::size_t>(lines), nullptr);
                          row->detail->columns.assign(4, std::string());
                          FillTraceTable(base, current, *row->detail);
                          table.Add(std::move(row), !same);
                      });
}
