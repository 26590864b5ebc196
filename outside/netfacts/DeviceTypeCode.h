#pragma once
// The codes by which the readers of the network model sort its device records,
// both given by the record's class and main type:
// - the device kind: 2 router or firewall, 2060 layer-2 switch, 3 end host;
// - the type code that the object store keeps: 2 router (layer-3 switches
//   too), 2002 firewall, 2060 layer-2 switch, 3 end host.
// Records of any other kind have neither (0).
class DeviceInfo;

class DeviceTypeCode {
public:
    static constexpr int kRouter = 2;
    static constexpr int kFirewall = 2002;
    static constexpr int kLayer2Switch = 2060;
    static constexpr int kEndHost = 3;

    // Main types of the records.
    static constexpr int kRouterMainType = 1000;
    static constexpr int kLayer3SwitchMainType = 1001;
    static constexpr int kFirewallMainType = 1002;
    static constexpr int kEndHostMainType = 1004;
    static constexpr int kSwitchMainType = 1009;

    static int KindOf(const DeviceInfo& device);
    static int CodeOf(const DeviceInfo& device);
};
