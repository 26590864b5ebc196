#pragma once
// The map views' questions to the workspace's network model: a device's
// type, its IP neighbours (over the interfaces' point-to-point and LAN
// connections), and the model as the map's comparison reads it.
#include "outside/graphics/IMapWorkspace.h"

#include <cstdint>
#include <string>
#include <vector>

class GlobalNetworkInfo;
struct MplsCloud;

namespace workspacemodel {

// The map device type of the model's device; -1 when it has none.
int DeviceType(const GlobalNetworkInfo& model, const std::string& device);
// The devices at the other end of the device's interfaces (only the named
// interface when ifName is not empty), each once, in interface order.
std::vector<std::string> IpNeighbors(const GlobalNetworkInfo& model, const std::string& device,
                                     const std::string& ifName);
// The devices that share a LAN or WAN cloud with one of the device's
// interfaces (a switch: with its management address), each once, in the
// model's interface order.
std::vector<std::string> LanNeighbors(const GlobalNetworkInfo& model, const std::string& device);
// Which neighbours a map's Extend command places: all of them, those on
// the device's LANs, those over point-to-point links and WAN clouds, or the
// BGP peers that the device's configuration names.
enum class NeighborScope { All, Lan, Wan, Bgp };
std::vector<std::string> Neighbors(const GlobalNetworkInfo& model, const std::string& device, NeighborScope scope);
// The peer addresses (host order) of the "neighbor <address> remote-as"
// lines of a configuration text, each once, in text order.
std::vector<std::uint32_t> BgpPeerAddresses(const std::string& configText);
// The devices whose interfaces hold the device's BGP peer addresses.
std::vector<std::string> BgpNeighbors(const GlobalNetworkInfo& model, const std::string& device,
                                      const std::string& configText);
// The MPLS cloud of that name that the open workspace keeps (clouds are not
// devices of the model), or null.
const MplsCloud* FindMplsCloud(const std::string& name);

// The model as the map's comparison with the workspace reads it.
class GniMapWorkspace : public graphics::IMapWorkspace {
public:
    explicit GniMapWorkspace(const GlobalNetworkInfo* model) : m_model(model) {}
    std::optional<graphics::MapWorkspaceDevice> FindDevice(const std::string& name) const override;

private:
    const GlobalNetworkInfo* m_model;
};

} // namespace workspacemodel
