/*
 * Compares two routing tables by sorting pointers to their entries and walking both lists
 * together. Each step takes the lower destination, or both when they are equal, and moves past its
 * whole run of equal-cost routes. Runs present on both sides are then compared as sets. The tables
 * and filters are borrowed, so they must outlive the comparison and stay unchanged while it runs.
 */
#include "outside/netaddrlib/RoutingTableCmp.h"

#include <algorithm>
#include <tuple>

namespace {

// The entries of a side that take part, ordered by destination (address,
// then mask) and, within one destination, by index.
std::vector<const RoutingTableEntry*> sortedEntries(const RTCmpElement& e)
{
    if (!e.table)
        return {};
    std::vector<const RoutingTableEntry*> out = e.table->GetRTEntryList(e.filter);
    std::sort(out.begin(), out.end(), [](const RoutingTableEntry* a, const RoutingTableEntry* b) {
        // The index as last key makes the first element of a run its lowest participating index,
        // which is the one reported.
        return std::tie(a->dest, a->mask, a->index) < std::tie(b->dest, b->mask, b->index);
    });
    return out;
}

bool sameDestination(const RoutingTableEntry& a, const RoutingTableEntry& b)
{
    return a.dest == b.dest && a.mask == b.mask;
}

// The end of the destination run that starts at `from`.
std::size_t runEnd(const std::vector<const RoutingTableEntry*>& entries, std::size_t from)
{
    std::size_t to = from + 1;
    while (to < entries.size() && sameDestination(*entries[from], *entries[to]))
        ++to;
    return to;
}

bool routeLess(const RoutingTableEntry* a, const RoutingTableEntry* b)
{
    return std::tie(a->routeType, a->nextHop, a->outInterface) < std::tie(b->routeType, b->nextHop, b->outInterface);
}

bool routeEqual(const RoutingTableEntry* a, const RoutingTableEntry* b)
{
    return a->routeType == b->routeType && a->nextHop == b->nextHop && a->outInterface == b->outInterface;
}

// The routes of a run as a set: sorted, repeats dropped.
std::vector<const RoutingTableEntry*> routeSet(const std::vector<const RoutingTableEntry*>& entries,
                                               std::size_t from, std::size_t to)
{
    std::vector<const RoutingTableEntry*> set(entries.begin() + static_cast<std::ptrdiff_t>(from),
                                              entries.begin() + static_cast<std::ptrdiff_t>(to));
    std::sort(set.begin(), set.end(), routeLess);
    // Dropping repeats needs equal routes side by side, so routeLess and routeEqual must look at
    // the same three fields.
    set.erase(std::unique(set.begin(), set.end(), routeEqual), set.end());
    return set;
}

// Both runs hold the same set of routes.
bool sameRoutes(const std::vector<const RoutingTableEntry*>& base, std::size_t b0, std::size_t b1,
                const std::vector<const RoutingTableEntry*>& current, std::size_t c0, std::size_t c1)
{
    // The common case: one route on each side.
    if (b1 - b0 == 1 && c1 - c0 == 1)
        return routeEqual(base[b0], current[c0]);
    // Run lengths alone prove nothing: a route listed twice in the base and once in the current
    // table still counts as the same set.
    const auto a = routeSet(base, b0, b1);
    const auto b = routeSet(current, c0, c1);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), routeEqual);
}

} // namespace

// One merge pass over both sides sorted by destination.
std::vector<RTCmpEntry> RoutingTableCmp::CompareRT(bool, void*) const
{
    const auto base = sortedEntries(m_base);
    const auto current = sortedEntries(m_current);
    std::vector<RTCmpEntry> out;
    out.reserve(std::max(base.size(), current.size()));
    std::size_t i = 0, j = 0;
    while (i < base.size() || j < current.size()) {
        // The end-of-list tests come first so that an exhausted side is not dereferenced. When
        // neither side is taken alone, both have entries left and their destinations are equal.
        const bool takeBase = j == current.size() ||
                              (i < base.size() && std::tie(base[i]->dest, base[i]->mask) <
                                                      std::tie(current[j]->dest, current[j]->mask));
        const bool takeCurrent = i == base.size() ||
                                 (j < current.size() && std::tie(current[j]->dest, current[j]->mask) <
                                                            std::tie(base[i]->dest, base[i]->mask));
        if (takeBase) {
            out.push_back(RTCmpEntry{RTCmpEntry::kDeleted, base[i]->index, -1});
            i = runEnd(base, i);
        } else if (takeCurrent) {
            out.push_back(RTCmpEntry{RTCmpEntry::kAdded, -1, current[j]->index});
            j = runEnd(current, j);
        } else {
            const std::size_t bi = runEnd(base, i), cj = runEnd(current, j);
            out.push_back(RTCmpEntry{sameRoutes(base, i, bi, current, j, cj) ? 0u : RTCmpEntry::kDiffers,
                                     base[i]->index, current[j]->index});
            i = bi;
            j = cj;
        }
    }
    return out;
}
