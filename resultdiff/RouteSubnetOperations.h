#pragma once
// Subnet operations of the route-table and auto-group comparers: collecting
// the destinations of one side's route tables, subnet texts, the task's
// subnet lists and their report rows, and the order of device rows.
#include "outside/netaddrlib/RoutingTable.h"
#include "outside/netaddrlib/SubnetEntry.h"
#include "outside/netaddrlib/SubnetListData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAnalysisProcess;
class CResultRow;

// Per subnet over a whole type 2 run: changed route pairs and the devices
// they were seen on.
struct SubnetChangeInfo {
    int changedRoutes = 0;
    std::set<std::string> devices;
};
using SubnetChangeMap = std::map<SubnetEntry, SubnetChangeInfo>;

// The destination (address and mask only) of an entry.
SubnetEntry DestinationOf(const RoutingTableEntry& entry);

// Destinations of every entry of every table.
void CollectRouteSubnets(const std::vector<RoutingTable>& tables, std::set<SubnetEntry>& out);
// Destinations of connected entries (route type 3) of the device's table, or
// of all tables for device -1.
void CollectConnectedSubnets(const std::vector<RoutingTable>& tables, std::set<SubnetEntry>& out, int device);
// Destinations of that table (or all) that no connected entry of it has.
void CollectDeviceSubnets(const std::vector<RoutingTable>& tables, std::set<SubnetEntry>& out, int device);

// "a.b.c.d/len" of the address as given.
std::string SubnetText(std::uint32_t address, std::uint32_t mask);
inline std::string SubnetText(const SubnetEntry& s) { return SubnetText(s.addr, s.mask); }
// "%d.%d.%d.%d/%d".
std::string SubnetTextFromLength(std::uint32_t address, int length);

// Every name followed by the separator, the last separator removed.
std::string JoinNames(const std::set<std::string>& names, const std::string& separator);

// The element's subnet lists and, unless ownListsOnly, one list per path
// definition of the process (point-to-point, propagations, multipoint), named
// "name(applications)". Only address and mask are kept in the entries.
void BuildSubnetLists(const CAnalysisProcess* process, std::vector<SubnetListData>& out, bool ownListsOnly);

// A 3-cell row for the list (name, changed routes, devices) with a detail row
// per subnet; removes the list's subnets from the working map.
std::unique_ptr<CResultRow> BuildSubnetListRow(const SubnetListData& list, const SubnetChangeMap& changes,
                                               SubnetChangeMap& working);

// Whether a's New + Deleted + Modified (cells 5 to 7) exceed b's; throws
// std::out_of_range for a row of fewer than eight cells.
bool CompareRowsByChanges(const CResultRow* a, const CResultRow* b);
