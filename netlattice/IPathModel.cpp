#include "netlattice/IPathModel.h"

#include <atomic>

namespace {
std::atomic<const IPathModel*> g_instance{nullptr};
}

std::vector<const PathModelConnection*> IPathModel::getConnections(const PathModelInterface& itf) const
{
    std::vector<const PathModelConnection*> out;
    out.reserve(itf.connections.size());
    for (const PathModelConnection& c : itf.connections)
        out.push_back(&c);
    return out;
}

std::vector<std::string> IPathModel::getConnectedLans(const PathModelDevice& device) const
{
    return device.connectedLans;
}

const IPathModel* IPathModel::instance()
{
    return g_instance.load(std::memory_order_acquire);
}

void IPathModel::setInstance(const IPathModel* model)
{
    g_instance.store(model, std::memory_order_release);
}
