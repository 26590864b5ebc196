/*
 * Collects destination subnets from routing tables, prints subnets as text, and sums route changes
 * over named subnet lists. BuildSubnetLists gathers the lists of a process and reduces their
 * entries to address and mask; BuildSubnetListRow then looks those entries up in a change map and
 * makes one row per list with a detail row per subnet. The collectors add to the caller's set
 * without clearing it, so several calls can build up one set.
 */
#include "resultdiff/RouteSubnetOperations.h"

#include "outside/netaddrlib/IpLocation.h"
#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/PathOperations.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A negative device means all tables. An index past the end calls nothing and reports nothing, so
// the collectors then leave their output as it was.
template <class F> void forTables(const std::vector<RoutingTable>& tables, int device, F f)
{
    if (device < 0) {
        for (const RoutingTable& t : tables)
            f(t);
    } else if (static_cast<std::size_t>(device) < tables.size()) {
        f(tables[static_cast<std::size_t>(device)]);
    }
}

int cellNumber(const CResultRow* row, int column)
{
    // A cell that does not start with a number counts as 0, since strtol stops at the first
    // character it cannot use. A row with too few cells makes at() throw.
    const std::string& text = row->cells.at(static_cast<std::size_t>(column));
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

int changeSum(const CResultRow* row) { return cellNumber(row, 5) + cellNumber(row, 6) + cellNumber(row, 7); }

SubnetEntry subnetOf(const NetAddress& address)
{
    return SubnetEntry(IpAddress(address.getIpAddress()).value(), IpAddress(address.getNetmask()).value());
}

std::string listName(const std::string& name, const std::string& applications)
{
    // Name "Core" with applications "Web Mail" gives "Core(Web Mail)"; without applications there
    // are no brackets.
    return applications.empty() ? name : name + "(" + applications + ")";
}

} // namespace

SubnetEntry DestinationOf(const RoutingTableEntry& entry) { return SubnetEntry(entry.dest.value(), entry.mask.value()); }

void CollectRouteSubnets(const std::vector<RoutingTable>& tables, std::set<SubnetEntry>& out)
{
    forTables(tables, -1, [&](const RoutingTable& t) {
        for (const RoutingTableEntry* e : t.GetRTEntryList(nullptr))
            out.insert(DestinationOf(*e));
    });
}

void CollectConnectedSubnets(const std::vector<RoutingTable>& tables, std::set<SubnetEntry>& out, int device)
{
    forTables(tables, device, [&](const RoutingTable& t) {
        for (const RoutingTableEntry* e : t.GetRTEntryList(nullptr))
            if (e->routeType == RoutingTableEntry::kConnected)
                out.insert(DestinationOf(*e));
    });
}

void CollectDeviceSubnets(const std::vector<RoutingTable>& tables, std::set<SubnetEntry>& out, int device)
{
    // The connected subnets must be complete before the second pass. Over all tables, a subnet
    // connected on one device is therefore left out even where another device has a route of a
    // different type to it. Subnets already in the output are not removed.
    std::set<SubnetEntry> connected;
    CollectConnectedSubnets(tables, connected, device);
    forTables(tables, device, [&](const RoutingTable& t) {
        for (const RoutingTableEntry* e : t.GetRTEntryList(nullptr)) {
            const SubnetEntry s = DestinationOf(*e);
            if (!connected.count(s))
                out.insert(s);
        }
    });
}

std::string SubnetText(std::uint32_t address, std::uint32_t mask)
{
    // IpLocation's text by mask length, printed without a string per part:
    // every subnet row of a large comparison carries one.
    char text[20];
    std::size_t at = 0;
    auto number = [&](unsigned v) {
        if (v >= 100)
            text[at++] = static_cast<char>('0' + v / 100);
        // Tests the whole number, not the digit, so a middle zero is kept: 105 gives 1, then 10 %
        // 10 = 0, then 5, while 7 gives a single digit.
        if (v >= 10)
            text[at++] = static_cast<char>('0' + v / 10 % 10);
        text[at++] = static_cast<char>('0' + v % 10);
    };
    for (int shift = 24; shift >= 0; shift -= 8) {
        number((address >> shift) & 0xFFu);
        text[at++] = shift ? '.' : '/';
    }
    number(static_cast<unsigned>(IpAddress::getMaskLength(mask)));
    return std::string(text, at);
}

std::string SubnetTextFromLength(std::uint32_t address, int length)
{
    // The length is printed as given, without a range check. Four octets need at most 15
    // characters and an int at most 11, so the text fits with its slash and end mark.
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d/%d", static_cast<int>(address >> 24),
                  static_cast<int>((address >> 16) & 0xFF), static_cast<int>((address >> 8) & 0xFF),
                  static_cast<int>(address & 0xFF), length);
    return text;
}

std::string JoinNames(const std::set<std::string>& names, const std::string& separator)
{
    std::string out;
    for (const std::string& n : names)
        out += n + separator;
    // Every name brings a separator, and the last one is cut off: "a,b," becomes "a,b". For an
    // empty set the subtraction would wrap round and erase would throw, hence the test.
    if (!out.empty())
        out.erase(out.size() - separator.size());
    return out;
}

void BuildSubnetLists(const CAnalysisProcess* process, std::vector<SubnetListData>& out, bool ownListsOnly)
{
    // Without a process or element the output keeps what it held; otherwise the next assignment
    // replaces it.
    if (!process || !process->element)
        return;
    const CTaskElement* element = process->element;
    out = element->subnetLists;
    if (!ownListsOnly) {
        for (P2pDime* p : process->p2pPaths) {
            // A path becomes a list of its two end points, named after the path and the
            // applications that use it.
            SubnetListData list(listName(p->getName(), GetApplicationNames(element, p)));
            list.AddSubnetEntry(subnetOf(p->getSrc()));
            list.AddSubnetEntry(subnetOf(p->getDest()));
            out.push_back(std::move(list));
        }
        for (RoutePropagation* r : process->routePropagations) {
            SubnetListData list(listName(r->getName(), GetApplicationNames(element, r)));
            const IpLocation& d = r->getDestination();
            list.AddSubnetEntry(SubnetEntry(d.getAddress().value(), d.getMask().value()));
            out.push_back(std::move(list));
        }
        for (Mp2mpConnection* c : process->mp2mpConnections) {
            SubnetListData list(listName(c->getName(), GetApplicationNames(element, c)));
            // Sources and destinations go into one list, so a change on either side counts for the
            // connection.
            for (const auto* side : {&c->getSrc(), &c->getDest()})
                for (const IpLocation& l : *side)
                    list.AddSubnetEntry(SubnetEntry(l.getAddress().value(), l.getMask().value()));
            out.push_back(std::move(list));
        }
    }
    // Only address and mask take part from here on.
    for (SubnetListData& list : out) {
        // The new list is filled completely before it replaces the old one, because the loop still
        // reads the old entries.
        SubnetListData bare(list.GetName());
        for (const SubnetEntry& s : list.GetSubnetList())
            bare.AddSubnetEntry(SubnetEntry(s.addr, s.mask));
        list = std::move(bare);
    }
}

// Counts come from changes, while working merely loses the subnets of this list, changed or not. A
// subnet in two lists thus counts in both, and what is left in working after all lists belongs to
// none of them.
std::unique_ptr<CResultRow> BuildSubnetListRow(const SubnetListData& list, const SubnetChangeMap& changes,
                                               SubnetChangeMap& working)
{
    auto row = std::make_unique<CResultRow>(3);
    row->SetCellText(0, list.GetName());
    row->detail.ClearRows();
    // The titles are blank but needed: ResultTextWriter::Table prints nothing for a table without
    // columns.
    row->detail->columns.assign(3, std::string());
    int total = 0;
    std::set<std::string> devices;
    for (const SubnetEntry& s : list.GetSubnetList()) {
        auto sub = std::make_unique<CResultRow>(3);
        sub->SetCellText(0, SubnetText(s));
        const auto it = changes.find(s);
        if (it != changes.end()) {
            sub->SetCellInt(1, it->second.changedRoutes);
            sub->SetCellText(2, JoinNames(it->second.devices, ","));
            // Route counts are added up, while device names are merged in a set. Subnets with 2
            // changes on R1 and R2 and 3 changes on R2 and R3 give 5 and "R1,R2,R3".
            total += it->second.changedRoutes;
            devices.insert(it->second.devices.begin(), it->second.devices.end());
        } else {
            sub->SetCellInt(1, 0);
        }
        working.erase(s);
        row->detail->AddRow(std::move(sub));
    }
    row->SetCellInt(1, total);
    row->SetCellText(2, JoinNames(devices, ","));
    return row;
}

// Puts the larger sum of cells 5 to 7 first, so both rows need at least eight cells. Equal sums
// give false both ways, as std::sort requires of its comparison.
bool CompareRowsByChanges(const CResultRow* a, const CResultRow* b) { return changeSum(a) > changeSum(b); }
