#pragma once
// LAN media types and their names.
#include <string>

#include "netlattice/NetlatticeExport.h"

class NETLATTICE_EXPORT LanType {
public:
    static constexpr int LAN_TYPE_UNKNOWN = -1;
    static constexpr int LAN_TYPE_ETHERNET = 0;
    static constexpr int LAN_TYPE_TOKENRING = 1;
    static constexpr int LAN_TYPE_FDDI = 2;
    static constexpr int LAN_TYPE_EXTENDED_LAN = 3;
    static constexpr int LAN_TYPE_VIRTUAL_TOKENRING = 4;
    static constexpr int LAN_TYPE_ATM = 5;
    static constexpr int LAN_TYPE_WanCloud = 6;
    static constexpr int LAN_TYPE_CHANNEL = 7;

    LanType& operator=(const LanType&) { return *this; }

    // Empty for a value outside the table.
    static std::string ToString(int type);
    // Case-insensitive; -1 for a text outside the table.
    static int StringTo(const char* text);
};
