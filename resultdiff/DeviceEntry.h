#pragma once
// A device named in tasks, analysis inputs and result headers. Ordered by the
// name alone, byte by byte, so a set holds one entry per device name.
#include <string>

struct DeviceEntry {
    std::string name;
    int type = 0;

    bool operator<(const DeviceEntry& o) const { return name < o.name; }
    bool operator==(const DeviceEntry& o) const { return name == o.name && type == o.type; }
};
