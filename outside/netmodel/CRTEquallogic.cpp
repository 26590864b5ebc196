/*
 * Sorts a route pair into equal, different or undecided, running the cheap tests first: the pair's
 * indices, then its entries, then its flags. Only a pair that passes all of these has its routes
 * collected by routesTo from both tables and compared as sets. No state is kept between calls.
 */
#include "outside/netmodel/CRTEquallogic.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using RouteKey = std::tuple<int, std::string, std::string>;

std::set<RouteKey> routesTo(const RoutingTable& table, const RoutingTableEntry& entry)
{
    // As a set, the result ignores the order of the table's entries and drops repeated routes.
    std::set<RouteKey> out;
    for (const RoutingTableEntry* e : table.GetRouteEntries(entry.location()))
        out.emplace(e->routeType, e->nextHop, e->outInterface);
    return out;
}

} // namespace

int CRTEquallogic::GetLoadBalanceEqual(const RTCmpEntry& pair, unsigned mode, const RoutingTable& base,
                                       const RoutingTable& current)
{
    if (pair.baseIndex < 0 || pair.currentIndex < 0)
        return kDiffer;
    const RoutingTableEntry* b = base.GetRTEntryByIndex(pair.baseIndex);
    const RoutingTableEntry* c = current.GetRTEntryByIndex(pair.currentIndex);
    if (!b || !c)
        return kUndecided;
    // The comparison found the same routes on both sides.
    if (pair.flags == 0)
        return kEqual;
    const std::set<RouteKey> baseRoutes = routesTo(base, *b);
    const std::set<RouteKey> currentRoutes = routesTo(current, *c);
    if (baseRoutes == currentRoutes)
        return kEqual;
    if (mode == kLoadBalance) {
        const bool currentWithinBase =
            std::includes(baseRoutes.begin(), baseRoutes.end(), currentRoutes.begin(), currentRoutes.end());
        const bool baseWithinCurrent =
            std::includes(currentRoutes.begin(), currentRoutes.end(), baseRoutes.begin(), baseRoutes.end());
        // An empty set is included in every set, so without the emptiness tests losing all routes
        // would count as no change.
        if (!baseRoutes.empty() && !currentRoutes.empty() && (currentWithinBase || baseWithinCurrent))
            return kEqual;
    }
    return kDiffer;
}
