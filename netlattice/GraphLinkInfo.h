#pragma once
// Node references and link records of the path graph. A GraphPath owns its
// link records; a path found by the search is a list of pointers to them,
// valid while that GraphPath lives. Model records are only pointed at.
#include <string>

#include "netlattice/PathModelTypes.h"

// kind 2 router, 3 end host, and a LAN's own kind (7 LAN, 108 WAN cloud).
// Exactly one of the object pointers is set for a node of the graph.
struct NodeRef {
    int kind = 0;
    const PathModelRouter* router = nullptr;
    const PathModelLan* lan = nullptr;
    const PathModelDevice* host = nullptr;

    bool hasObject() const { return router || lan || host; }
    const std::string& name() const;
};

struct GraphLinkInfo {
    NodeRef fromNode;
    NodeRef toNode;
    const PathModelInterface* fromInterface = nullptr;
    const PathModelInterface* toInterface = nullptr;
};
