#pragma once
// The short-lived device record that carries a device setting while a sync
// string is read or written: main type 1000, sub type 0.
#include <string>

#include "switchfacts/ConfDeviceInfo.h"

class TempDeviceInfo : public ConfDeviceInfo {
public:
    static constexpr int kMainType = 1000;
    explicit TempDeviceInfo(const std::string& name) : ConfDeviceInfo(kMainType, name) {}
    int getMainType() const override { return kMainType; }
    int getSubType() const override { return 0; }
};
