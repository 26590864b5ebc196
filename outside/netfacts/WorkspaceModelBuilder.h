#pragma once
// Builds the network model of a workspace from its configuration files: one
// device per "*.config" file (routers, firewalls and layer-3 switches as
// routers with their interfaces, layer-2 switches with their ports and
// management address), then the LANs and point-to-point links that the
// interfaces' subnets give. A file that does not parse is reported and
// skipped; the other files still build.
#include <string>
#include <vector>

#include "outside/netfacts/DeviceTypeCode.h"

class GlobalNetworkInfo;
struct ParsedConfig;

struct WorkspaceBuildFailure {
    std::string file;   // the file name, without folder
    std::string reason;
};

struct WorkspaceBuildReport {
    int devices = 0;    // devices added
    std::vector<WorkspaceBuildFailure> failures;
    // Files of the folder that are read neither as configurations nor as
    // switch records (say "r1.cfg"), in name order.
    std::vector<std::string> unread;
};

class WorkspaceModelBuilder {
public:
    // Main types of the device records that the builder makes.
    static constexpr int kRouterType = DeviceTypeCode::kRouterMainType;
    static constexpr int kLayer3SwitchType = DeviceTypeCode::kLayer3SwitchMainType;
    static constexpr int kFirewallType = DeviceTypeCode::kFirewallMainType;
    static constexpr int kSwitchType = DeviceTypeCode::kSwitchMainType;

    static constexpr const char* kConfigExtension = ".config";
    // The switch records that share the configuration folder.
    static constexpr const char* kSwitchRecordExtension = ".confDevInfo";

    // Every configuration file of the folder, in name order, then the LANs.
    // False when the folder cannot be read; files that fail only land in the report.
    static bool BuildFromFolder(const std::string& configFolder, GlobalNetworkInfo& model,
                                WorkspaceBuildReport& report);
    // The same without the LANs, for a builder that adds devices of its own
    // (end hosts) before it calls BuildLans.
    static bool ReadFolder(const std::string& configFolder, GlobalNetworkInfo& model, WorkspaceBuildReport& report);
    // One parsed configuration; fileName is recorded as the device's
    // configuration file and names the device when the text has no host name.
    // False (model unchanged) when the name is empty or already taken.
    static bool AddDevice(const ParsedConfig& config, const std::string& fileName, GlobalNetworkInfo& model,
                          std::string& error);
    // Links the routers' interfaces by subnet: a /30 or /31 holding exactly two
    // interfaces is a point-to-point link, any other subnet a LAN named
    // "LAN <network>/<length>". Host routes (/32) join nothing. A device joins
    // a subnet once, with its first interface in it: no link leads from a
    // device to itself. An end host's interfaces join their subnets too; a
    // subnet with an end host is always a LAN, which the host connects to.
    static void BuildLans(GlobalNetworkInfo& model);
};
