#pragma once
// Subnets that leave every device by the same hops, named "group_<n>".
#include "outside/netaddrlib/RoutingPath.h"
#include "outside/netaddrlib/SubnetEntry.h"

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SubnetGroup {
    std::string name;
    std::set<SubnetEntry> subnets;
    std::multimap<std::string, RoutingHop> hops;   // by device name
};

using HopList = std::multimap<std::string, RoutingHop>;

// Same number of hops, and every hop of each has the same route under the
// same device name in the other (order does not matter).
bool HasSameHops(const HopList& a, const HopList& b);
inline bool HasSameHops(const SubnetGroup& a, const SubnetGroup& b) { return HasSameHops(a.hops, b.hops); }
// The first group with those hops, or -1.
int FindGroupByHops(const std::vector<SubnetGroup>& groups, const HopList& hops);
// Appends each group cut down to the given subnets; groups left empty are
// dropped. Names and hops stay.
void FilterGroups(const std::vector<SubnetGroup>& groups, const std::set<SubnetEntry>& subnets,
                  std::list<SubnetGroup>& out);
