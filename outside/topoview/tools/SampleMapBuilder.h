#pragma once
// Builds the map of a folder of device configurations: one symbol per file
// (named by its "hostname" line, typed from what it configures), a link for
// every pair of devices that share a subnet (two layer-2 switches on one
// subnet are not linked to each other: they meet through its routers), laid
// out in rows by distance from the first firewall (or the first device).
#include <string>

namespace graphics { class CNetMap; }

class SampleMapBuilder {
public:
    // False with a reason when the folder holds no configuration.
    static bool Build(const std::string& configFolder, graphics::CNetMap& map, std::string& error);
};
