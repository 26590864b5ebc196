/*
 * Pairs the routes of two routing tables per device and counts, per destination subnet, how they
 * changed. LoadData settles the file paths once for the shared process, then Compare takes the
 * devices in turn and passes its results to the hooks per pair, per device and once at the end.
 * The hooks do nothing by default, so a derived class decides what is kept. The filter helpers
 * turn subnet lists into entry indexes, and the two row builders turn a tally into result rows.
 * Paths, tables and result rows live in the running process.
 */
#include "resultdiff/CAnalysisCompareRT.h"

#include "outside/basekit/QXDataSet.h"
#include "outside/netaddrlib/RoutingTableCmp.h"
#include "outside/netmodel/CRTEquallogic.h"
#include "outside/netmodel/SubnetCluster.h"
#include "outside/docbase/DocumentManager.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/RouteSubnetOperations.h"

#include <memory>

namespace {

// The pairs come in the order of their destinations: a new subnet goes at
// the end of the map without a search.
RouteChangeCounts& countsAt(RouteChangeMap& counts, const SubnetEntry& key)
{
    if (counts.empty() || counts.rbegin()->first < key)
        return counts.emplace_hint(counts.end(), key, RouteChangeCounts{})->second;
    // A key equal to the last one also comes here, so a second route to the same destination adds
    // to the existing counts. A key out of order is still stored correctly, only with a search.
    return counts[key];
}

} // namespace

int CAnalysisCompareRT::GetDetailExtraValue(const DeviceEntry&, const SubnetEntry&, int) { return -1; }

void CAnalysisCompareRT::OnEntryCompared(bool, const SubnetEntry&, const DeviceEntry&) {}

void CAnalysisCompareRT::OnDeviceCompared(RouteChangeMap&, int, int&, EntryFilter*, EntryFilter*) {}

void CAnalysisCompareRT::OnAllDevicesCompared(int&) {}

std::string CAnalysisCompareRT::GetRouteTablePath(bool simulated, const QXDataSet& dataSet,
                                                  const std::string& deviceName)
{
    return simulated ? dataSet.GetVirtualRoutingTablePathByHost(deviceName, "", true)
                     : dataSet.GetLiveRoutingTablePathByHost(deviceName, "", true);
}

std::string CAnalysisCompareRT::GetBaseRouteTablePath(const DeviceEntry& device)
{
    CAnalysisProcess* p = RunningProcess();
    return p ? GetRouteTablePath(p->element->baseVirtual, *p->baseDataSet, device.name) : std::string();
}

std::string CAnalysisCompareRT::GetCurrentRouteTablePath(const DeviceEntry& device)
{
    CAnalysisProcess* p = RunningProcess();
    return p ? GetRouteTablePath(p->element->currentVirtual, *p->currentDataSet, device.name) : std::string();
}

EntryFilter* CAnalysisCompareRT::GetBaseSubnetFilter(const DeviceEntry&, EntryFilter&, int) { return nullptr; }

EntryFilter* CAnalysisCompareRT::GetCurrentSubnetFilter(const DeviceEntry&, EntryFilter&, int) { return nullptr; }

std::string CAnalysisCompareRT::GetChangeText(bool unchanged) { return unchanged ? "Unchanged" : "Changed"; }

bool CAnalysisCompareRT::IsBaseRouteTableMissing(int, const DeviceEntry&) { return false; }

void CAnalysisCompareRT::LoadData()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    if (!p->routeTablesLoaded) {
        p->routeTablesLoaded = true;
        const std::vector<DeviceEntry>& devices = p->element->devices;
        for (std::size_t i = 0; i < devices.size() && i < p->routeTableFiles.size(); ++i)
            p->routeTableFiles[i] = {GetBaseRouteTablePath(devices[i]), GetCurrentRouteTablePath(devices[i])};
    }
    if (!StreamsRouteTables())
        p->ReadAllRouteTables(AnalysisType());
}

bool CAnalysisCompareRT::DeviceComparable(int deviceIndex, const DeviceEntry& device)
{
    CAnalysisProcess* p = RunningProcess();
    // A negative index becomes a huge value in the cast and fails the range test. The paths below
    // are asked for again through the virtual methods, so the answer follows this comparer's own
    // file choice, not the paths LoadData recorded.
    if (!p || static_cast<std::size_t>(deviceIndex) >= p->baseRouteTables.size() ||
        p->unreadableRouteTables.count(deviceIndex))
        return false;
    return !GetBaseRouteTablePath(device).empty() && !GetCurrentRouteTablePath(device).empty();
}

void CAnalysisCompareRT::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    int runCounter = 0;
    const std::vector<DeviceEntry> devices = p->element->devices;
    for (std::size_t d = 0; d < devices.size(); ++d) {
        // Stopping early still leads to OnAllDevicesCompared, which then finishes with the devices
        // done so far.
        if (!p->CanContinue())
            break;
        const int i = static_cast<int>(d);
        const DeviceEntry& device = devices[d];
        // A streaming pass holds the tables of one device at a time (those
        // that an earlier comparer had read stay).
        const bool streamed =
            StreamsRouteTables() && d < p->routeTablesRead.size() && !p->routeTablesRead[d];
        // The streamed flag has to be worked out before this call, since it asks whether the
        // tables were read earlier. DeviceComparable comes after it, because it looks at the
        // tables and at the set of unreadable ones.
        p->ReadRouteTables(d, AnalysisType());
        if (!DeviceComparable(i, device)) {
            if (streamed)
                p->DropRouteTables(d);
            continue;
        }
        // The storage lives for one device, which is long enough for the filter pointers: they are
        // last used in OnDeviceCompared.
        EntryFilter baseStorage, currentStorage;
        EntryFilter* baseFilter = GetBaseSubnetFilter(device, baseStorage, i);
        EntryFilter* currentFilter = GetCurrentSubnetFilter(device, currentStorage, i);
        const RoutingTable& base = p->baseRouteTables[d];
        const RoutingTable& current = p->currentRouteTables[d];
        const std::vector<RTCmpEntry> pairs =
            RoutingTableCmp({&base, baseFilter}, {&current, currentFilter}).CompareRT(true, nullptr);
        RouteChangeMap counts;
        for (const RTCmpEntry& r : pairs) {
            const RoutingTableEntry* b = base.GetRTEntryByIndex(r.baseIndex);
            const RoutingTableEntry* c = current.GetRTEntryByIndex(r.currentIndex);
            if (!b && !c)
                continue;
            // An added route is filed under its current entry and other pairs under the base
            // entry, with the other side as fallback. A deleted route with base index 7 and no
            // current entry, for instance, takes its destination from base entry 7.
            const RoutingTableEntry* keyEntry = ((r.flags & RTCmpEntry::kAdded) || !b) ? c : b;
            if (!keyEntry)
                keyEntry = c ? c : b;
            const SubnetEntry key = DestinationOf(*keyEntry);
            bool changed = true;
            if (r.flags & RTCmpEntry::kDeleted) {
                ++countsAt(counts, key).deleted;
            } else if (r.flags & RTCmpEntry::kAdded) {
                ++countsAt(counts, key).added;
            } else {
                // A pair without either flag has three outcomes: equal, different, or neither. The
                // last leaves the pair out of the tally and also skips OnEntryCompared.
                const int equal = CRTEquallogic::GetLoadBalanceEqual(r, p->element->loadBalanceMode, base, current);
                if (equal == CRTEquallogic::kEqual) {
                    ++countsAt(counts, key).unchanged;
                    changed = false;
                } else if (equal == CRTEquallogic::kDiffer) {
                    ++countsAt(counts, key).modified;
                } else {
                    continue;
                }
            }
            OnEntryCompared(changed, key, device);
        }
        // The tables must still be loaded here, because the row builders take their entry counts
        // from them; a streamed device is dropped only afterwards.
        OnDeviceCompared(counts, i, runCounter, baseFilter, currentFilter);
        if (streamed)
            p->DropRouteTables(d);
    }
    OnAllDevicesCompared(runCounter);
}

SubnetCluster* CAnalysisCompareRT::FindFilterCluster() const
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return nullptr;
    const CSubnetClusterContainer& sc = p->element->subnetCluster;
    if (sc.filterClusterId < QXGuid2(0) || !sc.clusterManager)
        return nullptr;
    return dynamic_cast<SubnetCluster*>(sc.clusterManager->GetByKey(sc.filterClusterId));
}

// Collects the indexes of the routes that one side's table returns for the listed subnets. False
// means there was no list or table to work with; true with storage left empty means that no route
// matched. The indexes hold only for the side asked for, so base and current need separate
// storage, and that side's table has to be loaded first.
bool CAnalysisCompareRT::FillFilterFromSubnets(const SubnetList* list, EntryFilter& storage, int deviceIndex,
                                               bool currentSide) const
{
    CAnalysisProcess* p = RunningProcess();
    if (!list || !p)
        return false;
    const auto& tables = currentSide ? p->currentRouteTables : p->baseRouteTables;
    if (static_cast<std::size_t>(deviceIndex) >= tables.size())
        return false;
    const RoutingTable& table = tables[static_cast<std::size_t>(deviceIndex)];
    for (const SubnetEntry& s : list->GetSubnetList())
        for (const RoutingTableEntry* e : table.GetRouteEntries(IpLocation(s.addr, s.mask)))
            storage.insert(e->index);
    return true;
}

bool CAnalysisCompareRT::FillFilterFromPNList(const DeviceEntry& device, EntryFilter& storage, int deviceIndex,
                                              bool currentSide) const
{
    SubnetCluster* cluster = FindFilterCluster();
    return cluster && FillFilterFromSubnets(cluster->GetPNSubnetList(device.name), storage, deviceIndex, currentSide);
}

bool CAnalysisCompareRT::FillFilterFromUPNList(const DeviceEntry& device, EntryFilter& storage, int deviceIndex,
                                               bool currentSide) const
{
    SubnetCluster* cluster = FindFilterCluster();
    return cluster &&
           FillFilterFromSubnets(cluster->GetUPNSubnetList(device.name), storage, deviceIndex, currentSide);
}

// Adds one row for the device, with a detail row for each subnet that has changes; the device row
// is added even when no subnet has any. Cells 0 to 3 are always written, so columnCount has to be
// at least 4.
void CAnalysisCompareRT::BuildChangedSubnetRows(RouteChangeMap& counts, int deviceIndex, int type, int columnCount)
{
    CAnalysisProcess* p = RunningProcess();
    CAnalysisResult* table = p ? p->Table(type) : nullptr;
    if (!table)
        return;
    const DeviceEntry device = p->element->devices.at(static_cast<std::size_t>(deviceIndex));
    auto row = std::make_unique<CResultRow>(columnCount);
    row->detail->columns.assign(static_cast<std::size_t>(columnCount), std::string());
    const bool baseMissing = IsBaseRouteTableMissing(deviceIndex, device);
    int total = 0;
    for (auto& [subnet, c] : counts) {
        // With the base file missing, the current table was compared with itself and its routes
        // came out unchanged, so they are counted as new instead. Three unchanged routes become
        // added 3 and changes 3, and the subnet shows in cell 1 only. This alters the caller's
        // map.
        if (baseMissing)
            c.added = c.unchanged;
        const int changes = c.added + c.deleted + c.modified;
        total += changes;
        if (changes == 0)
            continue;
        auto sub = std::make_unique<CResultRow>(columnCount);
        const std::string text = SubnetText(subnet);
        // Cell 1 names the subnet on the current side, cell 2 on the base side. A modified route
        // exists on both; without one, added is tested before deleted, so added 1 and deleted 2
        // fill cell 1 only, with 3 changes in cell 3.
        if (c.modified > 0) {
            sub->SetCellText(1, text);
            sub->SetCellText(2, text);
        } else if (c.added > 0) {
            sub->SetCellText(1, text);
        } else {
            sub->SetCellText(2, text);
        }
        sub->SetCellInt(3, changes);
        const int extra = GetDetailExtraValue(device, subnet, changes);
        if (extra > 0 && columnCount > 4)
            sub->SetCellInt(4, extra);
        row->detail->AddRow(std::move(sub));
    }
    const auto d = static_cast<std::size_t>(deviceIndex);
    row->SetCellText(0, device.name);
    row->SetCellInt(1, p->currentRouteTables.at(d).GetEntryCount());
    row->SetCellInt(2, baseMissing ? 0 : p->baseRouteTables.at(d).GetEntryCount());
    row->SetCellInt(3, total);
    table->AddRow(std::move(row));
}

// Adds the device row with two groups below it, unchanged first and then changed, and files each
// tallied subnet under one of them. Unlike BuildChangedSubnetRows it keeps unchanged subnets and
// counts entries through the filters.
void CAnalysisCompareRT::BuildGroupedSubnetRows(RouteChangeMap& counts, int deviceIndex, int type, int columnCount,
                                                EntryFilter* baseFilter, EntryFilter* currentFilter)
{
    CAnalysisProcess* p = RunningProcess();
    CAnalysisResult* table = p ? p->Table(type) : nullptr;
    if (!table)
        return;
    const auto d = static_cast<std::size_t>(deviceIndex);
    const DeviceEntry device = p->element->devices.at(d);
    const bool fifth = columnCount > 4;
    const auto columns = static_cast<std::size_t>(columnCount);

    auto owned = std::make_unique<CResultRow>(columnCount);
    CResultRow* row = owned.get();
    // The table owns the row from here on, and the raw pointer fills it in place; the groups made
    // below work the same way.
    table->AddRow(std::move(owned));
    row->detail->columns.assign(columns, std::string());
    auto makeGroup = [&](bool unchanged) {
        auto g = std::make_unique<CResultRow>(columnCount);
        g->SetCellText(0, GetChangeText(unchanged));
        g->detail->columns.assign(columns, std::string());
        CResultRow* kept = g.get();
        row->detail->AddRow(std::move(g));
        return kept;
    };
    CResultRow* unchangedGroup = makeGroup(true);
    CResultRow* changedGroup = makeGroup(false);

    int total = 0, unchangedSubnets = 0, added = 0, deleted = 0, modified = 0;
    for (const auto& [subnet, c] : counts) {
        const int changes = c.added + c.deleted + c.modified;
        total += changes;
        auto sub = std::make_unique<CResultRow>(columnCount);
        const std::string text = SubnetText(subnet);
        if (changes > 0 && c.modified == 0 && c.added > 0) {
            sub->SetCellText(1, text);
        } else if (changes > 0 && c.modified == 0 && c.deleted > 0) {
            sub->SetCellText(2, text);
        } else {
            sub->SetCellText(1, text);
            sub->SetCellText(2, text);
        }
        sub->SetCellInt(3, changes);
        if (changes > 0) {
            if (fifth)
                sub->SetCellInt(4, 0);
            added += c.added;
            deleted += c.deleted;
            modified += c.modified;
            changedGroup->detail->AddRow(std::move(sub));
        } else {
            // Cell 4 is 1 for an unchanged subnet and 0 for a changed one, so the device row's
            // cell 4 is the sum of these.
            if (fifth)
                sub->SetCellInt(4, 1);
            ++unchangedSubnets;
            unchangedGroup->detail->AddRow(std::move(sub));
        }
    }
    unchangedGroup->SetCellInt(1, unchangedSubnets);
    unchangedGroup->SetCellInt(2, unchangedSubnets);
    unchangedGroup->SetCellInt(3, 0);
    // This group counts routes while the unchanged one counts subnets. A modified route counts on
    // both sides: added 2, deleted 1 and modified 1 give 3 current, 2 base and 4 changes.
    changedGroup->SetCellInt(1, added + modified);
    changedGroup->SetCellInt(2, deleted + modified);
    changedGroup->SetCellInt(3, added + deleted + modified);

    row->SetCellText(0, device.name);
    row->SetCellInt(1, static_cast<int>(p->currentRouteTables.at(d).GetRTEntryList(currentFilter).size()));
    row->SetCellInt(2, static_cast<int>(p->baseRouteTables.at(d).GetRTEntryList(baseFilter).size()));
    row->SetCellInt(3, total);
    if (fifth)
        row->SetCellInt(4, unchangedSubnets);
}
