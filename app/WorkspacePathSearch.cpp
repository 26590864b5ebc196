#include "app/WorkspacePathSearch.h"

#include <memory>

#include "netlattice/GniPathModel.h"
#include "netlattice/GraphPath.h"
#include "outside/datasteward/GNIGraphPath.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

namespace {

std::string Dotted(std::uint32_t a)
{
    if (a == 0)
        return std::string();
    return std::to_string(a >> 24) + '.' + std::to_string((a >> 16) & 0xff) + '.' +
           std::to_string((a >> 8) & 0xff) + '.' + std::to_string(a & 0xff);
}

bool IsLan(const NodeRef& n) { return n.lan != nullptr; }

// One hop per device left: a link between two devices, or a link into a LAN
// followed by the link out of it.
RoutingPath ToRoutingPath(const GraphPath::Path& links, std::int64_t id)
{
    RoutingPath path(id);
    path.setCompleted(true);
    const std::vector<const GraphLinkInfo*> l(links.begin(), links.end());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const GraphLinkInfo* link = l[i];
        if (!link || IsLan(link->fromNode))
            continue;
        RoutingHop hop;
        hop.device = link->fromNode.name();
        if (link->fromNode.router && link->fromInterface)
            hop.outInterface = link->fromInterface->name;
        const GraphLinkInfo* in = link;
        if (IsLan(link->toNode) && i + 1 < l.size() && l[i + 1])
            in = l[i + 1];   // out of the LAN into the next device
        hop.nextDevice = in->toNode.name();
        // A link out of a LAN names the reached router's interface as its own.
        const PathModelInterface* entered = IsLan(in->fromNode) ? in->fromInterface : in->toInterface;
        if (in->toNode.router && entered)
            hop.nextHopAddr = Dotted(entered->address);
        if (path.getHops().empty()) {
            path.setStartDevice(hop.device);
            if (link->fromNode.router && link->fromInterface)
                path.setSrcIp(Dotted(link->fromInterface->address));
        }
        path.setDestIp(hop.nextHopAddr);
        path.addHop(hop);
    }
    return path;
}

} // namespace

void WorkspacePathSearch::Install()
{
    datasteward::GNIGraphPath::SetSearch(&WorkspacePathSearch::Search);
}

void WorkspacePathSearch::Remove()
{
    datasteward::GNIGraphPath::SetSearch(nullptr);
}

void WorkspacePathSearch::Search(const GlobalNetworkInfo* model, const std::string& source,
                                 const std::string& destination, std::vector<RoutingPath>& out, int maxPaths,
                                 const std::list<std::string>& listA, const std::list<std::string>& listB)
{
    if (!model)
        return;
    // The installed view when it shows this model at its revision (its graphs
    // are kept between searches); else a view made for this search.
    const auto* installed = dynamic_cast<const GniPathModel*>(IPathModel::instance());
    std::unique_ptr<GniPathModel> own;
    const IPathModel* view = installed;
    if (!installed || &installed->model() != model || installed->revision() != model->getRevision()) {
        own = std::make_unique<GniPathModel>(*model);
        view = own.get();
    }
    GraphPath graph(source, destination, listA, listB, nullptr, nullptr, view);
    graph.initialize2();
    GraphPath::Path links;
    double cost = 0;
    while (maxPaths != 0 && graph.FindNext(links, cost)) {
        out.push_back(ToRoutingPath(links, static_cast<std::int64_t>(out.size())));
        --maxPaths;
    }
}
