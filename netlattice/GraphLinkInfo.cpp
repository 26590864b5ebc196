/*
 * Names a graph node from whichever of its object pointers is set.
 */
#include "netlattice/GraphLinkInfo.h"

const std::string& NodeRef::name() const
{
    static const std::string kNone;
    if (router)
        return router->name;
    if (lan)
        return lan->name;
    if (host)
        return host->name;
    return kNone;
}
