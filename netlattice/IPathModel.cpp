/*
 * Gives a path model its graph cache, its default connection and LAN lists, and the process-wide
 * pointer to the current model.
 */
#include "netlattice/IPathModel.h"

#include <atomic>

#include "netlattice/PathGraph.h"

namespace {
std::atomic<const IPathModel*> g_instance{nullptr};
}

IPathModel::IPathModel() : m_graphCache(std::make_unique<PathGraphCache>()) {}

// Defined here because unique_ptr can delete PathGraphCache only where that type is complete.
IPathModel::~IPathModel() = default;

void IPathModel::getConnections(const PathModelInterface& itf,
                                std::vector<const PathModelConnection*>& out) const
{
    out.clear();
    for (const PathModelConnection& c : itf.connections)
        out.push_back(&c);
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
    // Pairs with the acquire in instance(): a thread that sees the pointer also sees the model's
    // earlier writes.
    g_instance.store(model, std::memory_order_release);
}
