#pragma once
// Enumerates the loop-free paths from a source node to a destination node,
// cheapest first, one per FindPath call. The graph is prepared once by
// FirstTrack (depth-first numbering with reachability intervals, then exact
// distances to the destination); the enumeration is a best-first search
// over partial paths ("tracks") that share their step chains.
//
// Owned by its GraphPath. Only the cancel flag may be touched from another
// thread while FindPath runs.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "netlattice/PathSearchBase.h"
#include "netlattice/PathSearchOutcome.h"
#include "netlattice/PathTrace.h"

class NETLATTICE_EXPORT PathSearch : public PathSearchBase {
public:
    static constexpr double kInfinite = 1e100;
    // The least number of steps one FindPath call may make; graphs with more
    // nodes get one step per node, since a single loop-free path may have
    // that many hops.
    static constexpr int kStepBudget = 5000;

    // Null when the arguments describe no graph (no nodes, or an endpoint
    // outside it). Entries of the lists outside the graph are dropped.
    static std::unique_ptr<PathSearch> Create(int nodeCount, int source, int destination,
                                              const std::vector<int>& listA,
                                              const std::vector<int>& listB,
                                              const PathTrace& trace = PathTrace());
    ~PathSearch() override;
    PathSearch(const PathSearch&) = delete;
    PathSearch& operator=(const PathSearch&) = delete;

    void AddLink(int from, int to, double weight, GraphLinkInfo* attribute) override;
    void ReserveLinks(std::size_t links) { G().links.reserve(links); }
    std::size_t LinkCount() const { return G().links.size(); }
    void FirstTrack() override;
    bool FindPath(std::list<GraphLinkInfo*>& path, double& cost, std::atomic<char>* cancel) override;
    bool FindPath(std::list<GraphLinkInfo*>& path, double& cost) override;
    bool Empty() const override;
    void Dump(FILE* file) const override;
    virtual void CutPoints();
    // Every link as "from to weight" with the weight in full precision,
    // after a first line "source destination nodeCount".
    void WriteEdgeList(FILE* file) const;

    PathSearchOutcome LastOutcome() const { return m_outcome; }
    const PathSearchStats& Stats() const { return m_stats; }
    int StepBudget() const { return m_stepBudget; }
    void SetStepBudget(int steps) { m_stepBudget = steps; }
    // Dead-end pruning starts once one request has made this many steps
    // without a path (0: from the first request; kNever: not at all). By
    // default 64, or one step per 16 nodes on larger graphs, so that the
    // one pass over the graph that it needs is paid only where the walk it
    // saves would cost more.
    static constexpr std::size_t kNever = ~std::size_t(0);
    void SetPruneAfterSteps(std::size_t steps) { m_pruneAfterSteps = steps; }
    int NodeCount() const { return static_cast<int>(G().nodes.size()); }
    // True when FirstTrack could hold every sum of weights exactly (the
    // usual case); otherwise keys are summed as doubles.
    bool ExactKeys() const { return G().exact; }

    // The links, keys and distances to the destination that FirstTrack
    // prepared; null before. Searches between the same two nodes of the
    // same graph can share them: nothing changes them afterwards.
    struct Graph;
    std::shared_ptr<const Graph> Prepared() const;
    // A search over a prepared graph, with its own lists; it adds no links.
    // Null when the graph is null or its endpoints are not these.
    static std::unique_ptr<PathSearch> CreatePrepared(std::shared_ptr<const Graph> graph, int source,
                                                      int destination, const std::vector<int>& listA,
                                                      const std::vector<int>& listB,
                                                      const PathTrace& trace = PathTrace());

private:
    // A path cost as the search orders it. With exact keys it is an integer
    // count of one quantum that divides every weight, so sums taken in any
    // order agree and equal costs tie; otherwise it is the bit pattern of a
    // non-negative double, which orders the same way as the double.
    using Key = unsigned __int128;
    static constexpr Key kNoKey = ~Key(0);

    struct GraphNode {
        int index = 0;
        int firstOut = -1;
        int firstIn = -1;
        Key distance = kNoKey;
    };
    struct GraphLink {
        int start = 0;
        int end = 0;
        int nextOut = -1;
        int nextIn = -1;
        double weight = 0.0;
        GraphLinkInfo* attribute = nullptr;
        Key weightKey = kNoKey;   // kNoKey: the link is never used
        Key best = kNoKey;        // weight plus the distance of the end
        char queued = 0;
    };
    struct TrackStep {
        int link;
        int previous;          // -1 for the first step
    };
    struct PathTrack {
        int head = -1;         // last step, -1 for the empty track
        Key cost = 0;
        int refs = 0;
        std::size_t waypoint = 0;   // position in list B
        int depth = 0;         // number of steps
        std::vector<uint32_t> visited;
    };
    // Served smallest key first; among equal keys the track that has gone
    // further first, then the one inserted earlier.
    struct Candidate {
        Key key;
        int depth;
        uint64_t seq;
        int track;
        int link;
    };

    PathSearch(std::shared_ptr<Graph> graph, std::vector<int> listA, std::vector<int> listB,
               const PathTrace& trace);
    static std::vector<int> InGraph(const std::vector<int>& in, int nodeCount);

    void ChooseKeys();
    Key Plus(Key a, Key b) const;
    void ComputeDistances();
    void ComputeDominators();
    void UseDominators();
    // True when every usable way from w to the destination passes a node
    // that the track has visited already: w is a dead end for it.
    bool DeadEnd(const PathTrack& t, int w) const;
    int NewTrack();
    int CopyTrack(int track);
    void ReleaseTrack(int track);
    void FreeTrack(int track);
    void Expand(int track, int node);
    int Move(int track, int link);   // the final step when it reaches the destination, else -1
    void ReleaseCandidates();

    bool Visited(const PathTrack& t, int node) const
    {
        return (t.visited[node >> 5] & (0x80000000u >> (node & 31))) != 0;
    }
    static void MarkVisited(PathTrack& t, int node)
    {
        t.visited[node >> 5] |= 0x80000000u >> (node & 31);
    }

public:
    struct Graph {
        std::vector<GraphNode> nodes;
        std::vector<GraphLink> links;
        bool exact = true;
        bool prepared = false;
        int source = -1;
        int destination = -1;
        // The immediate dominator of each node on the ways to the
        // destination (-1 for none), made once by the first search that
        // wants them; read-only afterwards.
        std::once_flag dominatorsOnce;
        std::atomic<bool> hasDominators{false};
        std::vector<int> idom;
    };

private:
    Graph& G() const { return *m_graph; }

    PathTrace m_trace;
    std::shared_ptr<Graph> m_graph;
    // The depth-first numbers of nodes and the intervals of links, when
    // this search numbered the graph (only waypoints need them).
    std::vector<int> m_number;
    std::vector<int> m_low;
    std::vector<int> m_high;
    std::vector<TrackStep> m_steps;
    std::vector<PathTrack> m_tracks;
    std::vector<int> m_freeTracks;
    std::vector<Candidate> m_candidates;   // a binary heap
    std::vector<int> m_listA;
    std::vector<int> m_listB;
    int m_source;
    int m_destination;
    int m_stepBudget;
    uint64_t m_seq = 0;
    long long m_liveTracks = 0;
    bool m_started = false;
    // Links into parts of the graph that can reach the destination only
    // through the node just left are dropped: they can never end a path.
    // Off while traces are written, whose counts would show the difference.
    bool m_pruning = false;
    std::size_t m_pruneAfterSteps;
    const std::vector<int>* m_idom = nullptr;   // the graph's, once made
    PathSearchOutcome m_outcome = PathSearchOutcome::NotRun;
    PathSearchStats m_stats;
};
