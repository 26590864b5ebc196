#pragma once
// Two small reply rows of the device-setting sync; their line is the name
// and the two numbers, each followed by ",".
#include <string>

// A device row: name, sub type, CMDB server identifier.
struct DeviceItemFromServer {
    std::string name;
    int first = 0;
    int second = 0;
};

// A setting group row: group name, group identifier (-1 for a group every
// user sees), property.
struct DeviceSettingGroupFromServer {
    std::string name;
    int first = 0;
    int second = 0;
};
