/*
 * Answers questions about the open workspace's device groups, asking for the current baseline on
 * each call instead of keeping it. Without a baseline the lookups give null or an empty list.
 * Groups that are returned still belong to the manager.
 */
#include "mapview/WorkspaceGroups.h"

#include "mapview/WorkspaceModel.h"

#include "outside/areagraph/NetworkClusterGraph.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/worksetstore/CBaseline.h"

#include <algorithm>

namespace workspacegroups {

namespace {
CDeviceGroupManager* Groups()
{
    const CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    return baseline ? baseline->GetDeviceGroups() : nullptr;
}
} // namespace

netmodel::DeviceList* Find(const std::string& name)
{
    CDeviceGroupManager* groups = Groups();
    return groups && !name.empty() ? groups->FindGroup(name) : nullptr;
}

std::vector<std::string> Members(const netmodel::DeviceList& group)
{
    std::vector<std::string> names;
    for (const netmodel::DeviceEntry& e : group.GetMembers())
        names.push_back(e.name);
    return names;
}

std::vector<netmodel::DeviceList*> GroupsOf(const std::string& device)
{
    std::vector<netmodel::DeviceList*> out;
    if (CDeviceGroupManager* groups = Groups())
        for (netmodel::DeviceList* g : groups->GetGroups()) {
            const std::vector<std::string> members = Members(*g);
            // Member names are compared exactly, including letter case.
            if (std::find(members.begin(), members.end(), device) != members.end())
                out.push_back(g);
        }
    return out;
}

std::unique_ptr<NetworkClusterGraph> BuildClusterGraph(const GlobalNetworkInfo* model)
{
    CDeviceGroupManager* groups = Groups();
    if (!model || !groups)
        return nullptr;
    std::vector<NetworkCluster> clusters;
    // Names and members are copied, so later changes to the groups do not reach the graph.
    for (const netmodel::DeviceList* g : groups->GetGroups())
        clusters.push_back({g->GetName(), Members(*g)});
    // The function keeps the bare model pointer, so the model must outlive the graph. The empty
    // interface name asks for neighbours over all of the device's interfaces.
    return std::make_unique<NetworkClusterGraph>(std::move(clusters), [model](const std::string& device) {
        return workspacemodel::IpNeighbors(*model, device, std::string());
    });
}

} // namespace workspacegroups
