/*
 * Decides for each path object whether a route that concerns its networks differs between the base
 * and the current table of some device, and records the answer as "Yes" or "No". Compare reduces
 * an object to a subnet list or to one destination, and IsImpacted filters both tables with it
 * before comparing them. Derived classes supply the table through GetResultTable and the row
 * through CreateImpactRow. The route tables are read as the process holds them, so they must be
 * loaded before Compare.
 */
#include "resultdiff/CAnalysisCompareImpact.h"

#include "outside/netaddrlib/RoutingTableCmp.h"
#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/PathOperations.h"

namespace {

SubnetEntry endpoint(const NetAddress& address)
{
    return SubnetEntry(IpAddress(address.getIpAddress()).value(), IpAddress(address.getNetmask()).value());
}

} // namespace

// The entries are dereferenced without a check, so all five must point to texts that live until
// the call returns.
std::unique_ptr<CResultRow> CAnalysisCompareImpact::MakeRow(const std::string* const (&cells)[5])
{
    auto row = std::make_unique<CResultRow>(5);
    for (int i = 0; i < 5; ++i)
        row->SetCellText(i, *cells[i]);
    return row;
}

// A null row makes Compare drop the object after its impact test has run, so a derived class must
// override this to produce output.
std::unique_ptr<CResultRow> CAnalysisCompareImpact::CreateImpactRow(const std::string&, const std::string&,
                                                                    const std::string&, const std::string&,
                                                                    const std::string&)
{
    return nullptr;
}

// A non-null networks wins; otherwise destination is dereferenced and must not be null. One index
// picks the device's table in both lists, so their order must agree. With three devices and two
// base tables, only devices 0 and 1 are examined. The process is not checked again, because
// Compare has done so before calling.
bool CAnalysisCompareImpact::IsImpacted(const SubnetListData* networks, const SubnetEntry* destination)
{
    CAnalysisProcess* p = RunningProcess();
    const std::size_t devices = std::min(p->element->devices.size(), p->baseRouteTables.size());
    for (std::size_t d = 0; d < devices; ++d) {
        const RoutingTable& base = p->baseRouteTables[d];
        const RoutingTable& current = p->currentRouteTables[d];
        const EntryFilter baseFilter = networks ? base.FilterSubnetList(*networks) : base.FilterSubnet(*destination);
        const EntryFilter currentFilter =
            networks ? current.FilterSubnetList(*networks) : current.FilterSubnet(*destination);
        // One entry with non-zero flags settles the answer, so the remaining entries and devices
        // are skipped.
        for (const RTCmpEntry& r :
             RoutingTableCmp({&base, &baseFilter}, {&current, &currentFilter}).CompareRT(true, nullptr))
            if (r.flags != 0)
                return true;
    }
    return false;
}

void CAnalysisCompareImpact::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    // The cast also yields null when GetResultTable returns null, and the comparison then ends
    // without adding rows.
    CAnalysisResult* table = p ? dynamic_cast<CAnalysisResult*>(GetResultTable()) : nullptr;
    if (!table)
        return;
    const CTaskElement* element = p->element;
    auto addRow = [&](const DimeEntity& object, const std::string& kind, const std::string& applications,
                      bool impacted) {
        if (auto row = CreateImpactRow(object.getName(), kind, applications, impacted ? "Yes" : "No",
                                       object.GetGuid().ToStringHex()))
            table->AddRow(std::move(row));
    };
    for (P2pDime* path : p->p2pPaths) {
        SubnetListData networks;
        networks.AddSubnetEntry(endpoint(path->getSrc()));
        networks.AddSubnetEntry(endpoint(path->getDest()));
        addRow(*path, "P2P", GetApplicationNames(element, path), IsImpacted(&networks, nullptr));
    }
    for (RoutePropagation* propagation : p->routePropagations) {
        const IpLocation& d = propagation->getDestination();
        const SubnetEntry destination(d.getAddress().value(), d.getMask().value(), 2);
        addRow(*propagation, "RoutePropagation", GetApplicationNames(element, propagation),
               IsImpacted(nullptr, &destination));
    }
    for (Mp2mpConnection* connection : p->mp2mpConnections) {
        // Both sides go into one list, so a changed route towards a single source or destination
        // subnet marks the whole connection as impacted.
        SubnetListData networks;
        for (const auto* side : {&connection->getSrc(), &connection->getDest()})
            for (const IpLocation& l : *side)
                networks.AddSubnetEntry(SubnetEntry(l.getAddress().value(), l.getMask().value()));
        addRow(*connection, "Mp2mp", GetApplicationNames(element, connection), IsImpacted(&networks, nullptr));
    }
}
