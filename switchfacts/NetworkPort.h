#pragma once
// A port of a device: a plain value, copied whole.
#include <string>

#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT NetworkPort {
public:
    enum PortType { UnknownPort = 0, SwitchPortType = 1 };

    NetworkPort(int portType, std::string name) : portType(portType), name(std::move(name)) {}

    int portType;
    int portId = 0;      // switch ports take the next interface identifier
    std::string name;
    int speed = 10000;
    bool portFlag = false;
};
