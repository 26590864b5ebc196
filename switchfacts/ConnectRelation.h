#pragma once
// One layer-2 connection between two ends, each a device, a port of it and
// the device's main type (1009 switch, 1004 end system). The integer members
// are carried along for the host and not interpreted here.
#include <string>

#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT ConnectRelation {
public:
    ConnectRelation() = default;

    // An end system at either end.
    bool touchesEndSystem() const { return typeA == 1004 || typeB == 1004; }
    // Exchanges the two ends; the integer members stay.
    void swapEnds();

    int firstInt = 0;
    std::string deviceA;
    std::string portA;
    std::string deviceB;
    std::string portB;
    int secondInt = 256;
    int thirdInt = 0;
    int fourthInt = 0;
    int typeA = 1009;
    int typeB = 1009;
    int fifthInt = 0;
    int sixthInt = 0;
};
