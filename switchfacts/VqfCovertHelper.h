#pragma once
// Conversions between the configuration parser's enumerations and the
// layer-2 model's codes and texts, used when a parsed switch configuration
// becomes records. Both sides are known here by their numeric values only.
#include <string>

#include "switchfacts/SwitchfactsExport.h"

// The configuration parser's enumerations (values only).
enum VQF_EncapsulationType_E : int {};
enum SwitchPortMode : int {};
enum TrunkEncapsulationType : int {};
enum ChannelGroupMode : int {};
enum VQF_SubInterfaceType_E : int {};
enum VQF_RoutingProcess_E : int {};
struct VQF_IpOSPFNetworkCmd {
    enum VQF_NetworkType_E : int {};
};
struct VQF_ISTypeCmd {
    enum VQF_ISISRouterLevel_E : int {};
};
struct VQF_IpPimModeCmd {
    enum Mode_E : int {};
};

// The model's enumerations (values only; -1 and the like are "none").
enum InterfaceEncapType : int {};
enum switchport_mode : int {};
enum trunk_encapsulation_type : int {};
enum channel_group_mode : int {};
enum SubInterfaceType : int {};
enum OSPF_NetworkType : int {};
enum IsisCircuitType : int {};
enum RoutingProtocolType : int {};
enum IpPimMode : int {};

class SWITCHFACTS_EXPORT VqfCovertHelper {
public:
    static InterfaceEncapType covertEncapsulationType(VQF_EncapsulationType_E type);
    static switchport_mode covertSwitchPortMode(SwitchPortMode mode);
    static std::string getSwitchPortModeStr(switchport_mode mode);
    static switchport_mode getSwitchPortMode(const std::string& text);
    static trunk_encapsulation_type covertTrunkEncapsulationType(TrunkEncapsulationType type);
    static std::string covertTrunkEncapTypeStr(trunk_encapsulation_type type);
    static trunk_encapsulation_type getTrunkEncapsulationType(const std::string& text);
    static channel_group_mode covertChannelGroupMode(ChannelGroupMode mode);
    static channel_group_mode getChannelGroupMode(const std::string& text);
    static SubInterfaceType covertSubInterfaceType(VQF_SubInterfaceType_E type);
    static OSPF_NetworkType covertOspfNetworkType(VQF_IpOSPFNetworkCmd::VQF_NetworkType_E type);
    static IsisCircuitType covertIsisCircuitType(VQF_ISTypeCmd::VQF_ISISRouterLevel_E level);
    static RoutingProtocolType covertRoutingProtoclType(VQF_RoutingProcess_E process);
    static IpPimMode getIpPimMode(VQF_IpPimModeCmd::Mode_E mode);
};
