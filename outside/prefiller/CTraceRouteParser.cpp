/*
 * Turns traceroute text into hop addresses and hop addresses into a path of devices. GetIPList
 * works line by line and leaves the choice of address to FirstAddress; CreateSimPath looks each
 * address up in the model. The two share no state and meet only in the list of strings, so a
 * caller can change the list in between.
 */
#include "outside/prefiller/CTraceRouteParser.h"

#include "outside/netaddrlib/IpAddress.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

#include <cctype>
#include <sstream>

namespace {

bool IsDigit(char c)
{
    // isdigit is undefined for negative values, which a plain char above 127 can have.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The first dotted quad of the text that is an address, from position at.
std::string FirstAddress(const std::string& line, std::size_t at)
{
    while (at < line.size()) {
        // A candidate starts only where no digit or dot stands before it, never inside a longer
        // run.
        if (!IsDigit(line[at]) || (at > 0 && (IsDigit(line[at - 1]) || line[at - 1] == '.'))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && (IsDigit(line[end]) || line[end] == '.'))
            ++end;
        std::string candidate = line.substr(at, end - at);
        while (!candidate.empty() && candidate.back() == '.')
            candidate.pop_back();
        if (IpAddress::isValidIpAddress(candidate))
            return candidate;
        at = end;
    }
    return {};
}

} // namespace

std::vector<std::string> CTraceRouteParser::GetIPList(const std::string& text, bool keepRepeats)
{
    std::vector<std::string> addresses;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || !IsDigit(line[at]))
            continue;
        // One to three digits and then white space make a hop number; 1234 does not.
        std::size_t end = at;
        while (end < line.size() && IsDigit(line[end]))
            ++end;
        // The hop number stands alone: "10.0.0.1 ..." at the start is an
        // answer line without a number.
        if (end - at > 3 || end >= line.size() || !std::isspace(static_cast<unsigned char>(line[end])))
            continue;
        const std::string address = FirstAddress(line, end);
        if (address.empty())
            continue;
        // Only the last address kept is compared, so a route A, B, A keeps both A's, while silent
        // hops between two equal answers do not part them.
        if (!keepRepeats && !addresses.empty() && addresses.back() == address)
            continue;
        addresses.push_back(address);
    }
    return addresses;
}

std::unique_ptr<prefiller::SimPath> CTraceRouteParser::CreateSimPath(const std::vector<std::string>& addresses,
                                                          const GlobalNetworkInfo* model)
{
    if (!model)
        model = GlobalNetworkInfo::instance();
    if (!model || addresses.empty())
        return nullptr;
    auto path = std::make_unique<prefiller::SimPath>();
    // Both ends come from the list as given, even when the model does not know them.
    path->source = addresses.front();
    path->destination = addresses.back();
    for (const std::string& address : addresses) {
        const AnInterfaceInfo* itf = model->getInterface(address);
        if (!itf)
            continue;
        const RouterInfo* router = model->getRouter(itf->getRouterNumber(), false);
        if (!router)
            continue;
        // The first interface met stays in the hop. A device that returns after another one gets a
        // new hop.
        if (!path->hops.empty() && path->hops.back().device == router->name)
            continue;
        path->hops.push_back(prefiller::SimPathHop{address, router->name, itf->getName()});
    }
    if (path->hops.empty())
        return nullptr;
    return path;
}
