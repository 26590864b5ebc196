/*
 * Builds link records for a path graph and keeps finished graphs for reuse. A graph hands out its
 * records from blocks it owns. The cache holds graphs of one revision at a time in a list, the
 * most recently used first, and one mutex guards every access to it.
 */
#include "netlattice/PathGraph.h"

#include <algorithm>

GraphLinkInfo* PathGraph::NewLinkInfo()
{
    // Blocks hold 64, 128, 256 and so on up to 8192 records, and a full block is never resized, so
    // earlier pointers stay valid.
    if (linkBlockUsed == linkBlockSize) {
        linkBlockSize = linkBlockSize == 0 ? 64 : std::min<std::size_t>(linkBlockSize * 2, 8192);
        linkBlocks.push_back(std::make_unique<GraphLinkInfo[]>(linkBlockSize));
        linkBlockUsed = 0;
    }
    return &linkBlocks.back()[linkBlockUsed++];
}

std::shared_ptr<const PathGraph> PathGraphCache::Find(unsigned long long revision, const std::string& source,
                                                      const std::string& destination)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    // Any other revision, older or newer, empties the cache.
    if (revision != m_revision) {
        m_graphs.clear();
        m_revision = revision;
        return nullptr;
    }
    for (auto it = m_graphs.begin(); it != m_graphs.end(); ++it) {
        if ((*it)->source == source && (*it)->destination == destination) {
            m_graphs.splice(m_graphs.begin(), m_graphs, it);
            return m_graphs.front();
        }
    }
    return nullptr;
}

void PathGraphCache::Keep(unsigned long long revision, std::shared_ptr<const PathGraph> graph)
{
    if (!graph || !graph->prepared)
        return;
    const std::lock_guard<std::mutex> hold(m_lock);
    if (revision != m_revision) {
        m_graphs.clear();
        m_revision = revision;
    }
    // Must run before the move below, since the lambda reads graph.
    m_graphs.remove_if([&](const std::shared_ptr<const PathGraph>& g) {
        return g->source == graph->source && g->destination == graph->destination;
    });
    m_graphs.push_front(std::move(graph));
    if (m_graphs.size() > kPairs)
        m_graphs.pop_back();
}

void PathGraphCache::Clear()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_graphs.clear();
}
