#include "outside/netaddrlib/RoutingTableCmp.h"

#include <map>
#include <tuple>

namespace {

using RouteKey = std::tuple<int, std::string, std::string>;

struct Side {
    int first = -1;
    std::set<RouteKey> routes;
};

std::map<IpLocation, Side> collect(const RTCmpElement& e)
{
    std::map<IpLocation, Side> out;
    if (!e.table)
        return out;
    for (const RoutingTableEntry* r : e.table->GetRTEntryList(e.filter)) {
        Side& s = out[r->location()];
        if (s.first < 0)
            s.first = r->index;
        s.routes.emplace(r->routeType, r->nextHop, r->outInterface);
    }
    return out;
}

} // namespace

std::vector<RTCmpEntry> RoutingTableCmp::CompareRT(bool, void*) const
{
    const auto base = collect(m_base);
    const auto current = collect(m_current);
    std::map<IpLocation, RTCmpEntry> pairs;
    for (const auto& [loc, side] : base)
        pairs[loc] = RTCmpEntry{RTCmpEntry::kDeleted, side.first, -1};
    for (const auto& [loc, side] : current) {
        auto it = pairs.find(loc);
        if (it == pairs.end()) {
            pairs[loc] = RTCmpEntry{RTCmpEntry::kAdded, -1, side.first};
            continue;
        }
        it->second.currentIndex = side.first;
        it->second.flags = base.at(loc).routes == side.routes ? 0u : RTCmpEntry::kDiffers;
    }
    std::vector<RTCmpEntry> out;
    out.reserve(pairs.size());
    for (const auto& [loc, entry] : pairs)
        out.push_back(entry);
    return out;
}
