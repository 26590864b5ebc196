/*
 * Narrows a map component to a device of type 1036 and returns it only if its GetDevNmgrID() text,
 * or its name when that is empty, passes the host address check.
 */
#include "outside/topoview/CTopoSelDev.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/netaddrlib/IpAddress.h"

namespace {
constexpr int kUnknownDeviceType = 1036;
}

graphics::CCompDevice* CTopoSelDev::GetUnknowDevWithValidIpEx(graphics::CCompBase* comp)
{
    auto* device = dynamic_cast<graphics::CCompDevice*>(comp);
    if (!device || device->GetType() != kUnknownDeviceType)
        return nullptr;
    const std::string& name = device->GetDevNmgrID().empty() ? device->GetName() : device->GetDevNmgrID();
    return IpAddress::isValidIpAddressForHost(name) ? device : nullptr;
}
