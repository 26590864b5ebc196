#pragma once
// Where a map keeps its own copies of device configurations, and which map
// components are layer-3 devices.
#include <string>

namespace graphics { class CCompBase; }
class ConfDeviceInfo;

class MapUtil {
public:
    // "<folder of the map>/<map file name without extension>_config"; empty
    // for an empty path.
    static std::string GetMapConfigPath(const std::string& mapFilePath);
    // The configuration file of a device inside the map's folder, or empty
    // when the name cannot be a file name there (separators, "..", empty).
    static std::string GetMapConfigPathOfDevice(const std::string& mapFilePath, const std::string& deviceName);
    // Device symbols of main types 1000 to 1002.
    static bool IsL3Device(const graphics::CCompBase* comp);
    // The map's device type of a device of the workspace model: 1000 router,
    // 1002 firewall, 1009 switch, 1004 end host; -1 for anything else.
    static int MapDeviceType(const ConfDeviceInfo& device);
};
