/*
 * Makes and frees the shared interface-type table; exchanging an atomic flag lets just one of
 * several repeated calls do the work.
 */
#include "outside/confparse/QxParserUtil.h"

#include "outside/netaddrlib/InterfaceTypeCfg.h"

#include <atomic>

namespace {
std::atomic<bool> g_made{false};
}

void QxParserUtil::createParserResource()
{
    if (!g_made.exchange(true))
        InterfaceTypeCfg::Instance();
}

void QxParserUtil::destroyParserResource()
{
    if (g_made.exchange(false))
        InterfaceTypeCfg::Destroy();
}

bool QxParserUtil::hasParserResource()
{
    return g_made.load();
}
