#pragma once
// Path helpers over the network model.
#include "outside/netaddrlib/RoutingPath.h"

class GniHelper {
public:
    // Removes the subnet elements of a path: hops listed under a subnet
    // ("a.b.c.d/len") instead of a device, and next devices that are subnets
    // (the hop then ends at its next-hop address).
    static void eraseSubnetFromRoutingPath(RoutingPath& path);
    static bool isSubnetName(const std::string& name);
};
