#pragma once
// What lies at the far side of a network port: a LAN, a WAN cloud or a
// device with its interface.
#include <string>

#include "netlattice/NetlatticeExport.h"

class NETLATTICE_EXPORT PortNeighbor {
public:
    PortNeighbor();

    void SetLanNeighbor(const char* name, const char* text);
    void SetWanNeighbor(const char* name, const char* text);
    void SetDeviceNeighbor(const char* name, const char* interface, const char* text, int kind);
    bool IsNotLanOrWan() const;

    std::string neighborName;
    std::string neighborInterface;
    std::string neighborText;
    int neighborKind;
};
