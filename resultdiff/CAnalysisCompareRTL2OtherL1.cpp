/*
 * Each device's live tables are compared only over the routes left after the PN and UPN selections
 * are taken out, and the counts go into grouped rows of five columns. Both filter getters share
 * one helper, which works on the route tables of the running process.
 */
#include "resultdiff/CAnalysisCompareRTL2OtherL1.h"

#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

void CAnalysisCompareRTL2OtherL1::Prepare()
{
    if (CAnalysisProcess* p = RunningProcess()) {
        p->element->baseVirtual = false;
        p->element->currentVirtual = false;
    }
}

void CAnalysisCompareRTL2OtherL1::OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int&,
                                                   EntryFilter* baseFilter, EntryFilter* currentFilter)
{
    BuildGroupedSubnetRows(counts, deviceIndex, AnalysisType(), 5, baseFilter, currentFilter);
}

std::string CAnalysisCompareRTL2OtherL1::GetBaseRouteTablePath(const DeviceEntry& device)
{
    const std::string live = CAnalysisCompareRT::GetBaseRouteTablePath(device);
    CAnalysisProcess* p = RunningProcess();
    return live.empty() && p ? GetRouteTablePath(true, *p->baseDataSet, device.name) : live;
}

// Collects the indexes of one side's routes that neither list holds: with routes 0 to 4, PN {0, 1}
// and UPN {3}, storage receives 2 and 4.
EntryFilter* CAnalysisCompareRTL2OtherL1::Complement(const DeviceEntry& device, EntryFilter& storage,
                                                     int deviceIndex, bool currentSide)
{
    // The fill results are ignored on purpose of the set logic: a list left empty simply excludes
    // nothing.
    EntryFilter pn, upn;
    FillFilterFromPNList(device, pn, deviceIndex, currentSide);
    FillFilterFromUPNList(device, upn, deviceIndex, currentSide);
    CAnalysisProcess* p = RunningProcess();
    const auto d = static_cast<std::size_t>(deviceIndex);
    // Checking the base vector covers both sides, because Initialize gives the two the same
    // length. A negative index turns into a huge size_t and fails here too.
    if (p && d < p->baseRouteTables.size()) {
        const RoutingTable& table = currentSide ? p->currentRouteTables[d] : p->baseRouteTables[d];
        for (const RoutingTableEntry* e : table.GetRTEntryList(nullptr))
            if (!pn.count(e->index) && !upn.count(e->index))
                storage.insert(e->index);
    }
    // Storage is returned even when empty, so a device whose routes are all in the two lists gets
    // an empty filter, not a null one.
    return &storage;
}

EntryFilter* CAnalysisCompareRTL2OtherL1::GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                              int deviceIndex)
{
    return Complement(device, storage, deviceIndex, false);
}

EntryFilter* CAnalysisCompareRTL2OtherL1::GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage,
                                                                 int deviceIndex)
{
    return Complement(device, storage, deviceIndex, true);
}
