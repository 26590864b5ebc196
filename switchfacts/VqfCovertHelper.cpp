/*
 * Translates enum values and texts between the parser's numbering and the model's. Values go
 * through int and a range check, because the two sides number the same things differently and
 * input may lie outside the known values. The fallback for unknown input differs by function, so
 * callers must test for the right one.
 */
#include "switchfacts/VqfCovertHelper.h"

namespace {

const char* const kModeTexts[] = {"trunk", "access", "multi", "dot1q-tunnel", "dynamic_auto", "dynamic_desirable"};
const char* const kEncapTexts[] = {"dot1q", "isl", "negotiate", "dot10", "lane"};

} // namespace

// Shifts by one: 1 to 38 become 0 to 37, and anything else becomes -1.
InterfaceEncapType VqfCovertHelper::covertEncapsulationType(VQF_EncapsulationType_E type)
{
    const int v = type;
    return InterfaceEncapType(v >= 1 && v <= 38 ? v - 1 : -1);
}

switchport_mode VqfCovertHelper::covertSwitchPortMode(SwitchPortMode mode)
{
    const int v = mode;
    return switchport_mode(v >= 0 && v <= 5 ? v : -1);
}

std::string VqfCovertHelper::getSwitchPortModeStr(switchport_mode mode)
{
    const int v = mode;
    return v >= 0 && v <= 5 ? kModeTexts[v] : "unknown_switchport_mode";
}

switchport_mode VqfCovertHelper::getSwitchPortMode(const std::string& text)
{
    // "multi" has a text but no parser value.
    for (int v = 0; v <= 5; ++v)
        if (v != 2 && text == kModeTexts[v])
            return switchport_mode(v);
    return switchport_mode(-1);
}

// Values 0 to 4 stay as they are; 5 stands for unknown, as it does in getTrunkEncapsulationType.
trunk_encapsulation_type VqfCovertHelper::covertTrunkEncapsulationType(TrunkEncapsulationType type)
{
    const int v = type;
    return trunk_encapsulation_type(v >= 0 && v <= 4 ? v : 5);
}

std::string VqfCovertHelper::covertTrunkEncapTypeStr(trunk_encapsulation_type type)
{
    const int v = type;
    return v >= 0 && v <= 4 ? kEncapTexts[v] : "unknowntrunkenc";
}

trunk_encapsulation_type VqfCovertHelper::getTrunkEncapsulationType(const std::string& text)
{
    for (int v = 0; v <= 4; ++v)
        if (text == kEncapTexts[v])
            return trunk_encapsulation_type(v);
    return trunk_encapsulation_type(5);
}

// Shifts up by one, so 4 becomes 5. Out of range gives 0, whereas getChannelGroupMode gives -1 for
// an unknown text.
channel_group_mode VqfCovertHelper::covertChannelGroupMode(ChannelGroupMode mode)
{
    const int v = mode;
    return channel_group_mode(v >= 0 && v <= 4 ? v + 1 : 0);
}

// The position in the table plus one is the result: "desirable" at index 2 gives 3.
channel_group_mode VqfCovertHelper::getChannelGroupMode(const std::string& text)
{
    static const char* const texts[] = {"on", "off", "desirable", "auto", "nonegotiate"};
    for (int v = 0; v < 5; ++v)
        if (text == texts[v])
            return channel_group_mode(v + 1);
    return channel_group_mode(-1);
}

SubInterfaceType VqfCovertHelper::covertSubInterfaceType(VQF_SubInterfaceType_E type)
{
    const int v = type;
    return SubInterfaceType(v >= 1 && v <= 3 ? v - 1 : -1);
}

// The last two values trade places: 3 becomes 4 and 4 becomes 3.
OSPF_NetworkType VqfCovertHelper::covertOspfNetworkType(VQF_IpOSPFNetworkCmd::VQF_NetworkType_E type)
{
    static const int map[] = {0, 1, 2, 4, 3};
    const int v = type;
    return OSPF_NetworkType(v >= 0 && v <= 4 ? map[v] : -1);
}

// Only 1 is kept; every other level becomes 3.
IsisCircuitType VqfCovertHelper::covertIsisCircuitType(VQF_ISTypeCmd::VQF_ISISRouterLevel_E level)
{
    return IsisCircuitType(static_cast<int>(level) == 1 ? 1 : 3);
}

// The numbering follows no fixed offset, so each pair is listed: 3 and 4 swap, 12 becomes 6, and
// unlisted processes become 0.
RoutingProtocolType VqfCovertHelper::covertRoutingProtoclType(VQF_RoutingProcess_E process)
{
    switch (static_cast<int>(process)) {
    case 3: return RoutingProtocolType(4);
    case 4: return RoutingProtocolType(3);
    case 5: return RoutingProtocolType(5);
    case 6: return RoutingProtocolType(7);
    case 7: return RoutingProtocolType(8);
    case 12: return RoutingProtocolType(6);
    default: return RoutingProtocolType(0);
    }
}

// 0 to 2 become 1 to 3; other values give -1.
IpPimMode VqfCovertHelper::getIpPimMode(VQF_IpPimModeCmd::Mode_E mode)
{
    const int v = mode;
    return IpPimMode(v >= 0 && v <= 2 ? v + 1 : -1);
}
