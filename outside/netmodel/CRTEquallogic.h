#pragma once
// Whether the two sides of a route pair (RoutingTableCmp) are the same route.
#include "outside/netaddrlib/RoutingTableCmp.h"

class CRTEquallogic {
public:
    // Load-balance modes.
    static constexpr unsigned kStrict = 0;        // the route sets must be equal
    static constexpr unsigned kLoadBalance = 1;   // a gained or lost equal-cost route is no change

    static constexpr int kEqual = 0;
    static constexpr int kDiffer = 1;
    static constexpr int kUndecided = 2;

    // kDiffer for a one-sided pair (an index of -1); kUndecided when a
    // two-sided pair names an entry that its table lacks; kEqual for flags 0
    // (the comparison found the same routes); otherwise the
    // routes to the pair's destination on both sides (type, next hop,
    // interface, as sets) are compared by the mode. Unknown modes are strict.
    static int GetLoadBalanceEqual(const RTCmpEntry& pair, unsigned mode, const RoutingTable& base,
                                   const RoutingTable& current);
};
