#pragma once
// What the configuration parser reads from one device's configuration text.
// SNMP communities are secrets: callers keep them out of logs and messages.
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netaddrlib/IpLocation.h"

#include <set>
#include <string>
#include <vector>

enum class DeviceKind { Unknown, Router, L2Switch, L3Switch, Firewall };

const char* DeviceKindName(DeviceKind kind);

enum class SwitchportMode { None, Access, Trunk, Dynamic };

struct ParsedInterface {
    std::string name; // as written: "FastEthernet0/1"
    std::string description;
    IpLocation address; // 0.0.0.0/0.0.0.0 when none
    std::vector<IpLocation> secondaries;
    bool shutdown = false;
    SwitchportMode mode = SwitchportMode::None;
    int accessVlan = 0; // 0: not given (the switch default is 1)
    int nativeVlan = 0;
    std::string allowedVlansText; // "10,20,30-40", "all"; empty when not given
    std::set<int> allowedVlans;   // the text expanded; empty for "all" or none
    std::string speed;
    std::string duplex;
    int bandwidth = 0; // kbit/s, 0 when not given
    std::string nameif; // firewalls' interface name

    bool hasAddress() const { return !address.getAddress().isZero(); }
};

struct ParsedVlan {
    int id = 0;
    std::string name;
};

struct ParsedRoute {
    IpLocation destination;
    IpAddress nextHop;     // zero when the route names only an interface
    std::string interface; // empty when the route names only a next hop
    int distance = 1;
};

struct SnmpCommunity {
    std::string name;
    bool readWrite = false;
};

struct ParsedConfig {
    std::string hostname;
    std::vector<ParsedInterface> interfaces;
    std::vector<ParsedVlan> vlans; // sorted by id
    std::vector<ParsedRoute> staticRoutes;
    IpAddress defaultGateway;
    std::vector<SnmpCommunity> snmpCommunities;
    std::vector<std::string> routingProtocols; // "router ospf 1", in file order
    bool ipRouting = false;                     // "ip routing" seen
    DeviceKind kind = DeviceKind::Unknown;

    const ParsedInterface* findInterface(const std::string& name) const;
};
