/*
 * Runs the parser over the sample configurations in the source tree and over short inline texts.
 * The sample tests get their input through ParseSample, which finds a file by device name, and
 * compare addresses as the text that Loc makes. The inline tests cover line ends, device kinds,
 * bad addresses, refused input and VLAN lists. Expected values are tied to the sample files, so
 * editing a sample can mean editing the numbers here.
 */
#include "outside/confparse/ConfigParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The source directory comes in as a macro from the build, so the tests do not depend on the
// working directory.
const std::string kSamples = std::string(FERRANOX_SOURCE_DIR) + "/samples/workspace/Config/";

// A failed parse is recorded without stopping the test, and the caller then gets an empty
// configuration. Callers therefore check a looked-up interface before using it where they can.
ParsedConfig ParseSample(const std::string& name)
{
    ParsedConfig config;
    std::string error;
    EXPECT_TRUE(ConfigParser::ParseFile(kSamples + name + ".config", config, error)) << name << ": " << error;
    return config;
}

std::string Loc(const IpLocation& l)
{
    return l.textFormByMaskLen();
}

} // namespace

TEST(ConfigParser, EverySampleParsesToItsKindAndHostName)
{
    // The key is both the file name without its extension and the host name expected inside the
    // file.
    const std::map<std::string, DeviceKind> samples = {
        {"core-r1", DeviceKind::Router},     {"core-r2", DeviceKind::Router},
        {"edge-r2", DeviceKind::Router},     {"edge-r3", DeviceKind::Router},
        {"fw1", DeviceKind::Firewall},       {"dist-sw1", DeviceKind::L3Switch},
        {"dist-sw2", DeviceKind::L3Switch},  {"access-sw1", DeviceKind::L2Switch},
        {"access-sw2", DeviceKind::L2Switch}, {"access-sw3", DeviceKind::L2Switch},
    };
    // The comparison adds 0 or 1 per directory entry. A sample added without a line in the table
    // makes the counts differ and fails the test.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSamples))
        files += entry.path().extension() == ".config";
    EXPECT_EQ(files, samples.size()) << "a sample without an expected kind";
    for (const auto& [name, kind] : samples) {
        const ParsedConfig c = ParseSample(name);
        EXPECT_EQ(c.hostname, name);
        EXPECT_EQ(c.kind, kind) << name << " is " << DeviceKindName(c.kind);
        EXPECT_FALSE(c.interfaces.empty()) << name;
    }
}

TEST(ConfigParser, RouterInterfacesRoutesAndCommunities)
{
    const ParsedConfig c = ParseSample("core-r1");
    const ParsedInterface* wan = c.findInterface("Serial0/0/0");
    ASSERT_NE(wan, nullptr);
    EXPECT_EQ(Loc(wan->address), "10.0.12.1/30");
    EXPECT_EQ(wan->bandwidth, 1544);
    EXPECT_EQ(wan->description, "WAN to edge-r2 Se0/0/0");
    const ParsedInterface* spare = c.findInterface("GigabitEthernet0/3");
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(spare->shutdown);
    // The interface is listed even though it has no address, so callers must ask hasAddress before
    // using one.
    EXPECT_FALSE(spare->hasAddress());
    EXPECT_EQ(c.findInterface("GigabitEthernet0/0")->speed, "1000");
    EXPECT_EQ(c.findInterface("GigabitEthernet0/0")->duplex, "full");

    ASSERT_EQ(c.staticRoutes.size(), 2u);
    EXPECT_EQ(Loc(c.staticRoutes[0].destination), "0.0.0.0/0");
    EXPECT_EQ(c.staticRoutes[0].nextHop.textForm(), "10.0.100.2");
    // The second static route carries an explicit distance; without one the value would be 1.
    EXPECT_EQ(c.staticRoutes[1].distance, 5);
    EXPECT_EQ(c.routingProtocols, (std::vector<std::string>{"router ospf 1"}));
    ASSERT_EQ(c.snmpCommunities.size(), 1u);
    EXPECT_EQ(c.snmpCommunities[0].name, "sample-ro");
    EXPECT_FALSE(c.snmpCommunities[0].readWrite);

    const ParsedConfig edge = ParseSample("edge-r2");
    const ParsedInterface* lan = edge.findInterface("GigabitEthernet0/0");
    ASSERT_NE(lan, nullptr);
    EXPECT_EQ(Loc(lan->address), "172.16.2.1/24");
    // The secondary address is kept beside the primary and does not replace it.
    ASSERT_EQ(lan->secondaries.size(), 1u);
    EXPECT_EQ(Loc(lan->secondaries[0]), "172.16.12.1/24");
}

TEST(ConfigParser, SwitchPortsVlansAndGateway)
{
    const ParsedConfig c = ParseSample("access-sw1");
    // The entries are in id order whatever their order in the file, so the indexes below are
    // stable.
    ASSERT_EQ(c.vlans.size(), 4u);
    EXPECT_EQ(c.vlans[0].id, 10);
    EXPECT_EQ(c.vlans[0].name, "users");
    EXPECT_EQ(c.vlans[3].name, "management");
    EXPECT_EQ(c.defaultGateway.textForm(), "10.10.99.1");

    const ParsedInterface* access = c.findInterface("FastEthernet0/3");
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->mode, SwitchportMode::Access);
    EXPECT_EQ(access->accessVlan, 20);
    const ParsedInterface* uplink = c.findInterface("GigabitEthernet0/1");
    ASSERT_NE(uplink, nullptr);
    EXPECT_EQ(uplink->mode, SwitchportMode::Trunk);
    EXPECT_EQ(uplink->allowedVlansText, "10,20,30,99");
    // The set is the expanded form of the text above, for membership tests.
    EXPECT_EQ(uplink->allowedVlans, (std::set<int>{10, 20, 30, 99}));
    EXPECT_EQ(uplink->nativeVlan, 99);
    EXPECT_EQ(Loc(c.findInterface("Vlan99")->address), "10.10.99.11/24");
}

TEST(ConfigParser, SampleLinksMeetOnSharedSubnets)
{
    // Both ends of each /30 and the management VLAN are in one subnet, so links can be found.
    const auto has = [](const ParsedConfig& c, const std::string& network) {
        for (const ParsedInterface& i : c.interfaces) {
            if (i.hasAddress() && IpLocation(i.address.network(), i.address.getMask()).textFormByMaskLen() == network)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(ParseSample("core-r1"), "10.0.12.0/30") && has(ParseSample("edge-r2"), "10.0.12.0/30"));
    EXPECT_TRUE(has(ParseSample("core-r2"), "10.0.13.0/30") && has(ParseSample("edge-r3"), "10.0.13.0/30"));
    EXPECT_TRUE(has(ParseSample("core-r1"), "10.0.1.0/30") && has(ParseSample("dist-sw1"), "10.0.1.0/30"));
    EXPECT_TRUE(has(ParseSample("fw1"), "10.0.100.0/29") && has(ParseSample("core-r2"), "10.0.100.0/29"));
    for (const char* sw : {"dist-sw2", "access-sw2", "access-sw3"})
        EXPECT_TRUE(has(ParseSample(sw), "10.10.99.0/24")) << sw;
}

TEST(ConfigParser, FirewallSyntax)
{
    const ParsedConfig c = ParseSample("fw1");
    const ParsedInterface* inside = c.findInterface("GigabitEthernet0/1");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->nameif, "inside");
    ASSERT_EQ(c.staticRoutes.size(), 3u);
    // In firewall syntax the interface name precedes the network, and it is the name given by
    // "nameif", not the port's name.
    EXPECT_EQ(c.staticRoutes[0].interface, "outside");
    EXPECT_EQ(c.staticRoutes[0].nextHop.textForm(), "203.0.113.1");
    EXPECT_EQ(Loc(c.staticRoutes[2].destination), "172.16.0.0/12");
}

TEST(ConfigParser, InlineCases)
{
    struct Case {
        const char* text;
        DeviceKind kind;
    };
    const Case cases[] = {
        // CR LF line ends, a route naming an interface and a next hop.
        {"hostname r9\r\ninterface Ethernet0\r\n ip address 192.0.2.1 255.255.255.0\r\n"
         "ip route 198.51.100.0 255.255.255.0 Ethernet0 192.0.2.254\r\n",
         DeviceKind::Router},
        // A switch with routing on is a layer-3 switch.
        {"hostname s9\nip routing\nvlan 5\n name five\ninterface Vlan5\n ip address 10.5.5.1 255.255.255.0\n",
         DeviceKind::L3Switch},
        // Nothing that tells the kind.
        {"hostname bare\n", DeviceKind::Unknown},
    };
    for (const Case& c : cases) {
        ParsedConfig out;
        std::string error;
        // The text and the reason are both printed on failure, as the loop gives no other hint of
        // which case broke.
        ASSERT_TRUE(ConfigParser::Parse(c.text, out, error)) << c.text << error;
        EXPECT_EQ(out.kind, c.kind) << c.text;
    }
    ParsedConfig r;
    std::string error;
    // The first case is parsed again to look at its route, where both the interface and the next
    // hop must be filled.
    ASSERT_TRUE(ConfigParser::Parse(cases[0].text, r, error));
    ASSERT_EQ(r.staticRoutes.size(), 1u);
    EXPECT_EQ(r.staticRoutes[0].interface, "Ethernet0");
    EXPECT_EQ(r.staticRoutes[0].nextHop.textForm(), "192.0.2.254");
    EXPECT_EQ(r.interfaces[0].name, "Ethernet0");

    // Bad addresses and masks are skipped, not taken half-read.
    ASSERT_TRUE(ConfigParser::Parse("hostname x\ninterface E0\n ip address 10.1.1.300 255.255.255.0\n"
                                    " ip address 10.1.1.1 255.0.255.0\nip route 1.2.3.0 255.255.255.0 foo\n",
                                    r, error));
    EXPECT_FALSE(r.interfaces[0].hasAddress());
    // "foo" is no address, so it is taken as the interface name.
    EXPECT_EQ(r.staticRoutes[0].interface, "foo");
}

TEST(ConfigParser, GarbageIsAClearFailure)
{
    std::string binary = "hostname x\n";
    // The length is given because the literal begins with a NUL; without it the string would be
    // empty.
    binary += std::string("\0\x01\x02\xff\xfe", 5);
    // Ordered as the parser checks: blank text, then binary content, then the lack of statements.
    // The fourth text has no NUL and is refused for its share of control characters. The last two
    // are readable, but no line starts with a known statement.
    const std::pair<std::string, std::string> cases[] = {
        {"", "the configuration is empty"},
        {" \r\n\t\n", "the configuration is empty"},
        {binary, "the file is not a configuration text"},
        {std::string(200, '\x07') + "hostname y\n", "the file is not a configuration text"},
        {"Lorem ipsum dolor sit amet,\nconsectetur adipiscing elit.\n", "no configuration statements found"},
        {"<html><body>not found</body></html>", "no configuration statements found"},
    };
    for (const auto& [text, reason] : cases) {
        ParsedConfig out;
        // Filled beforehand to prove that a refused text clears the caller's old result.
        out.hostname = "stale";
        std::string error;
        EXPECT_FALSE(ConfigParser::Parse(text, out, error));
        EXPECT_EQ(error, reason);
        EXPECT_TRUE(out.hostname.empty()) << "a failed parse leaves a result behind";
    }

    ParsedConfig out;
    std::string error;
    EXPECT_FALSE(ConfigParser::ParseFile("/nonexistent/dir/r1.config", out, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    // Random bytes of every value never crash the parser.
    std::string noise;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps by definition, so the overflow here is harmless. The byte is
        // taken from bits 16 to 23 because the low bits of such a generator repeat after short
        // periods.
        seed = seed * 1103515245 + 12345;
        noise += static_cast<char>((seed >> 16) & 0xff);
    }
    EXPECT_FALSE(ConfigParser::Parse(noise, out, error));
}

TEST(ConfigParser, VlanLists)
{
    std::set<int> ids;
    EXPECT_TRUE(ConfigParser::ParseVlanList("1,3-5,10", ids));
    EXPECT_EQ(ids, (std::set<int>{1, 3, 4, 5, 10}));
    // Ids run from 1 to 4094, so 0 and 4095 fall just outside. "5-3" runs backwards, "1,,2" has an
    // empty item, "1-" and "-4" lack one end, and the last has more digits than the number reader
    // takes.
    for (const char* bad : {"", "0", "4095", "5-3", "a", "1,,2", "1-", "-4", "99999999999"})
        EXPECT_FALSE(ConfigParser::ParseVlanList(bad, ids)) << bad;
}
