#pragma once
// A pair of integers naming one connection point of a device.
#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT ConnectionPoint {
public:
    ConnectionPoint() = default;
    ConnectionPoint(int first, int second) : first(first), second(second) {}

    // By first, then second.
    bool operator<(const ConnectionPoint& o) const;
    bool operator==(const ConnectionPoint& o) const = default;

    int first = 0;
    int second = 0;
};
