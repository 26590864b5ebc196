#pragma once
// One analysis run as the host describes it. The element owns none of the
// objects it points to; it and they must outlive the run (the process reads
// them during every Analyze). Copies share the pointers.
#include "outside/netaddrlib/SubnetListData.h"
#include "resultdiff/CKelApplicationContainer.h"
#include "resultdiff/CSubnetClusterContainer.h"
#include "resultdiff/DeviceEntry.h"

#include <set>
#include <string>
#include <vector>

class CTaskElement {
public:
    // Empties the path sets, applications, subnet lists and devices, turns
    // compareAutoGroups and subnetCluster.useCluster off and sets
    // subnetCluster.filterClusterId to none; the options and names stay.
    void clear();

    std::set<P2pDime*> p2pPaths;
    std::set<RoutePropagation*> routePropagations;
    std::set<Mp2mpConnection*> mp2mpConnections;
    std::vector<CKelApplicationContainer> applications;
    std::vector<SubnetListData> subnetLists;
    std::vector<DeviceEntry> devices;
    CSubnetClusterContainer subnetCluster;
    bool pathOption = false;
    bool includePathSubnets = false;
    bool includeOtherGroup = false;
    bool compareAutoGroups = false;
    bool baseVirtual = false;
    bool currentVirtual = false;
    std::string taskName;
    unsigned int loadBalanceMode = 0;
};
