#pragma once
// The graph that one model revision gives for two endpoint names: its nodes,
// the look-up from names to nodes, the link records that found paths point
// to, and the links with their distances to the destination as the search
// prepared them. Built by the first GraphPath between the two endpoints and
// shared, read-only, by the later ones while the model's revision holds
// (PathGraphCache). Model records are only pointed at: the model must
// outlive every GraphPath built on it.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "netlattice/GraphLinkInfo.h"
#include "netlattice/GraphPathFlatIndex.h"
#include "netlattice/NetlatticeExport.h"
#include "netlattice/PathSearch.h"

struct PathGraph {
    PathGraph(std::string sourceName, std::string destinationName)
        : source(std::move(sourceName)), destination(std::move(destinationName))
    {
    }

    int NodeIndex(std::string_view name) const { return nodeIndex.find(name); }
    GraphLinkInfo* NewLinkInfo();

    // The endpoint names; end-host nodes' index keys view them.
    const std::string source;
    const std::string destination;
    int sourceNode = -1;
    int destinationNode = -1;
    std::vector<NodeRef> nodes;
    GraphPathFlatIndex<std::string_view> nodeIndex;
    // Link records in blocks that never move.
    std::vector<std::unique_ptr<GraphLinkInfo[]>> linkBlocks;
    std::size_t linkBlockSize = 0;
    std::size_t linkBlockUsed = 0;
    // Set once a search prepared the links; then the graph may be shared.
    std::shared_ptr<const PathSearch::Graph> prepared;
};

// The graphs kept for one model: a few endpoint pairs, dropped together
// when the model's revision moves on. Any thread.
class NETLATTICE_EXPORT PathGraphCache {
public:
    static constexpr std::size_t kPairs = 16;

    // The graph for the two names at this revision, or null.
    std::shared_ptr<const PathGraph> Find(unsigned long long revision, const std::string& source,
                                          const std::string& destination);
    // Keeps a prepared graph built at this revision (the oldest pair goes
    // when the cache is full).
    void Keep(unsigned long long revision, std::shared_ptr<const PathGraph> graph);
    void Clear();

private:
    std::mutex m_lock;
    unsigned long long m_revision = 0;
    std::list<std::shared_ptr<const PathGraph>> m_graphs;   // most recent first
};
