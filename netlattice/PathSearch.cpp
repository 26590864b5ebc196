/*
 * Finds paths without repeated nodes between two nodes of a directed weighted graph, in order of
 * cost, one for each successful FindPath. Links go in through AddLink; FirstTrack then prepares
 * keys and distances, unless the graph already has them, and expands the source. It must run
 * before FindPath, which otherwise has no candidates to take. FindPath takes the candidate with
 * the least key from a heap, Move adds its link to a track, and Expand offers the links out of the
 * node reached. Searches can share a prepared graph, while tracks, steps, candidates and the cut
 * point numbering belong to one search.
 */
#include "netlattice/PathSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <queue>
#include <utility>

PathSearchBase::~PathSearchBase() = default;

namespace {

// For doubles that are not negative, the bit patterns read as unsigned integers sort in the same
// order as the values, and 0.0 gives 0. So keys can be compared as integers whichever way
// ChooseKeys encodes them.
uint64_t bitsOf(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

double valueOf(uint64_t b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Exact sums may use up to this many bits, leaving room for a track's cost
// plus a link's best total.
constexpr int kExactBits = 120;

// Heap order: true when a is served after b.
struct ServedLater {
    template <class C>
    bool operator()(const C& a, const C& b) const
    {
        if (a.key != b.key)
            return a.key > b.key;
        // On equal keys the deeper track goes first, which carries one path on instead of widening
        // many: key 17 at depth 3 is served before key 17 at depth 1. After that the earlier
        // insertion wins, so the order is fully determined.
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return a.seq > b.seq;
    }
};

} // namespace

// Returns null for an empty graph or an endpoint outside it. Source and destination may be equal;
// FirstTrack then leaves the search without candidates.
std::unique_ptr<PathSearch> PathSearch::Create(int nodeCount, int source, int destination,
                                               const std::vector<int>& listA,
                                               const std::vector<int>& listB,
                                               const PathTrace& trace)
{
    if (nodeCount <= 0 || source < 0 || source >= nodeCount || destination < 0 || destination >= nodeCount)
        return nullptr;
    auto graph = std::make_shared<Graph>();
    graph->nodes.resize(nodeCount);
    for (int i = 0; i < nodeCount; ++i)
        graph->nodes[i].index = i;
    graph->source = source;
    graph->destination = destination;
    return std::unique_ptr<PathSearch>(new PathSearch(std::move(graph), InGraph(listA, nodeCount),
                                                      InGraph(listB, nodeCount), trace));
}

// The endpoints are read from m_graph because the parameter has been moved from by then. The step
// budget is at least the node count, so one path without repeats, at most NodeCount() - 1 steps,
// fits in it. Pruning starts after 64 steps, or after a sixteenth of the nodes if that is more:
// 200 steps for 3200 nodes.
PathSearch::PathSearch(std::shared_ptr<Graph> graph, std::vector<int> listA, std::vector<int> listB,
                       const PathTrace& trace)
    : m_trace(trace), m_graph(std::move(graph)), m_listA(std::move(listA)), m_listB(std::move(listB)),
      m_source(m_graph->source), m_destination(m_graph->destination),
      m_stepBudget(std::max(kStepBudget, NodeCount())), m_pruneAfterSteps(std::max(64, NodeCount() / 16))
{
}

// Keeps order and duplicates but drops indices outside the graph, because later code uses the
// entries as indices without a check. With 5 nodes, {4, 5, -1, 2} becomes {4, 2}.
std::vector<int> PathSearch::InGraph(const std::vector<int>& in, int nodeCount)
{
    std::vector<int> out;
    for (int i : in)
        if (i >= 0 && i < nodeCount)
            out.push_back(i);
    return out;
}

// Starts a search on a graph that another search prepared, so that FirstTrack can skip keys and
// distances. The distances hold for one destination only, which is why a graph with other
// endpoints is refused with null.
std::unique_ptr<PathSearch> PathSearch::CreatePrepared(std::shared_ptr<const Graph> graph, int source,
                                                       int destination, const std::vector<int>& listA,
                                                       const std::vector<int>& listB, const PathTrace& trace)
{
    if (!graph || !graph->prepared || graph->source != source || graph->destination != destination)
        return nullptr;
    const int nodeCount = static_cast<int>(graph->nodes.size());
    // Shared read-only from here on: nothing after FirstTrack writes to it.
    std::unique_ptr<PathSearch> search(new PathSearch(std::const_pointer_cast<Graph>(std::move(graph)),
                                                      InGraph(listA, nodeCount), InGraph(listB, nodeCount),
                                                      trace));
    // AddLink does not run for this search, so the count is taken from the graph.
    search->m_stats.links = static_cast<long long>(search->G().links.size());
    return search;
}

// Null until FirstTrack has finished the keys and distances, so a half-prepared graph is not
// handed out.
std::shared_ptr<const PathSearch::Graph> PathSearch::Prepared() const
{
    return G().prepared ? m_graph : nullptr;
}

PathSearch::~PathSearch() = default;

// A link with a negative weight or an end outside the graph is dropped without notice, and so is
// any link once the graph is prepared, since the distances would no longer fit. A weight that is
// not a number passes this test and is ruled out later by ChooseKeys.
void PathSearch::AddLink(int from, int to, double weight, GraphLinkInfo* attribute)
{
    if (weight < 0 || from < 0 || to < 0 || from >= NodeCount() || to >= NodeCount() || G().prepared)
        return;
    GraphLink l;
    l.start = from;
    l.end = to;
    l.weight = weight;
    l.attribute = attribute;
    // The link goes to the head of both chains, so a chain runs from the last added link to the
    // first. Expand numbers candidates in that order, so on a full tie the later added link is
    // served first.
    l.nextOut = G().nodes[from].firstOut;
    l.nextIn = G().nodes[to].firstIn;
    const int id = static_cast<int>(G().links.size());
    G().links.push_back(l);
    G().nodes[from].firstOut = id;
    G().nodes[to].firstIn = id;
    ++m_stats.links;
}

void PathSearch::CutPoints()
{
    const std::vector<GraphNode>& nodes = G().nodes;
    const std::vector<GraphLink>& links = G().links;
    // Leaves m_number empty, which Expand takes as having no numbering to consult.
    if (nodes[m_source].firstOut < 0)
        return;
    // The numbering is this search's own: the graph may be shared.
    m_number.assign(nodes.size(), -1);
    m_low.assign(links.size(), -1);
    m_high.assign(links.size(), -1);
    int n = 0;
    int c = 0;
    std::vector<int> stack;
    m_number[m_source] = n++;
    const int first = nodes[m_source].firstOut;
    stack.push_back(first);
    m_low[first] = m_high[first] = m_number[m_source];

    while (!stack.empty()) {
        // The stack holds one link for each level: above a link stands one that leaves its end
        // node. Using a stack of its own instead of recursion keeps long chains of nodes off the
        // call stack.
        const int self = stack.back();
        const GraphLink& l = links[self];
        const int w = l.end;
        const int uNumber = m_number[l.start];
        if (m_number[w] < 0) {
            m_number[w] = n++;
            m_low[self] = m_high[self] = m_number[w];
            if (nodes[w].firstOut >= 0) {
                stack.push_back(nodes[w].firstOut);
                continue;
            }
        } else if (m_number[w] > uNumber) {
            // A forward link takes the interval of an earlier sibling that
            // holds its end.
            for (int p = nodes[l.start].firstOut; p >= 0 && p != self; p = links[p].nextOut) {
                ++m_stats.forwardWalk;
                if (m_low[p] < uNumber)
                    continue;
                if (m_low[p] <= m_number[w] && m_number[w] <= m_high[p]) {
                    m_low[self] = m_low[p];
                    m_high[self] = m_high[p];
                    break;
                }
            }
        }
        // Back out.
        while (!stack.empty()) {
            const int id = stack.back();
            stack.pop_back();
            const GraphLink& b = links[id];
            const int u = m_number[b.start];
            if (m_low[id] == u)
                m_low[id] = m_number[b.end];
            // What remains on top is the link that led to this link's start. The interval must be
            // folded into it before the next sibling is pushed, or the sibling would be on top
            // instead.
            if (!stack.empty()) {
                const int p = stack.back();
                m_low[p] = std::min(m_low[p], m_low[id]);
                m_high[p] = std::max(m_high[p], m_high[id]);
            }
            if (u <= m_low[id])
                ++c;
            if (b.nextOut >= 0) {
                stack.push_back(b.nextOut);
                break;
            }
        }
    }
    m_trace.info("cnt:" + std::to_string(n) + " Cut Point Number:" + std::to_string(c));
}

// Every finite double is a whole multiple of the unit in its last place,
// and no weight has a smaller unit than the least weight has: so that unit,
// a power of two, divides every weight, and weights counted in it add up
// exactly whatever the order of the additions. Only when the weights span
// too many binary orders for that (or add up to "infinite") are keys summed
// as doubles.
void PathSearch::ChooseKeys()
{
    double least = 0.0;
    double total = 0.0;
    for (const GraphLink& l : G().links) {
        if (!(l.weight < kInfinite))
            continue;   // infinite or not a number: never used
        if (l.weight > 0.0 && (least == 0.0 || l.weight < least))
            least = l.weight;
        total += l.weight;
    }
    int shift = 0;
    G().exact = total < kInfinite;
    if (G().exact && least > 0.0) {
        // A double has 52 bits after its leading one. With weights 1 and 10 the shift is 0 - 52 =
        // -52, so weight 1 gets the key 2^52; the total 11 has exponent 3, and 3 + 52 = 55 is
        // below the limit, so the sums are exact.
        shift = std::ilogb(least) - 52;
        G().exact = std::ilogb(total) - shift < kExactBits;
    }
    for (GraphLink& l : G().links) {
        if (!(l.weight < kInfinite))
            l.weightKey = kNoKey;
        else if (G().exact)
            l.weightKey = static_cast<Key>(std::ldexp(l.weight, -shift));
        else
            l.weightKey = bitsOf(l.weight);
    }
}

// Adds two keys in the encoding that ChooseKeys picked. kNoKey is a marker and not a number, so
// callers must sort it out before they add.
PathSearch::Key PathSearch::Plus(Key a, Key b) const
{
    if (G().exact)
        return a + b;
    return bitsOf(valueOf(static_cast<uint64_t>(a)) + valueOf(static_cast<uint64_t>(b)));
}

// Exact distances to the destination over the incoming chains. A heap in
// place of a first-in first-out pass: the weights are never negative, so
// both give the same distances and link totals.
void PathSearch::ComputeDistances()
{
    using Item = std::pair<Key, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    // A total that reaches this bound is not recorded, so the link keeps the best value it had and
    // Expand can tell that it leads nowhere.
    const Key infinite = G().exact ? kNoKey : bitsOf(kInfinite);
    G().nodes[m_destination].distance = 0;
    queue.push({0, m_destination});
    while (!queue.empty()) {
        const auto [d, v] = queue.top();
        queue.pop();
        // A node is queued again whenever its distance falls, and the older entries stay in the
        // heap. They are recognised here by their larger distance.
        if (d > G().nodes[v].distance)
            continue;
        for (int id = G().nodes[v].firstIn; id >= 0; id = G().links[id].nextIn) {
            GraphLink& l = G().links[id];
            if (l.weightKey == kNoKey)
                continue;
            const Key t = Plus(d, l.weightKey);
            if (t >= infinite)
                continue;
            // The node v is taken with its final distance, so best becomes the link's weight plus
            // that distance: a link of weight 3 into a node at distance 4 gets 7. It is kept for
            // each link, not just for the best one of a node, because Expand ranks all the ways
            // out.
            if (t < l.best) {
                l.best = t;
                GraphNode& s = G().nodes[l.start];
                if (t < s.distance) {
                    s.distance = t;
                    ++m_stats.relaxations;
                    queue.push({t, l.start});
                }
            }
        }
    }
}

// Dominators of the ways to the destination: Lengauer and Tarjan's
// algorithm on the reversed graph, whose root is the destination. Kept as
// spans of the dominator tree's preorder, so that one test is two
// comparisons.
void PathSearch::ComputeDominators()
{
    const int n = NodeCount();
    // Depth-first preorder of the reversed graph; all below by that number.
    std::vector<int> pre(n, -1);
    std::vector<int> vertex;
    std::vector<int> parent;
    vertex.reserve(n);
    parent.reserve(n);
    {
        std::vector<std::pair<int, int>> stack;   // node, next incoming link
        pre[m_destination] = 0;
        vertex.push_back(m_destination);
        parent.push_back(-1);
        stack.push_back({m_destination, G().nodes[m_destination].firstIn});
        while (!stack.empty()) {
            int id = stack.back().second;
            // Passes over unusable links and links from nodes that already have a number.
            while (id >= 0 && (G().links[id].weightKey == kNoKey || pre[G().links[id].start] >= 0))
                id = G().links[id].nextIn;
            if (id < 0) {
                stack.pop_back();
                continue;
            }
            // The place in the chain is saved before the push, so the scan goes on from there when
            // this node comes back to the top.
            stack.back().second = G().links[id].nextIn;
            const int u = G().links[id].start;
            pre[u] = static_cast<int>(vertex.size());
            parent.push_back(pre[stack.back().first]);
            vertex.push_back(u);
            stack.push_back({u, G().nodes[u].firstIn});
        }
    }
    const int count = static_cast<int>(vertex.size());
    std::vector<int> semi(count);
    std::vector<int> idom(count, 0);
    // The forest of nodes already handled; -1 marks a root. Here semi, idom, ancestor, label and
    // the buckets all hold preorder numbers, not node indices, and vertex turns them back into
    // nodes.
    std::vector<int> ancestor(count, -1);
    std::vector<int> label(count);
    std::vector<int> bucketHead(count, -1);
    std::vector<int> bucketNext(count, -1);
    for (int i = 0; i < count; ++i)
        semi[i] = label[i] = i;
    std::vector<int> chain;
    // Returns, from the forest path above v, the node with the smallest semidominator, and
    // shortens that path as it goes. The chain is collected first and worked off from the top
    // down, because each label relies on the finished label of its ancestor.
    auto eval = [&](int v) {
        if (ancestor[v] < 0)
            return v;
        chain.clear();
        for (int x = v; ancestor[ancestor[x]] >= 0; x = ancestor[x])
            chain.push_back(x);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int x = *it;
            const int a = ancestor[x];
            if (semi[label[a]] < semi[label[x]])
                label[x] = label[a];
            ancestor[x] = ancestor[a];
        }
        return label[v];
    };
    // Goes from the highest number to the lowest, so that nodes with larger numbers are already in
    // the forest when eval meets them. The root, number 0, has no dominator and is left out.
    for (int w = count - 1; w > 0; --w) {
        // The reversed graph's ways into w are the ways out of it.
        for (int id = G().nodes[vertex[w]].firstOut; id >= 0; id = G().links[id].nextOut) {
            const GraphLink& l = G().links[id];
            if (l.weightKey == kNoKey || pre[l.end] < 0)
                continue;
            const int u = eval(pre[l.end]);
            semi[w] = std::min(semi[w], semi[u]);
        }
        // The dominator of w can be settled only when the whole forest path below its
        // semidominator is linked, so w waits in that node's bucket.
        bucketNext[w] = bucketHead[semi[w]];
        bucketHead[semi[w]] = w;
        const int p = parent[w];
        ancestor[w] = p;
        for (int v = bucketHead[p]; v >= 0; v = bucketNext[v]) {
            const int u = eval(v);
            // If u has a smaller semidominator than v, both share a dominator that is not known
            // yet, and u stands in for it until the pass below.
            idom[v] = semi[u] < semi[v] ? u : p;
        }
        bucketHead[p] = -1;
    }
    // Must run upwards: idom[w] is a smaller number than w, so its own entry is already final when
    // it is read.
    for (int w = 1; w < count; ++w)
        if (idom[w] != semi[w])
            idom[w] = idom[idom[w]];

    // The result maps each node to its immediate dominator, by node index. The destination and
    // nodes that cannot reach it keep -1.
    std::vector<int>& out = G().idom;
    out.assign(n, -1);
    for (int w = 1; w < count; ++w)
        out[vertex[w]] = vertex[idom[w]];
}

// Searches that share the graph may get here at the same time: call_once lets one compute while
// the others wait. The flag is stored last, so a search that sees it set in FindPath can take over
// the finished result at once.
void PathSearch::UseDominators()
{
    Graph& g = G();
    std::call_once(g.dominatorsOnce, [this, &g] {
        ComputeDominators();
        g.hasDominators.store(true, std::memory_order_release);
    });
    m_idom = &g.idom;
}

// Tells whether the track can no longer reach the destination by going to w. It does not test w
// itself, which Expand has checked against the visited nodes before.
bool PathSearch::DeadEnd(const PathTrack& t, int w) const
{
    const std::vector<int>& idom = *m_idom;
    if (w != m_destination && idom[w] < 0)
        return true;
    // Each node on this chain lies on every way from w to the destination. If w is dominated by 5
    // and the track has already passed 5, any way on would repeat 5, so w is of no use. For the
    // destination itself the chain is empty.
    for (int v = idom[w]; v >= 0 && v != m_destination; v = idom[v])
        if (Visited(t, v))
            return true;
    return false;
}

// Works once; later calls return at once. It has to come after the last AddLink, since it prepares
// the graph.
void PathSearch::FirstTrack()
{
    if (m_started)
        return;
    m_started = true;
    // Without waypoints the numbering decides nothing: a link that it would
    // refuse leads where the destination cannot be reached, and the
    // distances refuse it already. Then only its log line needs it.
    if (!m_listB.empty() || m_trace.infoReaches())
        CutPoints();
    // The keys come first because the distances are sums of them. The flag is set last and from
    // then on closes the graph to AddLink.
    if (!G().prepared) {
        ChooseKeys();
        ComputeDistances();
        G().prepared = true;
    }
    const int t = NewTrack();
    // Excluded nodes are marked as visited, so the test against repeats keeps paths out of them
    // without a rule of its own.
    for (int a : m_listA)
        MarkVisited(m_tracks[t], a);
    // A destination that is already passed (the source itself, or excluded)
    // can take no path: the search has nothing to try.
    if (m_source == m_destination || Visited(m_tracks[t], m_destination)) {
        FreeTrack(t);
        return;
    }
    Expand(t, m_source);
}

// Reuses a freed slot if there is one, so every field must be reset here. No candidate refers to
// the track yet; Expand sets the count.
int PathSearch::NewTrack()
{
    int t;
    if (!m_freeTracks.empty()) {
        t = m_freeTracks.back();
        m_freeTracks.pop_back();
    } else {
        t = static_cast<int>(m_tracks.size());
        m_tracks.emplace_back();
    }
    PathTrack& track = m_tracks[t];
    track.head = -1;
    track.cost = 0;
    track.refs = 0;
    track.waypoint = 0;
    track.depth = 0;
    // One bit for each node in 32-bit words: 70 nodes give 70 / 32 + 1 = 3 words.
    track.visited.assign(G().nodes.size() / 32 + 1, 0u);
    ++m_liveTracks;
    m_stats.peakTracks = std::max(m_stats.peakTracks, m_liveTracks);
    return t;
}

int PathSearch::CopyTrack(int from)
{
    int t;
    if (!m_freeTracks.empty()) {
        t = m_freeTracks.back();
        m_freeTracks.pop_back();
    } else {
        t = static_cast<int>(m_tracks.size());
        m_tracks.emplace_back();
    }
    // Both references are taken after emplace_back, since growing the container may invalidate
    // older ones.
    const PathTrack& src = m_tracks[from];
    PathTrack& track = m_tracks[t];
    track.head = src.head;
    track.cost = src.cost;
    // The candidates that point to the source track stay with it; the copy earns its own in
    // Expand.
    track.refs = 0;
    track.waypoint = src.waypoint;
    track.depth = src.depth;
    track.visited = src.visited;   // same size when reused: no allocation
    ++m_liveTracks;
    ++m_stats.trackCopies;
    m_stats.peakTracks = std::max(m_stats.peakTracks, m_liveTracks);
    return t;
}

void PathSearch::FreeTrack(int track)
{
    m_freeTracks.push_back(track);
    --m_liveTracks;
}

// Gives up one candidate's hold on the track. The slot is free for reuse when the last one goes,
// so each candidate must be released exactly once.
void PathSearch::ReleaseTrack(int track)
{
    if (--m_tracks[track].refs <= 0)
        FreeTrack(track);
}

// Marks the node as passed and puts one candidate on the heap for each usable link out of it. The
// candidates refer to the track instead of copying it, and Move copies only when it has to.
void PathSearch::Expand(int track, int node)
{
    PathTrack& t = m_tracks[track];
    MarkVisited(t, node);
    // Waypoints count only in the order of m_listB: a node that is due later does not advance the
    // position when it is met early.
    if (t.waypoint < m_listB.size() && m_listB[t.waypoint] == node)
        ++t.waypoint;
    const bool pending = t.waypoint < m_listB.size();
    const bool numbered = !m_number.empty();
    const int waypointNumber = pending && numbered ? m_number[m_listB[t.waypoint]] : -1;
    const int destNumber = numbered ? m_number[m_destination] : -1;
    const int vNumber = numbered ? m_number[node] : -1;

    int refs = 0;
    for (int id = G().nodes[node].firstOut; id >= 0; id = G().links[id].nextOut) {
        const GraphLink& l = G().links[id];
        // Without a best total the link has no way to the destination, and a visited end would
        // close a loop.
        if (l.best == kNoKey || Visited(t, l.end))
            continue;
        if (m_pruning && m_idom && DeadEnd(t, l.end)) {
            ++m_stats.pruned;
            continue;
        }
        if (numbered && !(m_low[id] < vNumber)) {
            // Behind this link lies a closed part of the graph: take it only
            // when what the track still needs lies inside.
            if (destNumber < m_low[id] || destNumber > m_high[id])
                continue;
            if (pending && (waypointNumber < m_low[id] || waypointNumber > m_high[id]))
                continue;
        }
        // The key is the cost so far plus the least cost from here on over this link: 10 and 7
        // give 17. No path that continues this way can cost less, since avoiding visited nodes can
        // only add to it. That is why the least key can be served first.
        m_candidates.push_back({Plus(t.cost, l.best), t.depth, m_seq++, track, id});
        std::push_heap(m_candidates.begin(), m_candidates.end(), ServedLater());
        ++refs;
    }
    m_stats.candidateInserts += refs;
    m_stats.peakCandidates = std::max<long long>(m_stats.peakCandidates, m_candidates.size());
    // The count equals the number of candidates that name this track. With none, nothing would
    // ever release the track, so it is freed here.
    t.refs = refs;
    if (refs == 0)
        FreeTrack(track);
}

// Takes the link on the track and expands its end node. Returns -1, or the index of the last step
// when the destination is reached.
int PathSearch::Move(int track, int link)
{
    // Other candidates still need the track as it is, so this one gives up its hold and goes on
    // with a copy. The last candidate changes the track in place and saves the copy.
    if (m_tracks[track].refs > 1) {
        --m_tracks[track].refs;
        track = CopyTrack(track);
    }
    const GraphLink& l = G().links[link];
    // Taken after CopyTrack, which may grow m_tracks.
    PathTrack& t = m_tracks[track];
    // Steps are only appended and each names the one before, so tracks that part at some node
    // share the steps up to it.
    m_steps.push_back({link, t.head});
    t.head = static_cast<int>(m_steps.size()) - 1;
    t.cost = Plus(t.cost, l.weightKey);
    ++t.depth;
    ++m_stats.steps;
    if (l.end != m_destination) {
        Expand(track, l.end);
        return -1;
    }
    const int head = t.head;
    FreeTrack(track);
    return head;
}

// Drops every open candidate and with them their tracks. A later FindPath then finds nothing left
// to try.
void PathSearch::ReleaseCandidates()
{
    for (const Candidate& c : m_candidates)
        ReleaseTrack(c.track);
    m_candidates.clear();
}

// Delivers the next path and leaves the other candidates in place, so that another call goes on
// from there. On failure path and cost are not touched, and m_outcome tells the reason.
bool PathSearch::FindPath(std::list<GraphLinkInfo*>& path, double& cost, std::atomic<char>* cancel)
{
    // A cancel request raised before the call is wiped out here; only one raised while the search
    // runs counts.
    if (cancel)
        cancel->store(0, std::memory_order_relaxed);
    // m_steps grows over all calls, so the budget and the start of pruning are measured from here,
    // for each request anew.
    const std::size_t stepsAtStart = m_steps.size();
    const bool tracing = m_trace.isOn();
    // With tracing on nothing is pruned, so the traced candidate and step counts are those of the
    // full search.
    m_pruning = !tracing;
    for (;;) {
        if (m_candidates.empty()) {
            m_outcome = PathSearchOutcome::NoPath;
            return false;
        }
        // Checked before a candidate is taken, so a cancelled search loses none and can be resumed
        // by another call.
        if (cancel && cancel->load(std::memory_order_relaxed) != 0) {
            m_outcome = PathSearchOutcome::Cancelled;
            return false;
        }
        if (m_steps.size() - stepsAtStart > static_cast<std::size_t>(m_stepBudget)) {
            ReleaseCandidates();
            m_trace.write("FindPath:: Cancel because of circle error.");
            m_trace.warn("FindPath:: the step budget of " + std::to_string(m_stepBudget)
                         + " steps ended the search before it found a path.");
            m_outcome = PathSearchOutcome::BudgetExhausted;
            return false;
        }
        if (tracing)
            m_trace.write("FeasiblePath : " + std::to_string(m_candidates.size()) + " Current Track: "
                          + std::to_string(m_steps.size()));
        // A request that has made many steps without a path is likely to be
        // walking parts of the graph that lead nowhere: then the dominators
        // are computed, once, and such parts are dropped from there on.
        if (m_pruning && !m_idom && m_pruneAfterSteps != kNever
            && (m_steps.size() - stepsAtStart >= m_pruneAfterSteps
                || G().hasDominators.load(std::memory_order_acquire)))
            UseDominators();
        std::pop_heap(m_candidates.begin(), m_candidates.end(), ServedLater());
        const Candidate next = m_candidates.back();
        m_candidates.pop_back();
        // Candidates taken in before the dominators were known.
        if (m_pruning && m_idom && DeadEnd(m_tracks[next.track], G().links[next.link].end)) {
            ++m_stats.pruned;
            // The candidate has left the heap without going through Move, so its hold on the track
            // must be given back here.
            ReleaseTrack(next.track);
            continue;
        }
        const int step = Move(next.track, next.link);
        if (step < 0)
            continue;

        m_trace.write("FindPath:: fpath.first->Move(fpath.second) return a path");
        path.clear();
        cost = 0.0;
        // The steps run from the destination back to the source, so putting each in front gives
        // the path in travel order. The cost is added up afresh from the weights, not decoded from
        // the key.
        for (int s = step; s >= 0; s = m_steps[s].previous) {
            const GraphLink& l = G().links[m_steps[s].link];
            path.push_front(l.attribute);
            cost += l.weight;
            if (tracing)
                m_trace.write("FindPath:: path.push_front(node->edge->info)");
        }
        ++m_stats.pathsFound;
        m_outcome = PathSearchOutcome::Found;
        return true;
    }
}

bool PathSearch::FindPath(std::list<GraphLinkInfo*>& path, double& cost)
{
    // The flag is known to this call alone, so nothing can cancel the search.
    std::atomic<char> own{0};
    return FindPath(path, cost, &own);
}

// True when no further path can come, also before FirstTrack. False is no promise of one, as the
// remaining candidates may all lead nowhere.
bool PathSearch::Empty() const
{
    return m_candidates.empty();
}

// Writes destination, source and node count, then one line for each link. The weights have six
// decimals in the mantissa, so they may be rounded. The file stays open.
void PathSearch::Dump(FILE* file) const
{
    if (!file)
        return;
    std::fprintf(file, "%d,%d,%d\n", m_destination, m_source, NodeCount());
    for (int i = 0; i < NodeCount(); ++i)
        for (int id = G().nodes[i].firstOut; id >= 0; id = G().links[id].nextOut)
            std::fprintf(file, "%d,%d,%e\n", i, G().links[id].end, G().links[id].weight);
}

// Unlike Dump, puts the source first and writes 17 significant digits, enough to read back the
// same double.
void PathSearch::WriteEdgeList(FILE* file) const
{
    if (!file)
        return;
    std::fprintf(file, "%d %d %d\n", m_source, m_destination, NodeCount());
    for (int i = 0; i < NodeCount(); ++i)
        for (int id = G().nodes[i].firstOut; id >= 0; id = G().links[id].nextOut)
            std::fprintf(file, "%d %d %.17g\n", i, G().links[id].end, G().links[id].weight);
}
