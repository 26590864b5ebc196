/*
 * Derives a device's codes from its record class first and its main type second, so CodeOf builds
 * on KindOf.
 */
#include "outside/netfacts/DeviceTypeCode.h"

#include "outside/netfacts/EndhostServer.h"
#include "outside/netfacts/RouterInfo.h"
#include "switchfacts/SwitchInfo.h"

int DeviceTypeCode::KindOf(const DeviceInfo& device)
{
    if (dynamic_cast<const RouterInfo*>(&device))
        return kRouter;
    if (dynamic_cast<const SwitchInfo*>(&device))
        return kLayer2Switch;
    if (dynamic_cast<const EndhostServer*>(&device))
        return kEndHost;
    return 0;
}

int DeviceTypeCode::CodeOf(const DeviceInfo& device)
{
    const int kind = KindOf(device);
    // Only a router record can become a firewall: with main type 1002 its kind stays 2 and its
    // code is 2002.
    if (kind == kRouter && device.getMainType() == kFirewallMainType)
        return kFirewall;
    return kind;
}
