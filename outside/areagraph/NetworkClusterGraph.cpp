/*
 * Turns a list of device clusters and a neighbour function into edges between clusters, then
 * answers queries from those edges. The constructor does all the work and calls the function only
 * there. Queries find a cluster by name and read its edges, turning each so that the asked
 * cluster's device comes first.
 */
#include "outside/areagraph/NetworkClusterGraph.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    // tolower is undefined for negative values, hence the casts to unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

NetworkClusterGraph::NetworkClusterGraph(std::vector<NetworkCluster> clusters, const Neighbors& neighbors)
    : m_clusters(std::move(clusters))
{
    // A device may belong to several clusters, so each name maps to a list of indices.
    std::map<std::string, std::vector<std::size_t>> clustersOf;
    for (std::size_t i = 0; i < m_clusters.size(); ++i)
        for (const std::string& d : m_clusters[i].devices)
            clustersOf[d].push_back(i);
    // Each connection counted once, whichever end reports it.
    std::set<std::tuple<std::string, std::string, std::size_t, std::size_t>> seen;
    // Position in m_edges of the edge for each cluster pair, lower index first.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> edgeOf;
    for (std::size_t i = 0; i < m_clusters.size(); ++i) {
        for (const std::string& device : m_clusters[i].devices) {
            for (const std::string& other : neighbors ? neighbors(device) : std::vector<std::string>{}) {
                // minmax returns references, so link and key are valid only within their own
                // iteration.
                const auto link = std::minmax(device, other);
                const auto there = clustersOf.find(other);
                if (other == device || there == clustersOf.end())
                    continue;
                for (std::size_t j : there->second) {
                    const auto key = std::minmax(i, j);
                    // The sorted names and indices form the same key from either end: a1 reporting
                    // b1 and b1 reporting a1 count once.
                    if (j == i || !seen.insert({link.first, link.second, key.first, key.second}).second)
                        continue;
                    auto [it, added] = edgeOf.try_emplace(key, m_edges.size());
                    // The first connection found names the edge's devices, deviceA from the
                    // lower-numbered cluster. The count starts at 0 because the increment below
                    // also covers a new edge.
                    if (added)
                        m_edges.push_back({key.first, key.second, i < j ? device : other, i < j ? other : device, 0});
                    ++m_edges[it->second].count;
                }
            }
        }
    }
}

// The pointer leads into the graph's own list, so it must not outlive the graph. With duplicate
// names the first cluster wins.
const NetworkCluster* NetworkClusterGraph::getClusterByName(const std::string& name) const
{
    for (const NetworkCluster& c : m_clusters)
        if (SameName(c.name, name))
            return &c;
    return nullptr;
}

std::vector<ClusterNeighbor> NetworkClusterGraph::getClusterNeighbor(const std::string& name) const
{
    const NetworkCluster* asked = getClusterByName(name);
    std::vector<ClusterNeighbor> out;
    if (!asked)
        return out;
    const auto index = static_cast<std::size_t>(asked - m_clusters.data());
    // Looping over clusters outside and edges inside gives the order of the clusters, not that of
    // discovery.
    for (std::size_t j = 0; j < m_clusters.size(); ++j) {
        for (const Edge& e : m_edges) {
            if (!((e.a == index && e.b == j) || (e.b == index && e.a == j)))
                continue;
            const bool first = e.a == index;
            out.push_back({&m_clusters[j], first ? e.deviceA : e.deviceB, first ? e.deviceB : e.deviceA, e.count});
        }
    }
    return out;
}
