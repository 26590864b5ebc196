#pragma once
// Subnets that leave every device by the same hops, named "group_<n>".
#include "outside/netaddrlib/RoutingPath.h"
#include "outside/netaddrlib/SubnetEntry.h"

#include <map>
#include <set>
#include <string>

struct SubnetGroup {
    std::string name;
    std::set<SubnetEntry> subnets;
    std::multimap<std::string, RoutingHop> hops;   // by device name
};
