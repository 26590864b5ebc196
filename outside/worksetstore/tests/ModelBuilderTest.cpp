/*
 * Builds network models and checks their devices, links, ports and failure reports. The folder
 * tests hand the sample workspace's Config folder to BuildFromFolder, which fills a
 * GlobalNetworkInfo and a report. The text tests parse a configuration held in memory and pass the
 * result to AddDevice, so parsing has to succeed first. Each test has a GlobalNetworkInfo of its
 * own, so no devices carry over from one test to another.
 */
#include "outside/confparse/ConfigParser.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/WorkspaceModelBuilder.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Compares the whole name and returns the first match as the model's own pointer, or null when no
// LAN has that name.
const LanInfo* FindLan(const GlobalNetworkInfo& gni, const std::string& name)
{
    for (const LanInfo* lan : gni.getLans())
        if (lan->name == name)
            return lan;
    return nullptr;
}

} // namespace

TEST(WorkspaceModelBuilder, SampleFolderBuildsDevicesInterfacesAndLinks)
{
    SampleWorkspace ws;
    GlobalNetworkInfo gni;
    WorkspaceBuildReport report;
    ASSERT_TRUE(WorkspaceModelBuilder::BuildFromFolder(ws.folder() + "/Config", gni, report));
    EXPECT_EQ(report.devices, 10);
    EXPECT_TRUE(report.failures.empty());

    RouterInfo* core = dynamic_cast<RouterInfo*>(gni.getDevice("core-r1", false));
    ASSERT_NE(core, nullptr);
    AnInterfaceInfo* gi0 = core->getInterface("GigabitEthernet0/0");
    ASSERT_NE(gi0, nullptr);
    EXPECT_EQ(gi0->getPrimaryIp(), "10.0.0.1");
    EXPECT_EQ(gi0->getMaskText(), "255.255.255.252");
    // The /30 between the core routers is a point-to-point link.
    ASSERT_EQ(gi0->connections().size(), 1u);
    EXPECT_EQ(gi0->connections()[0].kind, 5);
    AnInterfaceInfo* peer = gni.getInterface("10.0.0.2");
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->getRouterNumber(), dynamic_cast<RouterInfo*>(gni.getDevice("core-r2", false))->getNumber());
    // A shut interface joins nothing.
    EXPECT_FALSE(core->getInterface("GigabitEthernet0/3")->isUp());

    EXPECT_EQ(DeviceTypeCode::CodeOf(*gni.getDevice("fw1", false)), DeviceTypeCode::kFirewall);
    EXPECT_EQ(gni.getDevice("fw1", false)->getMainType(), WorkspaceModelBuilder::kFirewallType);

    // The firewall's inside /29 holds both core routers: a LAN.
    const LanInfo* inside = FindLan(gni, "LAN 10.0.100.0/29");
    ASSERT_NE(inside, nullptr);
    // Kind 7 marks this LAN, against kind 5 for the point-to-point link above.
    EXPECT_EQ(inside->kind, 7);

    // Layer-2 switches get ports and their management address.
    SwitchInfo* access = dynamic_cast<SwitchInfo*>(gni.getDevice("access-sw1", false));
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(GlobalNetworkInfo::getManageAddress(*access), "10.10.99.11");
    EXPECT_FALSE(access->getSwitchPorts(true).empty());
    EXPECT_EQ(access->getSwitchPorts(true).front()->switchName, "access-sw1");
}

// What the builder puts into switchfacts' records: main types, the
// configuration's communities, and ports that name their device.
TEST(WorkspaceModelBuilder, RecordsCarryTypesCommunitiesAndPortsOfTheirDevice)
{
    SampleWorkspace ws;
    GlobalNetworkInfo gni;
    WorkspaceBuildReport report;
    ASSERT_TRUE(WorkspaceModelBuilder::BuildFromFolder(ws.folder() + "/Config", gni, report));

    // The devices of main types 1000, 1001 and 1002 share kind 2, so only the main type tells them
    // apart. The layer-2 switch differs in both values.
    struct Case {
        const char* name;
        int mainType, kind;
    };
    for (const Case& c : {Case{"core-r1", 1000, 2}, Case{"dist-sw1", 1001, 2}, Case{"fw1", 1002, 2},
                          Case{"access-sw1", 1009, 2060}}) {
        ConfDeviceInfo* d = gni.getDevice(c.name, false);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->getMainType(), c.mainType) << c.name;
        EXPECT_EQ(DeviceTypeCode::KindOf(*d), c.kind) << c.name;
        EXPECT_EQ(d->getConfigFileName(), std::string(c.name) + ".config");
    }
    // The first argument narrows the list to one main type, while the 0 used in other calls takes
    // the devices of every type.
    EXPECT_EQ(gni.getDevices(1009, 0).size(), 3u);

    auto* access = dynamic_cast<SwitchInfo*>(gni.getDevice("access-sw1", false));
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->confSnmpRO, "sample-ro");
    EXPECT_EQ(GlobalNetworkInfo::getManageMask(*access), "255.255.255.0");
    for (const SwitchPort* p : access->getSwitchPorts(true)) {
        EXPECT_EQ(p->switchName, "access-sw1");
        // Compares pointers: the lookup by device and port name must give the very record the
        // switch lists, not an equal copy.
        EXPECT_EQ(gni.getSwitchPort("access-sw1", p->name), p);
    }

    // A layer-3 switch keeps its address-less switch ports as ports.
    auto* dist = dynamic_cast<RouterInfo*>(gni.getDevice("dist-sw1", false));
    ASSERT_NE(dist, nullptr);
    const SwitchPort* trunk = dist->getSwitchPort("GigabitEthernet1/0/1");
    ASSERT_NE(trunk, nullptr);
    EXPECT_EQ(trunk->switchName, "dist-sw1");
    EXPECT_GT(trunk->liveStatus, 0);
    // The same name must not turn up as a routed interface too, or the port would be in the model
    // twice.
    EXPECT_EQ(gni.getInterface("dist-sw1", "GigabitEthernet1/0/1", false), nullptr);
}

TEST(WorkspaceModelBuilder, GarbageAndDuplicatesAreReportedAndTheRestBuilds)
{
    SampleWorkspace ws;
    const std::string config = ws.folder() + "/Config/";
    // The length 5 is given because the text has a zero byte in third place. Without it the string
    // would end after two bytes.
    std::ofstream(config + "garbage.config", std::ios::binary) << std::string("\x01\x02\x00\xff\xfe", 5) << "junk";
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with zero bytes.
    std::ofstream(config + "empty.config");
    // The name sorts after core-r1.config, so this file is the one that meets a host name already
    // taken.
    std::ofstream(config + "zz-copy.config") << "hostname core-r1\ninterface Gi0/0\n ip address 1.1.1.1 255.255.255.0\n";

    GlobalNetworkInfo gni;
    WorkspaceBuildReport report;
    // Three bad files do not make the build as a whole fail. It answers true, and each bad file
    // becomes one entry in report.failures beside the ten sample devices.
    ASSERT_TRUE(WorkspaceModelBuilder::BuildFromFolder(config, gni, report));
    EXPECT_EQ(report.devices, 10);
    ASSERT_EQ(report.failures.size(), 3u);
    for (const WorkspaceBuildFailure& f : report.failures)
        EXPECT_FALSE(f.reason.empty()) << f.file;
    EXPECT_EQ(gni.getDevices(0, 0).size(), 10u);
    // Files are read in name order; the later copy of core-r1 is refused.
    EXPECT_EQ(gni.getDevice("core-r1", false)->getConfigFileName(), "core-r1.config");
}

TEST(WorkspaceModelBuilder, NamelessConfigTakesTheFileNameAndMissingFolderFails)
{
    ParsedConfig config;
    std::string error;
    // The text has no hostname line, so the device takes its name from the file name given to
    // AddDevice: "branch-7.config" without its extension.
    ASSERT_TRUE(ConfigParser::Parse("interface Gi0/1\n ip address 10.1.1.1 255.255.255.0\n", config, error)) << error;
    GlobalNetworkInfo gni;
    ASSERT_TRUE(WorkspaceModelBuilder::AddDevice(config, "branch-7.config", gni, error)) << error;
    EXPECT_NE(gni.getDevice("branch-7", false), nullptr);

    WorkspaceBuildReport report;
    EXPECT_FALSE(WorkspaceModelBuilder::BuildFromFolder("/nonexistent/folder", gni, report));
}

TEST(WorkspaceModelBuilder, ASwitchTakesEachPortNameOnce)
{
    ParsedConfig config;
    std::string error;
    // FastEthernet0/1 comes twice, first shut and then not. The three FastEthernet blocks must
    // give two ports, and Vlan1 gives the management address instead of a port.
    ASSERT_TRUE(ConfigParser::Parse("hostname sw9\n"
                                    "interface FastEthernet0/1\n switchport mode access\n shutdown\n"
                                    "interface FastEthernet0/1\n switchport mode access\n"
                                    "interface FastEthernet0/2\n switchport mode access\n"
                                    "interface Vlan1\n ip address 10.0.0.9 255.255.255.0\n",
                                    config, error))
        << error;
    // An address on Vlan1 alone must not turn the switch into a layer-3 device, which the cast to
    // SwitchInfo below would not accept.
    ASSERT_EQ(config.kind, DeviceKind::L2Switch);
    GlobalNetworkInfo gni;
    ASSERT_TRUE(WorkspaceModelBuilder::AddDevice(config, "sw9.config", gni, error)) << error;
    auto* sw = dynamic_cast<SwitchInfo*>(gni.getDevice("sw9", false));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->getSwitchPorts(true).size(), 2u);
    EXPECT_EQ(GlobalNetworkInfo::getManageAddress(*sw), "10.0.0.9");
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/2")->liveStatus, 1);
}
