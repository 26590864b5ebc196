/*
 * Finds paths between two named nodes over a weighted graph of routers, LANs and end hosts.
 * initialize2 must run before FindNext: it reuses a graph kept for the same model revision, source
 * and destination, or has Build make one. Each successful FindNext hands out one path as pointers
 * to link records, and CalcGraphPaths2 repeats it and turns the links into SimPath elements.
 * m_graph holds the nodes and link records that m_search works on, so it has to outlive the
 * search.
 */
#include "netlattice/GraphPath.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kRouterKind = 2;
constexpr int kEndHostKind = 3;
constexpr int kPointToPoint = 5;
constexpr int kLanKind = 7;
constexpr int kWanKind = 108;

std::string dotted(uint32_t a)
{
    return std::to_string(a >> 24) + '.' + std::to_string((a >> 16) & 0xff) + '.'
        + std::to_string((a >> 8) & 0xff) + '.' + std::to_string(a & 0xff);
}

// A stream writes 0.1 as "0.1", where std::to_string would give "0.100000".
std::string number(double w)
{
    std::ostringstream out;
    out << w;
    return out.str();
}

} // namespace

GraphPath::GraphPath(const std::string& source, const std::string& destination,
                     const std::list<std::string>& listA, const std::list<std::string>& listB,
                     Callback callback, void* user, const IPathModel* model)
    : m_source(source), m_destination(destination), m_callback(callback), m_user(user),
      m_listA(listA), m_listB(listB), m_model(model)
{
}

// A copy takes over the query, the callback and the trace, but neither graph nor search, so it
// needs its own initialize2 before FindNext finds anything.
GraphPath::GraphPath(const GraphPath& other)
    : m_source(other.m_source), m_destination(other.m_destination), m_callback(other.m_callback),
      m_user(other.m_user), m_listA(other.m_listA), m_listB(other.m_listB), m_trace(other.m_trace),
      m_model(other.m_model)
{
}

// The search goes first: it points into the link records.
GraphPath::~GraphPath()
{
    m_search.reset();
    m_graph.reset();
}

int GraphPath::AddNode(const NodeRef& node)
{
    // A node's index is its position in the vector, and the search knows nodes only by this
    // number, so nodes must not be reordered or removed later.
    const int index = static_cast<int>(m_graph->nodes.size());
    m_graph->nodes.push_back(node);
    m_graph->nodeIndex.assign(node.name(), index);   // a later node takes the name over
    return index;
}

// Interfaces find their router's node by the router's name; the answer is
// the same for every interface of one router.
int GraphPath::RouterNode(const PathModelRouter* router)
{
    // The cache stores the node plus one, so that "no node" can be remembered too: node 4 is kept
    // as 5, and a router without a node as 0, which comes back as -1 without another name lookup.
    // A negative answer means not cached yet.
    const int cached = m_routerNode.find(router);
    if (cached >= 0)
        return cached - 1;
    const int node = NodeIndex(router->name);
    m_routerNode.assign(router, node + 1);
    return node;
}

// Adds the node for a source or destination that is neither a router nor a LAN of the graph. False
// means the name is no end host or the host has no LAN to link to; in the second case the node has
// already been added, and Build gives up.
bool GraphPath::AddEndHost(const IPathModel& model, const std::string& name,
                           std::vector<std::string>& connectedLans)
{
    const PathModelDevice* device = model.getDevice(name);
    if (!device || device->deviceKind != kEndHostKind)
        return false;
    NodeRef node;
    node.kind = kEndHostKind;
    node.host = device;
    const int index = static_cast<int>(m_graph->nodes.size());
    m_graph->nodes.push_back(node);
    m_graph->nodeIndex.assign(name, index);
    connectedLans = model.getConnectedLans(*device);
    return !connectedLans.empty();
}

GraphPath::Link_Info* GraphPath::NewLinkInfo(const NodeRef& from, const NodeRef& to,
                                             const PathModelInterface* fromItf,
                                             const PathModelInterface* toItf)
{
    Link_Info& info = *m_graph->NewLinkInfo();
    info.fromNode = from;
    info.toNode = to;
    info.fromInterface = fromItf;
    info.toInterface = toItf;
    return &info;
}

void GraphPath::AddEndHostLinks(int host, const std::vector<std::string>& connectedLans, bool& ok)
{
    // One LAN name without a node, such as a LAN not in use, clears ok and stops the linking;
    // Build then leaves without a first track.
    for (const std::string& lanName : connectedLans) {
        if (!ok)
            return;
        const int lan = NodeIndex(lanName);
        if (lan < 0) {
            ok = false;
            return;
        }
        const NodeRef& h = m_graph->nodes[host];
        const NodeRef& l = m_graph->nodes[lan];
        // Host links weigh 1 in either direction, whatever the bandwidth. The references stay
        // valid because no node is added during this loop.
        m_search->AddLink(host, lan, 1.0, NewLinkInfo(h, l, nullptr, nullptr));
        m_search->AddLink(lan, host, 1.0, NewLinkInfo(l, h, nullptr, nullptr));
    }
}

// Adds the weighted links of the interfaces. A point-to-point connection gives one link, away from
// the interface at hand; the way back comes from the far interface's own turn in the loop. A LAN
// or WAN connection gives both directions at once, since a LAN has no turn of its own.
void GraphPath::AddInterfaceLinks(const IPathModel& model)
{
    const bool tracing = m_trace.isOn();
    const std::vector<const PathModelInterface*> interfaces = model.getInterfaceList();
    // Two links per interface is an estimate for the reservation; an interface with several LAN
    // connections adds more.
    m_search->ReserveLinks(m_search->LinkCount() + 2 * interfaces.size());
    m_routerNode.reserve(m_graph->nodes.size());
    std::vector<const PathModelConnection*> connections;
    for (const PathModelInterface* itf : interfaces) {
        if (!itf) {
            m_trace.write("Error! Interface Pointer lost.");
            continue;
        }
        const PathModelRouter* router = model.getRouter(itf->routerNumber);
        if (!router) {
            m_trace.write("Error! tempRouter Pointer lost.");
            continue;
        }
        if (tracing)
            m_trace.write("Compute Link Weight of interface " + itf->name + " on " + router->name);
        const int from = RouterNode(router);
        // A router that is not in use got no node in Build, so its interfaces add no links.
        if (from < 0)
            continue;
        const double b = static_cast<double>(itf->bandwidth);
        model.getConnections(*itf, connections);
        for (const PathModelConnection* c : connections) {
            if (!c) {
                m_trace.write("Error! Decive Pointer lost.");
                continue;
            }
            if (!c->isSet)
                continue;
            if (c->kind == kPointToPoint) {
                // The two ends can stand in either order. For interface 12 with ends 12 and 40,
                // the first is skipped as its own number and 40 is the far side; the break keeps
                // it to one link.
                for (int end : c->endInterface) {
                    if (end == itf->number)
                        continue;
                    const PathModelInterface* far = model.getInterface(end);
                    if (!far)
                        break;
                    const PathModelRouter* farRouter = model.getRouter(far->routerNumber);
                    if (!farRouter) {
                        m_trace.write("Error! tempToRouter Pointer lost.");
                        continue;
                    }
                    const int to = RouterNode(farRouter);
                    if (to < 0)
                        continue;
                    // Faster links are cheaper: a bandwidth of 1e8 weighs 1, 1e7 weighs 10 and 1e9
                    // weighs 0.1. The division is done in double, so weights below 1 are not cut
                    // to 0.
                    const double w = 1e8 / b;
                    if (tracing)
                        m_trace.write("    Weight " + number(w) + " Link to " + far->name + " on "
                                      + farRouter->name);
                    m_search->AddLink(from, to, w, NewLinkInfo(m_graph->nodes[from], m_graph->nodes[to], itf, far));
                    break;
                }
            } else if (c->kind == kLanKind || c->kind == kWanKind) {
                const int lan = NodeIndex(c->lanName);
                if (lan < 0)
                    continue;
                // Half the point-to-point weight, because crossing a LAN takes two links, one onto
                // it and one off it. Two interfaces of 1e8 give 0.5 + 0.5 = 1, the same as a
                // direct link.
                const double w = 5e7 / b;
                if (tracing)
                    m_trace.write("    Weight " + number(w) + " bandwidth " + std::to_string(itf->bandwidth)
                                  + " Link on " + c->lanName);
                // The LAN side has no interface of its own, so the router's interface is recorded
                // at both ends. CalcGraphPaths2 relies on this when it reads fromInterface on a
                // link from a LAN to a router.
                m_search->AddLink(from, lan, w, NewLinkInfo(m_graph->nodes[from], m_graph->nodes[lan], itf, itf));
                m_search->AddLink(lan, from, w, NewLinkInfo(m_graph->nodes[lan], m_graph->nodes[from], itf, itf));
            }
        }
    }
}

void GraphPath::initialize2()
{
    // Once a search exists, further calls change nothing, even if that search got no track.
    if (m_search)
        return;
    // A model given to the constructor goes before the installed instance.
    const IPathModel* model = m_model ? m_model : IPathModel::instance();
    if (!model)
        return;
    // A graph is kept only while nothing traces: a kept one writes no build lines.
    const unsigned long long revision = model->revision();
    const bool keep = revision != IPathModel::kNoRevision && !m_trace.isOn();
    if (keep) {
        if (auto kept = model->graphCache().Find(revision, m_source, m_destination)) {
            // The kept graph can be shared with other GraphPath objects, so nothing on this route
            // may add nodes or links to it; it is only read for indices and searched.
            m_graph = std::const_pointer_cast<PathGraph>(kept);
            m_search = PathSearch::CreatePrepared(kept->prepared, kept->sourceNode, kept->destinationNode,
                                                  Indices(m_listA), Indices(m_listB), m_trace);
            // If no search can be made from the kept graph, control falls through and a new graph
            // is built.
            if (m_search) {
                m_search->FirstTrack();
                return;
            }
        }
    }
    m_graph = std::make_shared<PathGraph>(m_source, m_destination);
    // Only a graph with prepared search data is kept, because CreatePrepared needs that data to
    // start without the links being added again.
    if (Build(*model) && keep)
        model->graphCache().Keep(revision, m_graph);
}

std::vector<int> GraphPath::Indices(const std::list<std::string>& names) const
{
    std::vector<int> out;
    for (const std::string& name : names) {
        // Names that match no node are dropped without a message, so an unknown entry in either
        // list has no effect on the search.
        const int i = NodeIndex(name);
        if (i >= 0)
            out.push_back(i);
    }
    return out;
}

// True when the search got its first track (and its graph may be kept).
bool GraphPath::Build(const IPathModel& model)
{
    // Cached indices belong to one graph and would point at wrong nodes in the next.
    m_routerNode.clear();
    const std::vector<const PathModelRouter*> routers = model.getRouters();
    const std::vector<const PathModelLan*> lans = model.getLans();
    // The extra two leave room for a source and a destination that are end hosts.
    m_graph->nodes.reserve(routers.size() + lans.size() + 2);
    m_graph->nodeIndex.reserve(routers.size() + lans.size() + 2);

    for (const PathModelRouter* r : routers) {
        if (!r) {
            m_trace.write("Error! Router Pointer lost.");
            continue;
        }
        if (!r->inUse)
            continue;
        NodeRef node;
        node.kind = kRouterKind;
        node.router = r;
        AddNode(node);
    }
    for (const PathModelLan* l : lans) {
        if (!l) {
            m_trace.write("Error! Lan Pointer lost.");
            continue;
        }
        if (!l->inUse)
            continue;
        NodeRef node;
        node.kind = l->kind;
        node.lan = l;
        AddNode(node);
    }

    int sourceHost = -1;
    int destinationHost = -1;
    std::vector<std::string> sourceLans;
    std::vector<std::string> destinationLans;
    // End-host keys view the graph's own copies of the names.
    if (NodeIndex(m_graph->source) < 0) {
        // AddEndHost appends its node, so the current size is the index that node will get.
        sourceHost = static_cast<int>(m_graph->nodes.size());
        if (!AddEndHost(model, m_graph->source, sourceLans))
            return false;
    }
    // When source and destination are the same end host, the name is found here after the first
    // step, so the host is neither added nor linked twice.
    if (NodeIndex(m_graph->destination) < 0) {
        destinationHost = static_cast<int>(m_graph->nodes.size());
        if (!AddEndHost(model, m_graph->destination, destinationLans))
            return false;
    }
    const int source = NodeIndex(m_source);
    const int destination = NodeIndex(m_destination);
    if (source < 0 || destination < 0)
        return false;
    m_graph->sourceNode = source;
    m_graph->destinationNode = destination;

    // The search is created for a fixed number of nodes, so all of them must have been added by
    // now; the links follow.
    m_search = PathSearch::Create(static_cast<int>(m_graph->nodes.size()), source, destination,
                                  Indices(m_listA), Indices(m_listB), m_trace);
    if (!m_search) {
        m_trace.write("Error! m_graph Pointer lost.");
        return false;
    }

    bool ok = true;
    if (sourceHost >= 0)
        AddEndHostLinks(sourceHost, sourceLans, ok);
    if (destinationHost >= 0)
        AddEndHostLinks(destinationHost, destinationLans, ok);
    if (!ok)
        return false;   // a search with no track: it finds nothing
    AddInterfaceLinks(model);
    // The first track needs the complete set of links, so it comes after all AddLink calls, and
    // the prepared data is taken from the search after it.
    m_search->FirstTrack();
    m_graph->prepared = m_search->Prepared();
    return m_graph->prepared != nullptr;
}

// Gives the next path and its cost, or false when there is no search or it yields nothing more.
// The links in path stay owned by the graph and must not be deleted.
bool GraphPath::FindNext(std::list<Link_Info*>& path, double& cost)
{
    if (!m_search)
        return false;
    path.clear();
    std::list<Link_Info*> found;
    // The search gets the flag's address, so it can see a Cancel made while it runs.
    if (!m_search->FindPath(found, cost, &m_cancel))
        return false;
    m_trace.write("FindNext:Find a new path in temp path.");
    const bool tracing = m_trace.isOn();
    // Only pointers move between the lists, and their order from source to destination is
    // unchanged.
    while (!found.empty()) {
        path.push_back(found.front());
        found.pop_front();
        if (tracing)
            m_trace.write("FindNext:Push a link in temp path to path.");
    }
    // The callback runs before the caller gets the path back, and receives the caller's own list.
    if (m_callback)
        m_callback(path, cost, m_user);
    return true;
}

bool GraphPath::Finished() const
{
    // Without a search, as before initialize2 or after a failed build, the answer is true, so a
    // loop on it ends.
    return !m_search || m_search->Empty();
}

void GraphPath::Cancel()
{
    // The flag is atomic so that another thread can set it during a search. Relaxed order is
    // enough because it announces no other data.
    m_cancel.store(1, std::memory_order_relaxed);
}

PathSearchOutcome GraphPath::LastOutcome() const
{
    return m_search ? m_search->LastOutcome() : PathSearchOutcome::NotRun;
}

// Appends one element for a node; the interface matters for routers only. Without it a router's
// element has its name and type but no interface name or address.
void GraphPath::AppendPathElement(const IPathModel* model, const NodeRef& node,
                                  const PathModelInterface* itf, SimPath* path)
{
    if (!model || !path || !node.hasObject())
        return;
    PathElement e;
    if (node.kind == kRouterKind && node.router) {
        e.name = node.router->name;
        e.type = node.router->deviceType;
        if (itf) {
            e.interfaceName = itf->name;
            e.address = dotted(itf->address);
        }
    } else if (node.kind == kEndHostKind && node.host) {
        e.name = node.host->name;
        e.type = kEndHostKind;
    } else if ((node.kind == kLanKind || node.kind == kWanKind) && node.lan) {
        e.name = node.lan->name;
        e.type = node.kind;
        // A LAN or WAN cloud shows its network address, whatever interface leads to it.
        e.address = dotted(node.lan->networkAddress);
    } else {
        // A kind that does not fit the object pointer set still gives an element, with its type
        // and no name.
        e.type = node.kind;
    }
    path->addPathtElement(e);
}

void GraphPath::CalcGraphPaths2(const std::string& source, const std::string& destination,
                                std::vector<SimPath*>& out, int maxPaths,
                                const std::list<std::string>& listA, const std::list<std::string>& listB,
                                PathSearchOutcome* outcome, const IPathModel* model)
{
    GraphPath graph(source, destination, listA, listB, nullptr, nullptr, model);
    graph.initialize2();
    const PathTrace& trace = graph.m_trace;
    const IPathModel* net = model ? model : IPathModel::instance();
    // Only the pointers are dropped: SimPath objects from an earlier call are not deleted and
    // remain the caller's.
    out.clear();
    // The count goes down by one per path, so 3 allows up to three paths and 0 none. A negative
    // count moves away from 0 and in practice lets the search run until it has no more paths.
    while (maxPaths != 0) {
        if (trace.isOn())
            trace.write("CalcGraphPaths2:: compute ways: " + std::to_string(maxPaths));
        std::list<Link_Info*> path;
        double cost = 0.0;
        if (!graph.FindNext(path, cost)) {
            trace.write("CalcGraphPaths::Finding next Path failed.");
            break;
        }
        if (path.empty())
            break;
        trace.write("CalcGraphPaths::::Find next new path.");
        auto sim = std::make_unique<SimPath>();
        sim->setIsPathComplete(true);
        sim->setType(3);
        sim->setForward(true);
        --maxPaths;
        if (!net) {
            trace.write("Error! pGlobalNetworkInfo Pointer lost.");
            continue;
        }
        bool first = true;
        for (const Link_Info* link : path) {
            if (!link) {
                trace.write("Error! pLink Pointer lost.");
                continue;
            }
            if (trace.isOn())
                trace.write("Link: " + link->fromNode.name() + " -> " + link->toNode.name());
            const bool fromRouter = link->fromNode.kind == kRouterKind;
            const bool toRouter = link->toNode.kind == kRouterKind;
            // Both routers are added for each such link, so a router in the middle appears twice,
            // first with its entry and then with its exit interface: R1 to R2 to R3 gives R1, R2,
            // R2, R3.
            if (fromRouter && toRouter) {
                AppendPathElement(net, link->fromNode, link->fromInterface, sim.get());
                // When the sending interface is suppressed, the far router is listed without
                // interface name and address.
                const bool suppressed = link->fromInterface && link->fromInterface->suppress != 0;
                AppendPathElement(net, link->toNode, suppressed ? nullptr : link->toInterface, sim.get());
            } else if (fromRouter) {
                // From a router onto a LAN both ends are added, and the next link off the LAN adds
                // only its far end: R1, LAN, R2.
                AppendPathElement(net, link->fromNode, link->fromInterface, sim.get());
                AppendPathElement(net, link->toNode, link->fromInterface, sim.get());
            } else {
                // On later links this node is already there as the far end of the link before;
                // only a path that starts at a LAN or host has to add it.
                if (first)
                    AppendPathElement(net, link->fromNode, link->fromInterface, sim.get());
                AppendPathElement(net, link->toNode, link->fromInterface, sim.get());
            }
            first = false;
        }
        // Both addresses are derived from the elements, so this must follow the loop, and the
        // description must follow both.
        sim->SetSrcIPByPathElement();
        sim->SetDestIPByPathElement();
        sim->setDescription(sim->getSrcIp() + sim->getDestIp());
        out.push_back(sim.release());   // the caller owns the results
        trace.write("CalcGraphPaths::Add a new path to simpath.");
    }
    // Reports how the last search call ended, also when the loop stopped because maxPaths was used
    // up.
    if (outcome)
        *outcome = graph.LastOutcome();
}

void GraphPath::CalcGraphPaths(const std::string&, const std::string&, std::vector<SimPath*>&, int,
                               const std::list<std::string>&, const std::list<std::string>&)
{
}

void GraphPath::CalcGraphPaths(const std::string&, const std::string&,
                               std::vector<std::vector<std::pair<std::string, int>>>&, int,
                               const std::list<std::string>&, const std::list<std::string>&)
{
}
