/*
 * Recognises subnet names and strips them from a routing path in place.
 */
#include "outside/netmodel/GniHelper.h"

#include "outside/netaddrlib/IpLocation.h"

bool GniHelper::isSubnetName(const std::string& name)
{
    IpLocation location;
    // The slash is required so that other text fromText may accept is not taken for a subnet.
    return name.find('/') != std::string::npos && IpLocation::fromText(name, location);
}

void GniHelper::eraseSubnetFromRoutingPath(RoutingPath& path)
{
    RoutingPath::HopMap& hops = path.getHops();
    for (auto it = hops.begin(); it != hops.end();) {
        if (isSubnetName(it->first)) {
            // erase already returns the next hop, so the increment below is skipped.
            it = hops.erase(it);
            continue;
        }
        if (isSubnetName(it->second.nextDevice))
            it->second.nextDevice.clear();
        ++it;
    }
}
