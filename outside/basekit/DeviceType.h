#pragma once
// The main device types in the order the program lists them, with their
// display names.
#include <string>
#include <vector>

class DeviceType {
public:
    static void GetMainDevTypes(std::vector<int>& codes, std::vector<std::string>& names);
};
