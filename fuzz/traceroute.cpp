// Pasted traceroute outputs: hop addresses read, each a dotted quad, and the
// path they make through a small model.
#include "FuzzSupport.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/prefiller/CTraceRouteParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Text(data, size);
    const std::vector<std::string> hops = CTraceRouteParser::GetIPList(text, false);
    for (const std::string& hop : hops)
        fuzz::Check(IpAddress::isValidIpAddress(hop));
    fuzz::Check(CTraceRouteParser::GetIPList(text, true).size() >= hops.size());
    static GlobalNetworkInfo model;
    if (model.getRouters(0).empty()) {
        RouterInfo* r = model.addRouter("R1");
        model.addInterface(*r, "Gi0/0")->setAddress("10.1.1.2", "255.255.255.252");
    }
    if (const auto path = CTraceRouteParser::CreateSimPath(hops, &model))
        fuzz::Check(!path->hops.empty() && path->source == hops.front());
    return 0;
}
