/*
 * Exchanges the end systems of the store with a CSV file that has one row per interface. Import
 * checks each row completely before using it, gathers the rows of a server into one record and
 * saves the servers after the last row. A bad row or a refused server is noted in the report and
 * the rest goes on, so only an unreadable file makes Import fail. Export writes one route beside
 * each interface, in the address and mask form that ParseAddress reads.
 */
#include "outside/worksetstore/EndSystemCsv.h"

#include "outside/basekit/CSVLineParser.h"
#include "outside/basekit/MacAddress.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netaddrlib/IpMask.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CEndSystemStore.h"
#include "platform/core/FileText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace {

// Import skips the first line whatever it says, so these texts matter only to the exported file.
// Their number is also the number of fields a row must have, and Import reads the fields by
// position.
const std::vector<std::string> kHeader{"Sever Name",          "Interface Name", "IP Address", "MAC Address",
                                       "Destination Address", "Gateway",        "Snmp_RO",    "ManagementIP"};

std::string WithoutLineBreaks(std::string text)
{
    // Import reads the file line by line, so a break inside a field would cut the row in two.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// Upper case without '.', '-' and blanks: 12 hexadecimal digits, or false.
bool CleanMac(const std::string& text, std::string& mac)
{
    // "0011.2233.aabb" becomes "00112233AABB". Colons are not removed, so "00:11:22:33:44:55"
    // keeps 17 characters and is refused.
    mac.clear();
    for (unsigned char c : text)
        if (c != '.' && c != '-' && c != ' ')
            mac += static_cast<char>(std::toupper(c));
    return mac.size() == 12 && std::all_of(mac.begin(), mac.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The stored MAC in the plain form of stored files and CSV columns.
std::string MacText(const std::string& mac)
{
    MacAddress parsed;
    // A MAC that does not parse, such as an empty one, is passed on as it is stored.
    return MacAddress::Parse(mac, parsed) ? parsed.TextForm(MacAddress::PlainForm) : mac;
}

bool InNetwork(const std::string& address, const std::string& network, const std::string& mask)
{
    const std::uint32_t m = IpAddress(mask).value();
    return (IpAddress(address).value() & m) == (IpAddress(network).value() & m);
}

} // namespace

bool EndSystemCsv::ParseAddress(const std::string& text, std::string& address, std::string& mask)
{
    const auto slash = text.find('/');
    const std::string ip = text.substr(0, slash);
    if (!IpAddress::isValidIpAddress(ip))
        return false;
    if (slash == std::string::npos) {
        address = ip;
        mask = IpAddress(IpMask::classMaskOf(IpAddress(ip).value())).textForm();
        return true;
    }
    const std::string tail = text.substr(slash + 1);
    int length = -1;
    if (tail.find('.') != std::string::npos) {
        length = IpMask::lengthFromText(tail);
    } else {
        const auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), length);
        // The digits must fill the whole tail: "24x" stops at the "x" and fails, as does a slash
        // with nothing behind it.
        if (ec != std::errc() || end != tail.data() + tail.size() || tail.empty())
            return false;
    }
    // Covers both forms of mask; a prefix such as "-1" or "33" parses as a number and is refused
    // here.
    if (length < 0 || length > 32)
        return false;
    address = ip;
    mask = IpMask::textFromLength(length);
    return true;
}

bool EndSystemCsv::Import(CEndSystemStore& store, const GlobalNetworkInfo* model, const std::string& path,
                          ImportReport& report, std::string& error)
{
    std::string text;
    if (!platform::ReadFileText(path, text)) {
        error = "The file '" + path + "' cannot be read.";
        return false;
    }
    // The servers as the file leaves them, in file order, written at the end.
    std::vector<EndSystem> servers;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1)
            continue;   // the header
        // getline() cuts at the line feed only, so a file with Windows line ends leaves a carriage
        // return that would end up in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<std::string> f;
        if (!CSVLineParser::Split(line, f) || f.size() != kHeader.size()) {
            report.skipped.push_back(where + "not 8 fields");
            continue;
        }
        const std::string& name = f[0];
        if (!CEndSystemStore::IsValidName(name)) {
            report.skipped.push_back(where + "the server name \"" + name + "\" is empty or not valid");
            continue;
        }
        EndSystemInterface iface;
        iface.name = f[1].empty() ? "unknown" : f[1];
        std::replace(iface.name.begin(), iface.name.end(), ',', '_');
        if (!ParseAddress(f[2], iface.address, iface.mask)) {
            report.skipped.push_back(where + "the IP address \"" + f[2] + "\" is not valid");
            continue;
        }
        if (!f[3].empty() && !CleanMac(f[3], iface.mac)) {
            report.skipped.push_back(where + "the MAC address \"" + f[3] + "\" is not 12 hexadecimal digits");
            continue;
        }
        EndSystemRoute route;
        const bool routed = !f[5].empty();
        if (routed) {
            route.gateway = f[5];
            if (f[4].empty()) {
                route.destination = route.mask = "0.0.0.0";
            } else if (!ParseAddress(f[4], route.destination, route.mask)) {
                report.skipped.push_back(where + "the destination \"" + f[4] + "\" is not valid");
                continue;
            }
            if (!IpAddress::isValidIpAddress(route.gateway)) {
                report.skipped.push_back(where + "the gateway \"" + f[5] + "\" is not valid");
                continue;
            }
        }
        if (!f[7].empty() && !IpAddress::isValidIpAddress(f[7])) {
            report.skipped.push_back(where + "the management address \"" + f[7] + "\" is not valid");
            continue;
        }
        // An end host of that name is accepted, since the model may hold this very server from an
        // earlier build. Without a model the check is left out.
        ConfDeviceInfo* device = model ? model->getDevice(name, false) : nullptr;
        if (device && device->getMainType() != CEndSystemStore::kMainType) {
            report.skipped.push_back(where + "\"" + name + "\" is a device of the workspace that is no end system");
            continue;
        }
        auto it = std::find_if(servers.begin(), servers.end(), [&](const EndSystem& s) { return s.name == name; });
        if (it == servers.end()) {
            // A server that is stored already starts from its stored record, so the file adds
            // interfaces and routes to those it has.
            const EndSystem* stored = store.Find(name);
            servers.push_back(stored ? *stored : EndSystem{});
            servers.back().name = name;
            // push_back() may have moved the elements, so the iterator is taken afresh.
            it = servers.end() - 1;
        }
        // Rows may repeat an interface to bring in another route, or a route for another
        // interface; what is equal in all compared fields is added once.
        if (std::find(it->interfaces.begin(), it->interfaces.end(), iface) == it->interfaces.end())
            it->interfaces.push_back(iface);
        if (routed && std::find(it->routes.begin(), it->routes.end(), route) == it->routes.end())
            it->routes.push_back(route);
        // These belong to the server and not to the interface, so its last accepted row wins, even
        // with empty fields.
        it->snmpRo = f[6];
        it->manageIp = f[7];
        ++report.lines;
    }
    for (const EndSystem& s : servers) {
        std::string why;
        // Each server is saved on its own: a refusal is reported and does not undo or stop the
        // others.
        if (store.Save(s, why) < 0) {
            report.skipped.push_back("\"" + s.name + "\": " + why);
            continue;
        }
        report.servers.push_back(s.name);
    }
    return true;
}

bool EndSystemCsv::Export(const CEndSystemStore& store, const std::string& path, std::string& error)
{
    std::string text = CSVLineParser::Join(kHeader) + "\n";
    for (const EndSystem& s : store.GetServers())
        for (const EndSystemInterface& i : s.interfaces) {
            // The route through this interface's network, else the first.
            const EndSystemRoute* route = nullptr;
            for (const EndSystemRoute& r : s.routes)
                if (InNetwork(r.gateway, i.address, i.mask)) {
                    route = &r;
                    break;
                }
            if (!route && !s.routes.empty())
                route = &s.routes.front();
            // Without a route both of its columns stay empty, which Import reads as a row that has
            // none.
            text += CSVLineParser::Join({s.name, WithoutLineBreaks(i.name), i.address + "/" + i.mask, MacText(i.mac),
                                         route ? route->destination + "/" + route->mask : std::string(),
                                         route ? route->gateway : std::string(), WithoutLineBreaks(s.snmpRo),
                                         s.manageIp}) +
                    "\n";
        }
    return platform::ReplaceFileText(path, text, &error);
}
