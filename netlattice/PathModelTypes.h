#pragma once
// The records of the network model that the path graph is built from. The
// model (IPathModel) owns them; the graph and its link records only point
// at them, so the model must outlive every GraphPath built on it.
#include <cstdint>
#include <string>
#include <vector>

struct PathModelRouter {
    std::string name;
    int number = 0;          // the router number that interfaces refer to
    bool inUse = true;
    int deviceType = 2;      // the device type shown in path elements
};

struct PathModelLan {
    std::string name;
    int kind = 7;            // 7 LAN, 108 WAN cloud
    bool inUse = true;
    uint32_t networkAddress = 0;   // host byte order, without mask
};

// A device of the model; only end hosts (device kind 3) become endpoints.
struct PathModelDevice {
    std::string name;
    int deviceKind = 3;
    std::vector<std::string> connectedLans;   // in the model's order
};

struct PathModelConnection {
    bool isSet = true;
    int kind = 5;            // 5 point-to-point, 7 LAN, 108 WAN
    std::string lanName;     // for kinds 7 and 108
    int endInterface[2] = {-1, -1};   // interface numbers of the two ends
};

struct PathModelInterface {
    int number = 0;
    std::string name;
    int routerNumber = 0;
    // The routing metric figure; the store's own bandwidth figure is kept
    // elsewhere and never read by the graph.
    long long bandwidth = 0;
    uint32_t address = 0;    // host byte order, without mask
    // Non-zero: a router-to-router hop over this interface leaves the far
    // router's path element without an interface.
    int suppress = 0;
    std::vector<PathModelConnection> connections;
};
