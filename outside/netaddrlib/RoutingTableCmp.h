#pragma once
// Pairs the routes of two routing tables (base and current) by destination.
//
// Flag contract (the route-table comparers rely on every line of it):
//  - One RTCmpEntry per destination (address and mask) that either side holds,
//    in the order of the destinations (address, then mask).
//  - baseIndex / currentIndex: the first entry of that destination on each
//    side, -1 when the side has none.
//  - flags == kDeleted (0x8000): only the base holds the destination.
//  - flags == kAdded (0x4000): only the current table holds it.
//  - flags == kDiffers (0x0001): both hold it and the sets of routes to it
//    differ (type, next hop or interface, compared as sets, so equal-cost
//    routes in another order do not differ).
//  - flags == 0: both hold it with the same routes.
//  So "flags other than 0" means some change, for one-sided and two-sided
//  pairs alike. The load-balance judgement (netmodel's GetLoadBalanceEqual)
//  answers 0 equal, 1 differ, anything else undecided, and 1 for a
//  one-sided pair (an index of -1).
#include "outside/netaddrlib/RoutingTable.h"

#include <set>
#include <vector>

struct RTCmpElement {
    const RoutingTable* table = nullptr;
    const std::set<int>* filter = nullptr;   // entry indexes taking part; null for all
};

struct RTCmpEntry {
    static constexpr unsigned kDeleted = 0x8000;
    static constexpr unsigned kAdded = 0x4000;
    static constexpr unsigned kDiffers = 0x0001;

    unsigned flags = 0;
    int baseIndex = -1;
    int currentIndex = -1;
};

class RoutingTableCmp {
public:
    RoutingTableCmp(const RTCmpElement& base, const RTCmpElement& current) : m_base(base), m_current(current) {}

    // The pairs of the contract above. A side without a table counts as
    // empty. The flag and the extra argument are kept for callers.
    std::vector<RTCmpEntry> CompareRT(bool matchAll = true, void* extra = nullptr) const;

private:
    RTCmpElement m_base;
    RTCmpElement m_current;
};
