/*
 * Keeps the installed network model in one process-wide atomic pointer and answers address lookups
 * from a map by exact text.
 */
#include "outside/netmodel/GniAccess.h"

#include <atomic>

namespace {

std::atomic<IGniAccess*>& current()
{
    static std::atomic<IGniAccess*> model{nullptr};
    return model;
}

} // namespace

IGniAccess* GetCurrentGNI() { return current().load(); }

void SetCurrentGNI(IGniAccess* model) { current().store(model); }

bool GniAddressTable::getInterface(const std::string& address, GniInterface& out) const
{
    const auto it = m_byAddress.find(address);
    if (it == m_byAddress.end())
        return false;
    // Written only on a hit.
    out = it->second;
    return true;
}
