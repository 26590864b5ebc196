/*
 * Exchanges device, port and type together, keeping each end's values matched.
 */
#include "switchfacts/ConnectRelation.h"

#include <utility>

void ConnectRelation::swapEnds()
{
    std::swap(deviceA, deviceB);
    std::swap(portA, portB);
    std::swap(typeA, typeB);
}
