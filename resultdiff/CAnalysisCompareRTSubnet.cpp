/*
 * All destination subnets of both sides are collected first, then each comparable device's tables
 * are compared once per subnet, and the counts gather in a map keyed by subnet. The map is then
 * turned into rows, either one per subnet or one per subnet list with an optional row for the
 * rest. The route tables must be filled before Compare starts, since the subnets are taken from
 * them as they stand.
 */
#include "resultdiff/CAnalysisCompareRTSubnet.h"

#include "outside/netaddrlib/RoutingTableCmp.h"
#include "outside/netmodel/CRTEquallogic.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/RouteSubnetOperations.h"

namespace {

constexpr int kType = 2;

std::unique_ptr<CResultRow> changeRow(const std::string& text, const SubnetChangeInfo& info)
{
    auto row = std::make_unique<CResultRow>(3);
    row->SetCellText(0, text);
    row->SetCellInt(1, info.changedRoutes);
    row->SetCellText(2, JoinNames(info.devices, ","));
    return row;
}

// Turns route entries into the index filter that RoutingTableCmp takes, so a comparison sees just
// those routes.
EntryFilter indexesOf(const std::vector<const RoutingTableEntry*>& entries)
{
    EntryFilter out;
    for (const RoutingTableEntry* e : entries)
        out.insert(e->index);
    return out;
}

} // namespace

void CAnalysisCompareRTSubnet::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    CAnalysisResult* table = p ? p->Table(kType) : nullptr;
    if (!table)
        return;
    const CTaskElement& element = *p->element;
    std::set<SubnetEntry> subnets;
    CollectRouteSubnets(p->baseRouteTables, subnets);
    CollectRouteSubnets(p->currentRouteTables, subnets);

    SubnetChangeMap changes;
    for (std::size_t d = 0; d < element.devices.size(); ++d) {
        // A stop ends the counting only; the devices done so far still produce rows and the table
        // is still announced.
        if (!p->CanContinue())
            break;
        const DeviceEntry& device = element.devices[d];
        if (!DeviceComparable(static_cast<int>(d), device))
            continue;
        const RoutingTable& base = p->baseRouteTables[d];
        const RoutingTable& current = p->currentRouteTables[d];
        for (const SubnetEntry& s : subnets) {
            const IpLocation location(s.addr, s.mask);
            const EntryFilter baseFilter = indexesOf(base.GetRouteEntries(location));
            const EntryFilter currentFilter = indexesOf(current.GetRouteEntries(location));
            // A device with no route to the subnet on either side adds nothing, so a subnet gets
            // an entry only through a device that has one.
            if (baseFilter.empty() && currentFilter.empty())
                continue;
            int n = 0;
            // A pair is counted when its flags are nonzero and the load-balance check also gives a
            // nonzero result.
            for (const RTCmpEntry& r :
                 RoutingTableCmp({&base, &baseFilter}, {&current, &currentFilter}).CompareRT(true, nullptr))
                if (r.flags != 0 &&
                    CRTEquallogic::GetLoadBalanceEqual(r, element.loadBalanceMode, base, current) != 0)
                    ++n;
            // The entry is created even when n is 0, so an unchanged subnet still shows up with a
            // count of 0 and no devices.
            SubnetChangeInfo& info = changes[s];
            info.changedRoutes += n;
            if (n > 0)
                info.devices.insert(device.name);
        }
    }

    std::vector<SubnetListData> groups;
    BuildSubnetLists(p, groups, !element.includePathSubnets);
    if (groups.empty()) {
        for (const auto& [subnet, info] : changes)
            table->AddRow(changeRow(SubnetText(subnet), info));
    } else {
        // The group rows get the full map and this working copy; whatever is left in the copy
        // afterwards makes up the other group.
        SubnetChangeMap working = changes;
        for (const SubnetListData& group : groups)
            table->AddRow(BuildSubnetListRow(group, changes, working));
        if (element.includeOtherGroup && !working.empty()) {
            auto other = std::make_unique<CResultRow>(3);
            other->SetCellText(0, "other group");
            other->detail->columns.assign(3, std::string());
            SubnetChangeInfo sum;
            for (const auto& [subnet, info] : working) {
                const std::string text =
                    SubnetTextFromLength(subnet.addr & subnet.mask, IpAddress::getMaskLength(subnet.mask));
                other->detail->AddRow(changeRow(text, info));
                // Counts add up but devices are merged: 2 changes on A and B plus 3 on B give 5
                // and "A,B".
                sum.changedRoutes += info.changedRoutes;
                sum.devices.insert(info.devices.begin(), info.devices.end());
            }
            other->SetCellInt(1, sum.changedRoutes);
            other->SetCellText(2, JoinNames(sum.devices, ","));
            table->AddRow(std::move(other));
        }
    }
    p->NotifyTableDone(kType, table, 0);
}
