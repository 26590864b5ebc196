#pragma once
// Values of one interface that are kept with a device's access setting.
#include <cstdint>
#include <string>

#include "outside/basekit/MacAddress.h"
#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT InterfaceSetting {
public:
    // Bits of userModifiedFlags.
    enum : std::uint8_t {
        MacAddressSet = 0x08,
        StatusSet = 0x10,
        MibIndexSet = 0x20,
        BandwidthDiffers = 0x40, // differs from the device's own port speed
    };

    explicit InterfaceSetting(std::string name = std::string()) : name(std::move(name)) {}

    std::string name;
    int liveStatus = 1;
    int mibIndex = -1;
    int bandwidth = -1;
    std::uint8_t userModifiedFlags = 0;
    MacAddress macAddress;
    bool ifModified = false; // not yet stored in the database
};
