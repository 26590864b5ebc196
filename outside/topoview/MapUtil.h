#pragma once
// Where a map keeps its own copies of device configurations, and which map
// components are layer-3 devices.
#include <string>

namespace graphics { class CCompBase; }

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
};
