#pragma once
// Identity of a node: basekit's QXGuid2.
#include "outside/basekit/QXGuid2.h"

namespace docbase {

using NodeId = QXGuid2;

// A new valid id, unique on this host.
NodeId NewNodeId();

} // namespace docbase
