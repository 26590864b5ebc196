#pragma once
// Where the route-table cluster comparers record their subnets: a new cluster
// document, or an existing one to refill. Nothing here is owned.
#include "outside/basekit/QXGuid2.h"

#include <string>

namespace docbase { class DocumentManager; }
class DesignTask;

class CSubnetClusterContainer {
public:
    bool useCluster = false;
    std::string name;
    std::string description;
    std::string tag;
    QXGuid2 clusterId;
    DesignTask* designTask = nullptr;
    int clusterParameter = 0;
    bool filterByCluster = true;
    QXGuid2 filterClusterId;          // below zero: none
    docbase::DocumentManager* clusterManager = nullptr;
};
