#include "resultdiff/CAnalysisCompareRTClusterDevices.h"

#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/RouteSubnetOperations.h"
#include "resultdiff/SubnetGroup.h"

#include <algorithm>
#include <list>

namespace {

constexpr int kType = 1;
constexpr int kCells = 8;
constexpr int kAutoCells = 9;

RouteChangeCounts countsOf(const RouteChangeMap& counts, const SubnetEntry& s)
{
    const auto it = counts.find(s);
    return it == counts.end() ? RouteChangeCounts{} : it->second;
}

void add(RouteChangeCounts& sum, const RouteChangeCounts& c)
{
    sum.unchanged += c.unchanged;
    sum.added += c.added;
    sum.deleted += c.deleted;
    sum.modified += c.modified;
}

// Cells 2 to 7: current, baseline, unchanged, new, deleted, modified.
void setCounts(CResultRow& row, const RouteChangeCounts& c)
{
    row.SetCellInt(2, c.unchanged + c.added + c.modified);
    row.SetCellInt(3, c.unchanged + c.deleted + c.modified);
    row.SetCellInt(4, c.unchanged);
    row.SetCellInt(5, c.added);
    row.SetCellInt(6, c.deleted);
    row.SetCellInt(7, c.modified);
}

// Cells 5 to 8 of the auto-group layout.
void setAutoCounts(CResultRow& row, const RouteChangeCounts& c)
{
    row.SetCellInt(5, c.unchanged);
    row.SetCellInt(6, c.added);
    row.SetCellInt(7, c.deleted);
    row.SetCellInt(8, c.modified);
}

std::unique_ptr<CResultRow> subnetRow(const SubnetEntry& s, const RouteChangeCounts& c)
{
    auto row = std::make_unique<CResultRow>(kCells);
    row->SetCellText(1, SubnetText(s));
    setCounts(*row, c);
    return row;
}

std::unique_ptr<CResultRow> groupRow(const std::string& name)
{
    auto row = std::make_unique<CResultRow>(kCells);
    row->SetCellText(1, name);
    row->detail->columns.assign(kCells, std::string());
    return row;
}

std::unique_ptr<CResultRow> autoGroupRow(const std::string& current, const std::string& base)
{
    auto row = std::make_unique<CResultRow>(kAutoCells);
    row->SetCellText(1, current);
    row->SetCellText(2, base);
    row->detail->columns.assign(kAutoCells, std::string());
    return row;
}

void addAutoSubnet(CResultRow& group, RouteChangeCounts& sum, const SubnetEntry& s, bool inCurrent, bool inBase,
                   const RouteChangeMap& counts)
{
    auto row = std::make_unique<CResultRow>(kAutoCells);
    if (inCurrent)
        row->SetCellText(1, SubnetText(s));
    if (inBase)
        row->SetCellText(2, SubnetText(s));
    const RouteChangeCounts c = countsOf(counts, s);
    setAutoCounts(*row, c);
    add(sum, c);
    group.detail->AddRow(std::move(row));
}

} // namespace

int CAnalysisCompareRTClusterDevices::GetDetailExtraValue(const DeviceEntry&, const SubnetEntry&, int) { return -1; }

void CAnalysisCompareRTClusterDevices::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter,
                                                        EntryFilter*, EntryFilter*)
{
    CAnalysisProcess* p = RunningProcess();
    CAnalysisResult* table = p ? p->Table(kType) : nullptr;
    if (!table)
        return;
    const auto d = static_cast<std::size_t>(deviceIndex);
    const CTaskElement& element = *p->element;

    RouteChangeCounts sum;
    for (const auto& [subnet, c] : counts)
        add(sum, c);
    auto owned = std::make_unique<CResultRowEx>(kCells);
    CResultRowEx* row = owned.get();
    row->SetCellText(0, element.devices.at(d).name);
    row->SetCellText(1, "all selected");
    row->SetCellInt(2, static_cast<int>(p->currentRouteTables.at(d).GetRTEntryList(nullptr).size()));
    row->SetCellInt(3, static_cast<int>(p->baseRouteTables.at(d).GetRTEntryList(nullptr).size()));
    row->SetCellInt(4, sum.unchanged);
    row->SetCellInt(5, sum.added);
    row->SetCellInt(6, sum.deleted);
    row->SetCellInt(7, sum.modified);
    table->AddRow(std::move(owned));
    if (sum.added + sum.deleted + sum.modified != 0)
        ++runCounter;
    p->NotifyRowAdded(kType, row, 0);

    row->detail->columns.assign(kCells, std::string());
    std::vector<SubnetListData> groups;
    BuildSubnetLists(p, groups, !element.includePathSubnets);
    std::set<SubnetEntry> seen;
    for (const SubnetListData& group : groups) {
        auto g = groupRow(group.GetName());
        RouteChangeCounts groupSum;
        for (const SubnetEntry& s : group.GetSubnetList()) {
            seen.insert(s);
            const RouteChangeCounts c = countsOf(counts, s);
            add(groupSum, c);
            g->detail->AddRow(subnetRow(s, c));
        }
        setCounts(*g, groupSum);
        row->detail->AddRow(std::move(g));
    }
    if (element.includeOtherGroup) {
        if (seen.empty()) {
            for (const auto& [subnet, c] : counts)
                row->detail->AddRow(subnetRow(subnet, c));
        } else {
            auto other = groupRow("other group");
            RouteChangeCounts otherSum;
            for (const auto& [subnet, c] : counts) {
                if (seen.count(subnet))
                    continue;
                add(otherSum, c);
                other->detail->AddRow(subnetRow(subnet, c));
            }
            setCounts(*other, otherSum);
            row->detail->AddRow(std::move(other));
        }
    }

    // The detail is kept as its text in the result file: one device's
    // subnet rows are in memory at a time.
    row->detail.Seal(kResultRowDepth + 1);

    row->secondDetail.ClearRows();
    row->secondDetail.columns.assign(kAutoCells, std::string());
    if (!element.compareAutoGroups)
        return;
    std::set<SubnetEntry> baseSubnets, currentSubnets;
    CollectDeviceSubnets(p->baseRouteTables, baseSubnets, deviceIndex);
    CollectDeviceSubnets(p->currentRouteTables, currentSubnets, deviceIndex);
    std::list<SubnetGroup> baseList, currentList;
    FilterGroups(p->baseGroups, baseSubnets, baseList);
    FilterGroups(p->currentGroups, currentSubnets, currentList);
    for (const SubnetGroup& g : currentList) {
        const auto match = std::find_if(baseList.begin(), baseList.end(),
                                        [&](const SubnetGroup& b) { return HasSameHops(g, b); });
        auto a = autoGroupRow(g.name, match != baseList.end() ? match->name : std::string());
        RouteChangeCounts autoSum;
        if (match != baseList.end()) {
            std::set<SubnetEntry> all = g.subnets;
            all.insert(match->subnets.begin(), match->subnets.end());
            for (const SubnetEntry& s : all)
                addAutoSubnet(*a, autoSum, s, g.subnets.count(s) > 0, match->subnets.count(s) > 0, counts);
            baseList.erase(match);
        } else {
            for (const SubnetEntry& s : g.subnets)
                addAutoSubnet(*a, autoSum, s, true, false, counts);
        }
        setAutoCounts(*a, autoSum);
        row->secondDetail.AddRow(std::move(a));
    }
    for (const SubnetGroup& b : baseList) {
        auto a = autoGroupRow(std::string(), b.name);
        RouteChangeCounts autoSum;
        for (const SubnetEntry& s : b.subnets)
            addAutoSubnet(*a, autoSum, s, false, true, counts);
        setAutoCounts(*a, autoSum);
        row->secondDetail.AddRow(std::move(a));
    }
}

void CAnalysisCompareRTClusterDevices::OnAllDevicesCompared(int& runCounter)
{
    CAnalysisProcess* p = RunningProcess();
    CAnalysisResult* table = p ? p->Table(kType) : nullptr;
    if (!table)
        return;
    std::stable_sort(table->rows.begin(), table->rows.end(), CompareRowsByChanges);
    table->changedCount = runCounter;
    p->NotifyTableDone(kType, table, 0);
}
