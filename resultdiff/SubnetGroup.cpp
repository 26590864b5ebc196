/*
 * Compares hop lists without regard to order, and uses that comparison to find a group by its
 * hops; FilterGroups only narrows subnets and leaves hops alone.
 */
#include "resultdiff/SubnetGroup.h"

namespace {

bool allIn(const HopList& a, const HopList& b)
{
    for (const auto& [device, hop] : a) {
        bool found = false;
        const auto [first, last] = b.equal_range(device);
        for (auto it = first; it != last && !found; ++it)
            found = it->second.equalRoute(hop);
        if (!found)
            return false;
    }
    return true;
}

} // namespace

bool HasSameHops(const HopList& a, const HopList& b)
{
    // The reverse check is needed for repeated hops, since allIn may match one hop of b to several
    // of a: under one device {x, x} fits into {x, y}, but {x, y} does not fit into {x, x}.
    return a.size() == b.size() && allIn(a, b) && allIn(b, a);
}

int FindGroupByHops(const std::vector<SubnetGroup>& groups, const HopList& hops)
{
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (HasSameHops(groups[i].hops, hops))
            return static_cast<int>(i);
    return -1;
}

void FilterGroups(const std::vector<SubnetGroup>& groups, const std::set<SubnetEntry>& subnets,
                  std::list<SubnetGroup>& out)
{
    for (const SubnetGroup& g : groups) {
        SubnetGroup cut;
        for (const SubnetEntry& s : g.subnets)
            if (subnets.count(s))
                cut.subnets.insert(s);
        if (cut.subnets.empty())
            continue;
        cut.name = g.name;
        cut.hops = g.hops;
        out.push_back(std::move(cut));
    }
}
