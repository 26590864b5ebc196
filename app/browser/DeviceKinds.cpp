/*
 * Derives a device's sub type, main type and number from its record, the device factory and the
 * model's device order.
 */
#include "app/browser/DeviceKinds.h"

#include "outside/basekit/QXDeviceFactory.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

namespace devicekinds {

int SubTypeOf(const ConfDeviceInfo& device)
{
    return device.getSubType() > 0 ? device.getSubType() : device.getMainType();
}

int MainTypeOf(const ConfDeviceInfo& device)
{
    return QXDeviceFactory::Instance()->GetMainType(SubTypeOf(device));
}

long long IdOf(const GlobalNetworkInfo& model, const ConfDeviceInfo& device)
{
    long long id = 0;
    // Compares addresses, not names, so a copy of a record gives 0. The counting must match that
    // of ObjectBrowser::Fill.
    for (const ConfDeviceInfo* d : model.getDevices(0, 0)) {
        ++id;
        if (d == &device)
            return id;
    }
    return 0;
}

} // namespace devicekinds
