#include "app/browser/DeviceKinds.h"

#include "outside/basekit/QXDeviceFactory.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/WorkspaceModelBuilder.h"

namespace devicekinds {

int SubTypeOf(const netfacts::DeviceInfo& device)
{
    if (device.getSecondaryTypeCode() > 0)
        return device.getSecondaryTypeCode();
    switch (device.getDeviceType()) {
    case netfacts::DeviceInfo::kEndHost: return 1004;
    case netfacts::DeviceInfo::kLayer2Switch: return WorkspaceModelBuilder::kSwitchType;
    default: return WorkspaceModelBuilder::kRouterType;
    }
}

int MainTypeOf(const netfacts::DeviceInfo& device)
{
    return QXDeviceFactory::Instance()->GetMainType(SubTypeOf(device));
}

long long IdOf(const GlobalNetworkInfo& model, const netfacts::DeviceInfo& device)
{
    long long id = 0;
    for (const netfacts::DeviceInfo* d : model.getDevices(0, 0)) {
        ++id;
        if (d == &device)
            return id;
    }
    return 0;
}

} // namespace devicekinds
