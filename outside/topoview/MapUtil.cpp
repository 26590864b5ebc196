/*
 * Derives the paths of device configurations kept beside a map file, and translates between model
 * devices and the numeric types of map symbols.
 */
#include "outside/topoview/MapUtil.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

#include "outside/graphics/CCompBase.h"

#include <filesystem>

std::string MapUtil::GetMapConfigPath(const std::string& mapFilePath)
{
    if (mapFilePath.empty())
        return {};
    const std::filesystem::path p(mapFilePath);
    // For "/w/maps/net.xmap" this gives "/w/maps/net_config". stem() drops just the last
    // extension, so "net.v2.xmap" would give "net.v2_config".
    return (p.parent_path() / (p.stem().string() + "_config")).string();
}

std::string MapUtil::GetMapConfigPathOfDevice(const std::string& mapFilePath, const std::string& deviceName)
{
    // Device names come from maps that other users send: they never leave
    // the map's folder.
    if (deviceName.empty() || deviceName == "." || deviceName == ".." ||
        deviceName.find_first_of("/\\") != std::string::npos || deviceName.find('\0') != std::string::npos)
        return {};
    const std::string folder = GetMapConfigPath(mapFilePath);
    if (folder.empty())
        return {};
    return (std::filesystem::path(folder) / (deviceName + ".config")).string();
}

// Null is accepted and gives false. The kind is checked first because the type range is meant for
// device symbols.
bool MapUtil::IsL3Device(const graphics::CCompBase* comp)
{
    return comp && comp->GetKind() == graphics::KIND_DEVICE && comp->GetType() >= 1000 && comp->GetType() <= 1002;
}

int MapUtil::MapDeviceType(const ConfDeviceInfo& device)
{
    switch (DeviceTypeCode::KindOf(device)) {
    // A firewall is of router kind, so its code has to be looked at to tell 1002 from 1000.
    case DeviceTypeCode::kRouter: return DeviceTypeCode::CodeOf(device) == DeviceTypeCode::kFirewall ? 1002 : 1000;
    case DeviceTypeCode::kLayer2Switch: return 1009;
    case DeviceTypeCode::kEndHost: return 1004;
    default: return -1;
    }
}
