#pragma once
// The traceroute parser: pulls the hop addresses out of a traceroute's text
// output and builds the path they make through the workspace model.
//
// A hop line starts with its hop number; its address is the first IPv4
// address on that line ("1  gw (10.0.0.1)  0.4 ms" gives 10.0.0.1, as do
// "1 10.0.0.1 4 msec" and "1  10.0.0.1 (10.0.0.1)  0.5 ms"). Lines without a
// number (headers, further answers of the same hop) and hops that gave no
// answer ("2  * * *") add nothing. This reads the output of the system's
// traceroute and the common device forms (IOS-like "msec" lines, lines with
// MPLS labels, Huawei-like headers with the target in brackets).
#include <memory>
#include <string>
#include <vector>

class GlobalNetworkInfo;

namespace prefiller {

struct SimPathHop {
    std::string address;   // the hop address
    std::string device;    // the workspace device that holds it
    std::string interface; // its interface there
};

// The devices the addresses lead through, in order; one hop per device
// (addresses of one device in a row make one hop).
struct SimPath {
    std::string source;      // the first address
    std::string destination; // the last address
    std::vector<SimPathHop> hops;
};

} // namespace prefiller

class CTraceRouteParser {
public:
    // The hop addresses in hop order. With keepRepeats false an address equal
    // to the one before it (a hop answered by the same address again) is
    // given once.
    static std::vector<std::string> GetIPList(const std::string& text, bool keepRepeats);

    // The path of the addresses through the model (the workspace's when
    // none is given); null when no address belongs to a workspace device.
    static std::unique_ptr<prefiller::SimPath> CreateSimPath(const std::vector<std::string>& addresses,
                                                  const GlobalNetworkInfo* model = nullptr);
};
