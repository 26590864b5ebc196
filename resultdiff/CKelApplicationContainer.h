#pragma once
// A monitored application and its path definitions (none owned).
#include <set>

namespace docbase { class Node; }
class P2pDime;
class RoutePropagation;
class Mp2mpConnection;

class CKelApplicationContainer {
public:
    docbase::Node* application = nullptr;
    std::set<P2pDime*> p2pPaths;
    std::set<RoutePropagation*> routePropagations;
    std::set<Mp2mpConnection*> mp2mpConnections;
};
