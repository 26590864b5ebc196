#pragma once
// A port of a switch symbol (kind 8, type 1023). The switch owns its ports.
#include "outside/graphics/CCompBase.h"

namespace graphics {

class CCompSwitchPort : public CCompBase {
public:
    explicit CCompSwitchPort(const std::string& portName = {});

    const std::string& GetPortName() const { return GetName(); }
    // The workspace key of the switch that holds the port, or empty.
    std::string GetSwitchName() const;

    const char* TagName() const override { return "port"; }
};

} // namespace graphics
