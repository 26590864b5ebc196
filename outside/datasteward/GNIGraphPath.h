#pragma once
// The path search as the program's device tools call it: the loop-free paths
// between two devices of the network model as routing paths, cheapest
// first. The search itself is the path library's; the program installs it
// (SetSearch) and removes it before it goes. Without one, no path is found.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "outside/netaddrlib/RoutingPath.h"

class GlobalNetworkInfo;

namespace datasteward {

class GNIGraphPath {
public:
    using Search = std::function<void(const GlobalNetworkInfo* model, const std::string& source,
                                      const std::string& destination, std::vector<RoutingPath>& out,
                                      int maxPaths, const std::list<std::string>& listA,
                                      const std::list<std::string>& listB)>;
    static void SetSearch(Search search);

    // Appends up to maxPaths paths (no limit when negative) to out, which
    // owns them afterwards; the number appended. listA: devices no path
    // passes; listB: devices the paths pass, in order.
    static int CalcGraphPaths(const GlobalNetworkInfo* model, const std::string& source,
                              const std::string& destination, std::vector<RoutingPath*>& out, int maxPaths,
                              const std::list<std::string>& listA, const std::list<std::string>& listB);
};

} // namespace datasteward
