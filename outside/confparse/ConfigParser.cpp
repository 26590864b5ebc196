/*
 * Turns configuration text into a ParsedConfig line by line and guesses the device kind from the
 * syntax met on the way. Parse refuses empty, oversized and binary text first, then sends
 * unindented lines to ReadTopLine and indented ones to ReadInterfaceLine or to the open VLAN's
 * name. ParseState carries the open section, the statement count and the syntax hints from line to
 * line. Results gather in a local ParsedConfig, which reaches the caller only after the VLANs are
 * sorted and the kind is set.
 */
#include "outside/confparse/ConfigParser.h"

#include "outside/netaddrlib/IpMask.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

// The rest of the line after the first `skip` words, as written.
std::string RestAfter(const std::string& line, size_t skip)
{
    // Each round steps over blanks and then one word. With skip 1, "description  WAN link " gives
    // "WAN link": inner blanks stay, outer ones go.
    size_t pos = 0;
    for (size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos)
        return {};
    const size_t end = line.find_last_not_of(" \t");
    return line.substr(pos, end - pos + 1);
}

bool ToInt(const std::string& text, int& out)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so atoi cannot overflow. On
    // failure `out` keeps its value, and callers rely on that to keep their defaults.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    out = std::atoi(text.c_str());
    return true;
}

// "a.b.c.d m.m.m.m" with a contiguous mask.
bool ReadLocation(const std::string& address, const std::string& mask, IpLocation& out)
{
    // Both texts are checked before either is converted, so `out` is never half set.
    if (!IpAddress::isValidIpAddress(address) || !IpMask::isValidMaskText(mask))
        return false;
    out = IpLocation(IpAddress(address), IpAddress(mask));
    return true;
}

// One NUL byte is enough; otherwise more than one control character per hundred bytes counts as
// binary. 200 control bytes in 211 give 20000 > 211, so such text is refused.
bool LooksBinary(const std::string& text)
{
    size_t control = 0;
    // Read as unsigned, since a signed char would make bytes from 0x80 up negative and count them
    // as control characters.
    for (unsigned char c : text) {
        if (c == 0)
            return true;
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            ++control;
    }
    return control * 100 > text.size();
}

// `interface` and `vlan` point into the vectors of `out`, and a push_back there can move the
// elements. They hold just until the next top-level line, which resets them before anything is
// added. At most one of them is set.
struct ParseState {
    ParsedConfig& out;
    ParsedInterface* interface = nullptr;
    ParsedVlan* vlan = nullptr;
    int statements = 0;
    bool firewallSyntax = false;
    bool switchSyntax = false;
};

void ReadInterfaceLine(ParseState& s, const std::vector<std::string>& t, const std::string& line)
{
    // The caller must have an open interface and at least one word in `t`.
    ParsedInterface& i = *s.interface;
    const std::string& w = t[0];
    if (w == "description") {
        i.description = RestAfter(line, 1);
    } else if (w == "ip" && t.size() >= 4 && t[1] == "address") {
        IpLocation location;
        if (!ReadLocation(t[2], t[3], location))
            return;
        // A second primary address replaces the first, while secondaries add up.
        if (t.size() >= 5 && t[4] == "secondary")
            i.secondaries.push_back(location);
        else
            i.address = location;
    } else if (w == "shutdown") {
        i.shutdown = true;
    } else if (w == "no" && t.size() >= 2 && t[1] == "shutdown") {
        i.shutdown = false;
    } else if (w == "switchport") {
        s.switchSyntax = true;
        if (t.size() >= 3 && t[1] == "mode") {
            // Any mode word other than "access" and "trunk" ends up as Dynamic.
            i.mode = t[2] == "access" ? SwitchportMode::Access
                     : t[2] == "trunk" ? SwitchportMode::Trunk
                                       : SwitchportMode::Dynamic;
        } else if (t.size() >= 4 && t[1] == "access" && t[2] == "vlan") {
            ToInt(t[3], i.accessVlan);
        } else if (t.size() >= 5 && t[1] == "trunk" && t[2] == "native" && t[3] == "vlan") {
            ToInt(t[4], i.nativeVlan);
        } else if (t.size() >= 5 && t[1] == "trunk" && t[2] == "allowed" && t[3] == "vlan") {
            // "add" extends the list from earlier lines: "10,20" followed by "add 30" gives the
            // text "10,20,30" and the set {10,20,30}. A malformed addition changes neither.
            if (t[4] == "add" && t.size() >= 6) {
                std::set<int> more;
                if (ConfigParser::ParseVlanList(t[5], more)) {
                    i.allowedVlans.insert(more.begin(), more.end());
                    i.allowedVlansText += (i.allowedVlansText.empty() ? "" : ",") + t[5];
                }
            } else {
                // Without "add" the line replaces the former list. The text is kept even when it
                // is a word such as "none" that does not parse, and the set is then empty.
                i.allowedVlansText = t[4];
                i.allowedVlans.clear();
                if (t[4] != "all" && !ConfigParser::ParseVlanList(t[4], i.allowedVlans))
                    i.allowedVlans.clear();
            }
        }
    } else if (w == "speed" && t.size() >= 2) {
        i.speed = t[1];
    } else if (w == "duplex" && t.size() >= 2) {
        i.duplex = t[1];
    } else if (w == "bandwidth" && t.size() >= 2) {
        ToInt(t[1], i.bandwidth);
    } else if (w == "nameif" && t.size() >= 2) {
        i.nameif = t[1];
        s.firewallSyntax = true;
    } else if (w == "security-level") {
        s.firewallSyntax = true;
    }
}

// A VLAN named twice in the file keeps its one entry and its name. The pointer is good until the
// next VLAN is appended.
ParsedVlan* AddVlan(ParsedConfig& out, int id)
{
    for (ParsedVlan& v : out.vlans) {
        if (v.id == id)
            return &v;
    }
    out.vlans.push_back({id, {}});
    return &out.vlans.back();
}

void ReadTopLine(ParseState& s, const std::vector<std::string>& t, const std::string& line)
{
    ParsedConfig& out = s.out;
    const std::string& w = t[0];
    // Any unindented line closes the open section, even one that is not recognised, so later
    // indented lines cannot land in the wrong interface or VLAN.
    s.interface = nullptr;
    s.vlan = nullptr;
    if (w == "hostname" && t.size() >= 2) {
        out.hostname = t[1];
    } else if (w == "interface" && t.size() >= 2) {
        ParsedInterface i;
        i.name = RestAfter(line, 1);
        out.interfaces.push_back(i);
        s.interface = &out.interfaces.back();
    } else if (w == "vlan" && t.size() >= 2) {
        std::set<int> ids;
        if (!ConfigParser::ParseVlanList(t[1], ids))
            return;
        s.switchSyntax = true;
        for (int id : ids)
            s.vlan = AddVlan(out, id);
        if (ids.size() != 1)
            s.vlan = nullptr; // a name under a list of VLANs names none of them
    } else if (w == "ip" && t.size() >= 5 && t[1] == "route") {
        ParsedRoute r;
        if (!ReadLocation(t[2], t[3], r.destination))
            return;
        size_t next = 4;
        if (IpAddress::isValidIpAddress(t[next])) {
            r.nextHop = IpAddress(t[next]);
        } else {
            r.interface = t[next];
            if (next + 1 < t.size() && IpAddress::isValidIpAddress(t[next + 1]))
                r.nextHop = IpAddress(t[++next]);
        }
        // A following word that is not a number leaves the distance at 1.
        if (next + 1 < t.size())
            ToInt(t[next + 1], r.distance);
        out.staticRoutes.push_back(r);
    } else if (w == "route" && t.size() >= 5) {
        // Firewalls: route <interface> <network> <mask> <gateway> [distance]
        ParsedRoute r;
        if (!ReadLocation(t[2], t[3], r.destination) || !IpAddress::isValidIpAddress(t[4]))
            return;
        r.interface = t[1];
        r.nextHop = IpAddress(t[4]);
        if (t.size() >= 6)
            ToInt(t[5], r.distance);
        out.staticRoutes.push_back(r);
        s.firewallSyntax = true;
    } else if (w == "ip" && t.size() >= 3 && t[1] == "default-gateway") {
        if (IpAddress::isValidIpAddress(t[2]))
            out.defaultGateway = IpAddress(t[2]);
    } else if (w == "ip" && t.size() == 2 && t[1] == "routing") {
        out.ipRouting = true;
    } else if (w == "no" && t.size() == 3 && t[1] == "ip" && t[2] == "routing") {
        out.ipRouting = false;
    } else if (w == "snmp-server" && t.size() >= 3 && t[1] == "community") {
        // Access is read-only unless the fourth word is exactly "RW" or "rw".
        out.snmpCommunities.push_back({t[2], t.size() >= 4 && (t[3] == "RW" || t[3] == "rw")});
    } else if (w == "router" && t.size() >= 2) {
        // Skipping no words still trims the line, so the entry is the whole statement.
        out.routingProtocols.push_back(RestAfter(line, 0));
    } else if ((w == "ASA" || w == "PIX" || w == "FWSM") && t.size() >= 2 && t[1] == "Version") {
        s.firewallSyntax = true;
    } else if (w == "spanning-tree" || w == "vtp") {
        s.switchSyntax = true;
    } else if (!(w == "version" || w == "access-list" || w == "line" || w == "enable" || w == "service" ||
                 w == "snmp-server")) {
        return; // not a statement of ours
    }
    // Reached by recognised statements, including those whose content is not kept. The early
    // returns above bypass it, so a route with a bad mask does not count.
    ++s.statements;
}

} // namespace

const char* DeviceKindName(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::Router: return "router";
    case DeviceKind::L2Switch: return "layer-2 switch";
    case DeviceKind::L3Switch: return "layer-3 switch";
    case DeviceKind::Firewall: return "firewall";
    case DeviceKind::Unknown: break;
    }
    return "unknown";
}

// The match is exact, including case, and the first of several equal names wins. The pointer is
// into `interfaces` and lasts as long as that vector is unchanged.
const ParsedInterface* ParsedConfig::findInterface(const std::string& name) const
{
    for (const ParsedInterface& i : interfaces) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

bool ConfigParser::ParseVlanList(const std::string& text, std::set<int>& out)
{
    // Ids are gathered aside, so a malformed list leaves `out` as it was.
    std::set<int> ids;
    std::stringstream in(text);
    std::string item;
    bool any = false;
    while (std::getline(in, item, ',')) {
        // "3-5" splits into 3 and 5. "-4" and "1-" leave one half empty, which ToInt refuses.
        const size_t dash = item.find('-');
        int lo = 0, hi = 0;
        if (dash == std::string::npos) {
            if (!ToInt(item, lo))
                return false;
            hi = lo;
        } else if (!ToInt(item.substr(0, dash), lo) || !ToInt(item.substr(dash + 1), hi)) {
            return false;
        }
        if (lo < 1 || hi > 4094 || lo > hi)
            return false;
        for (int id = lo; id <= hi; ++id)
            ids.insert(id);
        any = true;
    }
    if (!any)
        return false;
    out = std::move(ids);
    return true;
}

// The order of the tests decides. Firewall syntax outweighs everything, and switch syntax comes
// before addresses, so a switch with just a management address stays layer 2 instead of becoming a
// router.
DeviceKind ConfigParser::GuessKind(const ParsedConfig& c, bool firewallSyntax, bool switchSyntax)
{
    if (firewallSyntax)
        return DeviceKind::Firewall;
    const bool routes = c.ipRouting || !c.routingProtocols.empty();
    if (switchSyntax)
        return routes ? DeviceKind::L3Switch : DeviceKind::L2Switch;
    const bool addressed = std::any_of(c.interfaces.begin(), c.interfaces.end(),
                                       [](const ParsedInterface& i) { return i.hasAddress(); });
    if (routes || addressed || !c.staticRoutes.empty())
        return DeviceKind::Router;
    return DeviceKind::Unknown;
}

bool ConfigParser::Parse(const std::string& text, ParsedConfig& out, std::string& error)
{
    // Cleared before the first check, so every refusal below leaves an empty result.
    out = ParsedConfig();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "the configuration is empty";
        return false;
    }
    if (text.size() > kMaxTextSize) {
        error = "the configuration is too large";
        return false;
    }
    if (LooksBinary(text)) {
        error = "the file is not a configuration text";
        return false;
    }

    ParsedConfig config;
    ParseState s{config};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> t = Tokens(line);
        if (t.empty())
            continue;
        // A comment line closes the section too, indented or not, because the test looks at the
        // first word and not at the first column.
        if (t[0][0] == '!' || t[0][0] == '#' || t[0][0] == ':') {
            s.interface = nullptr;
            s.vlan = nullptr;
            continue;
        }
        // Indentation alone tells a section's lines from top-level ones. Indented lines with no
        // interface or VLAN open, such as those under "router", are passed over.
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (!indented) {
            ReadTopLine(s, t, line);
        } else if (s.interface) {
            ReadInterfaceLine(s, t, line);
        } else if (s.vlan && t[0] == "name" && t.size() >= 2) {
            s.vlan->name = RestAfter(line, 1);
        }
    }
    if (s.statements == 0) {
        error = "no configuration statements found";
        return false;
    }
    // Sorting moves the entries and would leave `s.vlan` on the wrong one, so it waits until the
    // last line is read.
    std::sort(config.vlans.begin(), config.vlans.end(),
              [](const ParsedVlan& a, const ParsedVlan& b) { return a.id < b.id; });
    config.kind = GuessKind(config, s.firewallSyntax, s.switchSyntax);
    out = std::move(config);
    return true;
}

bool ConfigParser::ReadFile(const std::string& path, std::string& text, std::string& error)
{
    // Binary mode keeps line ends as stored, so the size measured below equals the bytes to read.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be told, and such a file is refused with the same
    // message.
    if (size < 0 || static_cast<size_t>(size) > kMaxTextSize) {
        error = "the configuration is too large";
        return false;
    }
    in.seekg(0);
    text.assign(static_cast<size_t>(size), '\0');
    in.read(text.data(), size);
    return true;
}

bool ConfigParser::ParseFile(const std::string& path, ParsedConfig& out, std::string& error)
{
    std::string text;
    if (!ReadFile(path, text, error)) {
        // Parse, which normally clears `out`, is not reached on this path.
        out = ParsedConfig();
        return false;
    }
    return Parse(text, out, error);
}
