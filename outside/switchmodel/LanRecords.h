#pragma once
// The records of the three layer-2 domain tables, each with the LAN it
// belongs to. Their text form is one line per record, the fields joined by
// ",", with '%', ',', CR and LF inside a field escaped as %25, %2C, %0D, %0A.
#include <string>
#include <vector>

// A switch of a LAN.
struct CLanSwitchRecord {
    std::string lan;
    std::string switchName;
    std::string manageIp;

    static constexpr const char* table = "lanswitch";
    std::vector<std::string> Fields() const { return {lan, switchName, manageIp}; }
    bool SetFields(const std::vector<std::string>& f);
    bool operator==(const CLanSwitchRecord&) const = default;
};

// One IP-to-MAC entry of a LAN, seen on a device's port.
struct CIp2MacRecord {
    std::string lan;
    std::string ip;
    std::string mac;
    std::string deviceName;
    std::string portName;

    static constexpr const char* table = "oneiptable";
    std::vector<std::string> Fields() const { return {lan, ip, mac, deviceName, portName}; }
    bool SetFields(const std::vector<std::string>& f);
    bool operator==(const CIp2MacRecord&) const = default;
};

// One layer-2 connection of a LAN between two device ports.
struct CL2ConnRecord {
    std::string lan;
    std::string deviceA;
    std::string portA;
    int typeA = 1009;
    std::string deviceB;
    std::string portB;
    int typeB = 1009;

    static constexpr const char* table = "l2connection";
    std::vector<std::string> Fields() const
    {
        return {lan, deviceA, portA, std::to_string(typeA), deviceB, portB, std::to_string(typeB)};
    }
    bool SetFields(const std::vector<std::string>& f);
    bool operator==(const CL2ConnRecord&) const = default;
};

// The connections a new one contradicts (another end already on one of its
// ports); the new one replaces them.
struct ConnectRelationContradict {
    std::vector<CL2ConnRecord> replaced;
};
