#pragma once
// Questions about the device symbols a map command is given.
namespace graphics {
class CCompBase;
class CCompDevice;
} // namespace graphics

class CTopoSelDev {
public:
    // The unknown device (type 1036) that comp is, when its name is an
    // address a host can carry (strict dotted IPv4); else null.
    static graphics::CCompDevice* GetUnknowDevWithValidIpEx(graphics::CCompBase* comp);
};
