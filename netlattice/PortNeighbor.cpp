/*
 * Fills the record of a port's far side; the LAN and WAN setters go through the device setter with
 * kinds 7 and 108, the two values that IsNotLanOrWan tests.
 */
#include "netlattice/PortNeighbor.h"

namespace {
// Null becomes an empty string, because building a std::string from a null pointer is undefined.
std::string text(const char* s)
{
    return s ? std::string(s) : std::string();
}
} // namespace

PortNeighbor::PortNeighbor() : neighborKind(-1) {}

void PortNeighbor::SetLanNeighbor(const char* name, const char* description)
{
    SetDeviceNeighbor(name, "", description, 7);
}

void PortNeighbor::SetWanNeighbor(const char* name, const char* description)
{
    SetDeviceNeighbor(name, "", description, 108);
}

void PortNeighbor::SetDeviceNeighbor(const char* name, const char* interface, const char* description,
                                     int kind)
{
    neighborName = text(name);
    neighborInterface = text(interface);
    neighborText = text(description);
    neighborKind = kind;
}

bool PortNeighbor::IsNotLanOrWan() const
{
    // Also true for the initial -1, before a setter has run.
    return neighborKind != 7 && neighborKind != 108;
}
