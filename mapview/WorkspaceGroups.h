#pragma once
// The map commands' questions to the open workspace's device groups: a group
// by name, its members' names, and the cluster graph of all groups over the
// workspace's connections. Without an open workspace there are none.
#include <memory>
#include <string>
#include <vector>

class GlobalNetworkInfo;
class NetworkClusterGraph;
namespace netmodel { class DeviceList; }

namespace workspacegroups {

// Letter case ignored; null without a workspace or such a group.
netmodel::DeviceList* Find(const std::string& name);
std::vector<std::string> Members(const netmodel::DeviceList& group);
// The groups that hold the device, in the workspace's order.
std::vector<netmodel::DeviceList*> GroupsOf(const std::string& device);
// Null without a workspace model.
std::unique_ptr<NetworkClusterGraph> BuildClusterGraph(const GlobalNetworkInfo* model);

} // namespace workspacegroups
