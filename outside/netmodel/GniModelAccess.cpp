/*
 * Answers an address lookup in two steps, address to interface and then interface to its router.
 */
#include "outside/netmodel/GniModelAccess.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

GniModelAccess::~GniModelAccess()
{
    // Withdraws only itself; a newer view installed meanwhile stays current.
    if (GetCurrentGNI() == this)
        SetCurrentGNI(nullptr);
}

bool GniModelAccess::getInterface(const std::string& address, GniInterface& out) const
{
    const AnInterfaceInfo* itf = m_model.getInterface(address);
    if (!itf)
        return false;
    const RouterInfo* router = m_model.getRouter(itf->getRouterNumber(), false);
    if (!router)
        return false;
    // Filled only once both lookups have succeeded.
    out.device = router->name;
    out.name = itf->getName();
    return true;
}
