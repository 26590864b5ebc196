#pragma once
// How to reach a device by SNMP: communities, version (0 v1, 1 v2c), UDP
// port, and the limits of one request.
#include <string>

struct SnmpProperty {
    SnmpProperty() = default;
    SnmpProperty(std::string readCommunity, std::string writeCommunity, int version, int port)
        : readCommunity(std::move(readCommunity)), writeCommunity(std::move(writeCommunity)), version(version),
          port(port)
    {
    }

    std::string readCommunity;
    std::string writeCommunity;
    int version = 1;
    int port = 161;
    int timeoutMs = 1500;   // per try
    int retries = 1;
};
