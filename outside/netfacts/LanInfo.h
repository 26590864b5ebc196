#pragma once
// A LAN or WAN cloud of the network model.
#include <cstdint>
#include <string>

struct LanInfo {
    std::string name;
    int kind = 7;                    // 7 LAN, 108 WAN cloud
    bool inUse = true;
    std::uint32_t networkAddress = 0;   // host order, without mask
};
