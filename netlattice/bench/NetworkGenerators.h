#pragma once
// Deterministic network models for benchmarks and tests: rings, trees,
// grids and ladders (equal or mixed bandwidths), campus networks with LANs
// of many routers and end hosts, and hub LANs.
#include <memory>
#include <string>

#include "netlattice/PathModel.h"

struct GeneratedNetwork {
    std::string name;
    std::unique_ptr<PathModel> model;
    std::string source;
    std::string destination;
    int nodes = 0;   // graph nodes: routers, LANs and endpoint hosts
};

namespace netgen {

// A ring of n routers, searched from R0 to the opposite router.
GeneratedNetwork ring(int n, long long bandwidth = 100000000);
// A w x h grid of routers, corner to corner. mixed: bandwidths from six
// classes chosen by a fixed hash of the link.
GeneratedNetwork grid(int w, int h, bool mixed = false);
// Two chains of length routers joined by a rung at every position.
GeneratedNetwork ladder(int length, bool mixed = false);
// A tree of about n routers with the given fan-out, leaf to leaf, and one
// stub router per leaf.
GeneratedNetwork tree(int n, int fanout = 4);
// Core pair, blocks of two distribution routers and accessPerBlock access
// routers on one LAN each block, an end host on the first and last block.
GeneratedNetwork campus(int blocks, int accessPerBlock);
// Two LANs, each router on both, end hosts on either LAN.
GeneratedNetwork hubLans(int routers);

} // namespace netgen
