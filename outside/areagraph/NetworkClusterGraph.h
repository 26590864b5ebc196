#pragma once
// The network cluster graph of a workspace: each cluster a named set of
// devices (a device group), and between two clusters the connections of
// their devices: which two devices first connect them and how many
// connections there are. Built in one go from the clusters and a neighbour
// question; it keeps copies, so it outlives what it was built from.
#include <functional>
#include <string>
#include <vector>

struct NetworkCluster {
    std::string name;
    std::vector<std::string> devices;
};

// A neighbouring cluster of another: the connection's two devices (the one
// in the asked cluster first) and the number of connections.
struct ClusterNeighbor {
    const NetworkCluster* cluster = nullptr;
    std::string fromDevice;
    std::string toDevice;
    int count = 0;
};

class NetworkClusterGraph {
public:
    // The devices a device connects to.
    using Neighbors = std::function<std::vector<std::string>(const std::string& device)>;

    NetworkClusterGraph(std::vector<NetworkCluster> clusters, const Neighbors& neighbors);

    // Letter case is ignored, as device-group names ignore it.
    const NetworkCluster* getClusterByName(const std::string& name) const;
    // In the order the clusters were given; none for an unknown name.
    std::vector<ClusterNeighbor> getClusterNeighbor(const std::string& name) const;

private:
    struct Edge {
        std::size_t a, b; // a < b
        std::string deviceA, deviceB;
        int count = 0;
    };
    std::vector<NetworkCluster> m_clusters;
    std::vector<Edge> m_edges;
};
