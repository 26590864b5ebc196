#include "outside/worksetstore/ModelDeviceList.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

std::vector<ModelDevice> ListModelDevices(const GlobalNetworkInfo& model)
{
    std::vector<ModelDevice> out;
    for (netfacts::DeviceInfo* d : model.getDevices(0, 0))
        out.push_back({d->getName(), d->getSecondaryTypeCode()});
    return out;
}
