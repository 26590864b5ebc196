/*
 * Hands a path query to the search function the program has installed and passes the results on as
 * heap objects. SetSearch and CalcGraphPaths share one process-wide slot under a mutex, and a
 * search has to be set before a query can yield anything.
 */
#include "outside/datasteward/GNIGraphPath.h"

#include <memory>
#include <mutex>

namespace datasteward {

namespace {

struct Installed {
    std::mutex lock;
    GNIGraphPath::Search search;
};

Installed& installed()
{
    static Installed i;
    return i;
}

} // namespace

void GNIGraphPath::SetSearch(Search search)
{
    std::lock_guard<std::mutex> g(installed().lock);
    installed().search = std::move(search);
}

int GNIGraphPath::CalcGraphPaths(const GlobalNetworkInfo* model, const std::string& source,
                                 const std::string& destination, std::vector<RoutingPath*>& out, int maxPaths,
                                 const std::list<std::string>& listA, const std::list<std::string>& listB)
{
    // Copied under the lock but called outside it, so a long search does not hold up SetSearch; a
    // running search goes on with its copy.
    Search search;
    {
        std::lock_guard<std::mutex> g(installed().lock);
        search = installed().search;
    }
    if (!search || !model || maxPaths == 0)
        return 0;
    std::vector<RoutingPath> found;
    search(model, source, destination, found, maxPaths, listA, listB);
    for (RoutingPath& p : found)
        out.push_back(std::make_unique<RoutingPath>(std::move(p)).release());   // the caller owns them
    return static_cast<int>(found.size());
}

} // namespace datasteward
