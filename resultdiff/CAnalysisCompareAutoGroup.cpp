/*
 * Pairs each current subnet group with the first base group still in the list that has the same
 * hops, and writes one row per current group, then one per base group left over. FilterGroups
 * first narrows the groups of each side against the subnets collected from that side's route
 * tables, so those tables have to be in memory before the groups are built. A row holds its
 * subnets in detail and its hop comparison in secondDetail. A stop between groups ends the pass
 * and leaves the rows added so far in the table.
 */
#include "resultdiff/CAnalysisCompareAutoGroup.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/PathOperations.h"
#include "resultdiff/RouteSubnetOperations.h"
#include "resultdiff/SubnetGroup.h"

#include <algorithm>
#include <list>

namespace {

constexpr int kType = 11;

// flagColumn is 2 for added, 3 for removed and 4 for kept. That cell gets "1" and the other two
// "0", so a subnet found only in the current group gives its text, an empty text, 1, 0, 0.
std::unique_ptr<CResultRow> subnetRow(const std::string& current, const std::string& base, int flagColumn)
{
    auto row = std::make_unique<CResultRow>(5);
    row->SetCellText(0, current);
    row->SetCellText(1, base);
    for (int c = 2; c <= 4; ++c)
        row->SetCellText(c, c == flagColumn ? "1" : "0");
    return row;
}

// The row is handed to the table before it is filled, so the returned pointer is borrowed and the
// table must keep the row alive while Compare goes on writing to it.
CResultRowEx* groupRow(CAnalysisResult& table, const std::string& current, const std::string& base)
{
    auto owned = std::make_unique<CResultRowEx>(5);
    CResultRowEx* row = owned.get();
    row->SetCellText(0, current);
    row->SetCellText(1, base);
    table.AddRow(std::move(owned));
    row->detail->columns.assign(5, std::string());
    return row;
}

} // namespace

void CAnalysisCompareAutoGroup::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    CAnalysisResult* table = p ? p->Table(kType) : nullptr;
    if (!table || !p->element->compareAutoGroups)
        return;
    // The tables that a route-table comparer of the run chose (it may have
    // freed them after its pass).
    if (p->routeTablesLoaded)
        p->ReadAllRouteTables(kType);
    std::set<SubnetEntry> baseSubnets, currentSubnets;
    CollectDeviceSubnets(p->baseRouteTables, baseSubnets, -1);
    CollectDeviceSubnets(p->currentRouteTables, currentSubnets, -1);
    std::list<SubnetGroup> baseList, currentList;
    FilterGroups(p->baseGroups, baseSubnets, baseList);
    FilterGroups(p->currentGroups, currentSubnets, currentList);
    const HopList none;

    for (const SubnetGroup& g : currentList) {
        if (!p->CanContinue())
            return;
        const auto match =
            std::find_if(baseList.begin(), baseList.end(), [&](const SubnetGroup& b) { return HasSameHops(g, b); });
        const bool paired = match != baseList.end();
        CResultRowEx* row = groupRow(*table, g.name, paired ? match->name : std::string());
        // The union visits a subnet of both sides once. With current {A, B} and base {B, C}, A
        // counts as added, B as unchanged and C as removed, so the cells read 1, 1, 1.
        std::set<SubnetEntry> all = g.subnets;
        if (paired)
            all.insert(match->subnets.begin(), match->subnets.end());
        int added = 0, removed = 0, unchanged = 0;
        for (const SubnetEntry& s : all) {
            const bool inCurrent = g.subnets.count(s) > 0;
            const bool inBase = paired && match->subnets.count(s) > 0;
            const std::string text = SubnetText(s);
            int column;
            if (inCurrent && inBase) {
                column = 4;
                ++unchanged;
            } else if (inCurrent) {
                column = 2;
                ++added;
            } else {
                column = 3;
                ++removed;
            }
            row->detail->AddRow(subnetRow(inCurrent ? text : "", inBase ? text : "", column));
        }
        CompareHopLists(g.hops, paired ? match->hops : none, nullptr, false, &row->secondDetail, nullptr);
        // Taking the group out lets it match only once, so a second current group with the same
        // hops must find another base group. It has to follow the last use of match, which the
        // erase invalidates.
        if (paired)
            baseList.erase(match);
        row->SetCellInt(2, added);
        row->SetCellInt(3, removed);
        row->SetCellInt(4, unchanged);
    }
    // Only base groups that no current group claimed remain here, so all their subnets count as
    // removed and the current name stays empty.
    for (const SubnetGroup& b : baseList) {
        if (!p->CanContinue())
            return;
        CResultRowEx* row = groupRow(*table, std::string(), b.name);
        row->SetCellInt(2, 0);
        row->SetCellInt(3, static_cast<int>(b.subnets.size()));
        row->SetCellInt(4, 0);
        for (const SubnetEntry& s : b.subnets)
            row->detail->AddRow(subnetRow("", SubnetText(s), 3));
        CompareHopLists(none, b.hops, nullptr, false, &row->secondDetail, nullptr);
    }
}
