/*
 * Turns each device's tally into one result row with totals and two breakdowns. The first, by
 * subnet group, is printed straight to text by DetailPrinter; the second, built from row objects,
 * pairs the auto groups of both sides by their next hops. Both look their numbers up in the same
 * tally, and the second also needs the device's tables to be loaded still. The run counter
 * collects the devices with changes, and the last step sorts the rows and stores that counter in
 * the table.
 */
#include "resultdiff/CAnalysisCompareRTClusterDevices.h"

#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/ResultTextWriter.h"
#include "resultdiff/RouteSubnetOperations.h"
#include "resultdiff/SubnetGroup.h"

#include <algorithm>
#include <charconv>
#include <list>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kType = 1;
constexpr int kCells = 8;
constexpr int kAutoCells = 9;

RouteChangeCounts countsOf(const RouteChangeMap& counts, const SubnetEntry& s)
{
    // A lookup with operator[] would add the subnet to the tally. Here a group's subnet without
    // any route simply gets zeros and the map stays as it was.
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

// Cells 5 to 8 of the auto-group layout.
void setAutoCounts(CResultRow& row, const RouteChangeCounts& c)
{
    row.SetCellInt(5, c.unchanged);
    row.SetCellInt(6, c.added);
    row.SetCellInt(7, c.deleted);
    row.SetCellInt(8, c.modified);
}

// A device row's detail printed as the result file holds it (and as Seal
// would print it from rows), without a row object per subnet. A group or
// subnet row has 8 cells: none, its name, then current, baseline,
// unchanged, new, deleted and modified routes.
class DetailPrinter {
public:
    explicit DetailPrinter(unsigned depth, std::size_t subnets) : m_out(m_text), m_depth(depth)
    {
        // Only an estimate to save regrowth: 100 subnets reserve 26624 characters, and a longer
        // text still fits.
        m_text.reserve(subnets * 256 + 1024);
    }

    void Subnet(const SubnetEntry& s, const RouteChangeCounts& c)
    {
        OpenTable();
        Row(SubnetText(s), c, m_depth + 1);
        ++m_rows;
    }
    // Prints a group as one row with its subnets in a nested table. With m_depth 4 the row is at
    // depth 5, its items and the nested table at 6, and the subnet rows at 7. A group without
    // subnets gets no nested table. Only the group itself counts in m_rows.
    void Group(const std::string& name, const RouteChangeCounts& sum,
               const std::vector<std::pair<const SubnetEntry*, RouteChangeCounts>>& subnets)
    {
        OpenTable();
        const unsigned row = m_depth + 1;
        m_out.RowStart(0, row);
        Items(name, sum, row + 1);
        if (!subnets.empty()) {
            Head(row + 1);
            for (const auto& [s, c] : subnets)
                Row(SubnetText(*s), c, row + 2);
            m_out.Close("resultSet", row + 1);
        }
        m_out.Close("row", row);
        ++m_rows;
    }
    // The detail takes the text; one without rows is an empty table.
    void Finish(ResultDetail& detail)
    {
        if (m_rows == 0) {
            detail->columns.assign(kCells, std::string());
            return;
        }
        m_out.Close("resultSet", m_depth);
        detail.SealText(m_text, m_depth, m_rows);
    }

private:
    void OpenTable()
    {
        // The head is written just before the first row, so this has to run before m_rows is
        // raised. Finish relies on the same count to know whether there is a table to close.
        if (m_rows == 0)
            Head(m_depth);
    }
    void Head(unsigned depth)
    {
        CAnalysisResult head;
        head.columns.assign(kCells, std::string());
        m_out.Open("resultSet", depth);
        m_out.Head(head, depth + 1);
    }
    void Row(const std::string& name, const RouteChangeCounts& c, unsigned depth)
    {
        m_out.RowStart(0, depth);
        Items(name, c, depth + 1);
        m_out.Close("row", depth);
    }
    void Items(const std::string& name, const RouteChangeCounts& c, unsigned depth)
    {
        m_out.Text("item", std::string_view(), depth);
        m_out.Text("item", name, depth);
        // Current and baseline are derived, since a modified route exists on both sides: unchanged
        // 5, added 2, deleted 1 and modified 3 print as 10, 9, 5, 2, 1, 3.
        for (const int n : {c.unchanged + c.added + c.modified, c.unchanged + c.deleted + c.modified, c.unchanged,
                            c.added, c.deleted, c.modified}) {
            // A 32-bit number takes at most 11 characters with its sign, so the conversion cannot
            // run out of room. It writes no terminator, hence the length taken from the end
            // pointer.
            char text[16];
            const char* end = std::to_chars(text, text + sizeof text, n).ptr;
            m_out.Text("item", std::string_view(text, static_cast<std::size_t>(end - text)), depth);
        }
    }

    // Has to be declared before m_out, which is constructed with it; members are initialized in
    // the order of declaration.
    std::string m_text;
    ResultTextWriter m_out;
    const unsigned m_depth;
    int m_rows = 0;
};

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
    // The row is announced with its cells filled, before either of its details is built.
    p->NotifyRowAdded(kType, row, 0);

    // The detail is kept as its text in the result file: no device's subnet
    // rows stay in memory.
    std::vector<SubnetListData> groups;
    BuildSubnetLists(p, groups, !element.includePathSubnets);
    DetailPrinter detail(kResultRowDepth + 1, counts.size());
    std::set<SubnetEntry> seen;
    std::vector<std::pair<const SubnetEntry*, RouteChangeCounts>> members;
    for (const SubnetListData& group : groups) {
        RouteChangeCounts groupSum;
        members.clear();
        // A subnet listed in two groups counts in both, so the group sums can add up to more than
        // the device's totals. The seen set only serves to find what is left for the other group.
        for (const SubnetEntry& s : group.GetSubnetList()) {
            seen.insert(s);
            members.emplace_back(&s, countsOf(counts, s));
            add(groupSum, members.back().second);
        }
        detail.Group(group.GetName(), groupSum, members);
    }
    if (element.includeOtherGroup) {
        // When no group holds a subnet, the tallied subnets are printed directly at the top level.
        // Otherwise those outside the groups are gathered in one extra group, which is printed
        // even when nothing is left for it.
        if (seen.empty()) {
            for (const auto& [subnet, c] : counts)
                detail.Subnet(subnet, c);
        } else {
            RouteChangeCounts otherSum;
            members.clear();
            for (const auto& [subnet, c] : counts) {
                if (seen.count(subnet))
                    continue;
                add(otherSum, c);
                members.emplace_back(&subnet, c);
            }
            detail.Group("other group", otherSum, members);
        }
    }
    detail.Finish(row->detail);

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
        // The first base group with the same hops is taken and erased after use, so it pairs with
        // one current group at most. What remains in baseList afterwards exists only on the base
        // side and is added by the last loop.
        const auto match = std::find_if(baseList.begin(), baseList.end(),
                                        [&](const SubnetGroup& b) { return HasSameHops(g, b); });
        auto a = autoGroupRow(g.name, match != baseList.end() ? match->name : std::string());
        RouteChangeCounts autoSum;
        if (match != baseList.end()) {
            // The union gives each subnet one row. With A and B in the current group and B and C
            // in the base group, A fills cell 1, B both cells and C cell 2.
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
    // The stable sort keeps rows that compare equal in the order in which their devices were
    // compared.
    std::stable_sort(table->rows.begin(), table->rows.end(), CompareRowsByChanges);
    table->changedCount = runCounter;
    p->NotifyTableDone(kType, table, 0);
}
