#pragma once
// The path search of the device tools (datasteward's GNIGraphPath) done by
// the path library on the workspace's network model: each path found
// becomes a routing path whose hops name the device left, the interface it
// is left by, the device reached and the address it is reached at.
#include <list>
#include <string>
#include <vector>

#include "outside/netaddrlib/RoutingPath.h"

class GlobalNetworkInfo;

class WorkspacePathSearch {
public:
    // The search that GNIGraphPath runs from now on.
    static void Install();
    static void Remove();

    // Up to maxPaths paths (no limit when negative), cheapest first, into out.
    static void Search(const GlobalNetworkInfo* model, const std::string& source, const std::string& destination,
                       std::vector<RoutingPath>& out, int maxPaths, const std::list<std::string>& listA,
                       const std::list<std::string>& listB);
};
