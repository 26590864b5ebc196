#pragma once
// A switch port of the network model: a port of a layer-2 switch, or a
// switch port of a router. Owned by its device.
#include <string>

// The device records live in namespace netfacts: the layer-2 library has
// device records of the same names, and a program links both.
namespace netfacts {

struct SwitchPort {
    std::string name;
    int bandwidth = 0;
    int mibIndex = 0;
    int status = 0;      // the port's status number; above 0 is up
};

} // namespace netfacts
