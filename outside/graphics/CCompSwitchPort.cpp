/*
 * Keeps the port's name as the component name and gets the switch's key from the parent, or an
 * empty string without a device parent.
 */
#include "outside/graphics/CCompSwitchPort.h"

#include "outside/graphics/CCompDevice.h"

namespace graphics {

CCompSwitchPort::CCompSwitchPort(const std::string& portName) : CCompBase(KIND_PORT, TYPE_SWITCH_PORT)
{
    SetName(portName);
}

std::string CCompSwitchPort::GetSwitchName() const
{
    const auto* sw = dynamic_cast<const CCompDevice*>(GetParentComp());
    return sw ? sw->GetDevNmgrID() : std::string();
}

} // namespace graphics
