#pragma once
// A neighbour of a device: the device and the two ports of the link. The
// pointers are not owned.
#include "switchfacts/SwitchfactsExport.h"

class DeviceInfo;
class NetworkPort;

class SWITCHFACTS_EXPORT DeviceNbr {
public:
    DeviceNbr(DeviceInfo* device, NetworkPort* firstPort, NetworkPort* secondPort)
        : device(device), firstPort(firstPort), secondPort(secondPort) {}

    DeviceInfo* device;
    NetworkPort* firstPort;
    NetworkPort* secondPort;
};
