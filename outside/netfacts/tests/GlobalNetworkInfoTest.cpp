/*
 * Checks the network model on small models built in memory, without a configuration folder. The
 * tests cover look-ups, type numbers, renaming, the installed instance, the layer-2 model that
 * follows the devices, the hand-over to a replacement model, and the LANs and links that BuildLans
 * makes. Each test builds its own model; only the installed instance is shared, and the test that
 * sets it also sees it cleared. Pointers returned while building often serve as expected values,
 * so those comparisons check that the very same record is found, not one with equal contents.
 */
#include <gtest/gtest.h>

#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/WorkspaceModelBuilder.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/Switchfacts.h"


TEST(GlobalNetworkInfoTest, LooksUpDevicesInterfacesAndPorts)
{
    GlobalNetworkInfo m;
    RouterInfo* r = m.addRouter("r1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(m.addRouter("r1"), nullptr) << "names are unique";
    EXPECT_EQ(m.addSwitch(""), nullptr);
    AnInterfaceInfo* e0 = m.addInterface(*r, "Ethernet0");
    ASSERT_TRUE(e0->setAddress("10.0.0.1", "255.255.255.0"));
    // A text of three parts is refused; the look-up of e0 further down shows that the earlier
    // address survives.
    EXPECT_FALSE(e0->setAddress("10.0.0", "255.255.255.0"));
    AnInterfaceInfo* e1 = m.addInterface(*r, "Ethernet1");   // no address
    r->addInterface(nullptr);                                // an empty entry
    r->addSwitchPort(std::make_unique<SwitchPort>("Fa1/0"));
    SwitchInfo* sw = m.addSwitch("sw1");
    // Once this succeeds the switch owns the port, so the test never deletes it.
    ASSERT_TRUE(sw->addSwitchPort(new SwitchPort("Gi0/1"), false, nullptr));
    m.addRouter("fw", DeviceTypeCode::kFirewall);
    m.addEndhost("pc")->addConnectedLan("lan1");
    m.addLan("lan1");

    // The router, the switch, the firewall and the end host; the LAN is no device.
    EXPECT_EQ(m.getDevices(0, 0).size(), 4u);
    // Only r1: the firewall has main type 1002, although addRouter made it too.
    EXPECT_EQ(m.getDevices(1000, 0).size(), 1u);
    EXPECT_EQ(m.getDevices(1009, 0).size(), 1u);
    EXPECT_EQ(m.getDevices(1004, 0).size(), 1u);
    EXPECT_EQ(DeviceTypeCode::CodeOf(*m.getDevice("fw", false)), 2002);
    // Names are compared with their case.
    EXPECT_EQ(m.getDevice("FW", false), nullptr);
    EXPECT_EQ(m.getRouter(r->getNumber(), true), r);

    EXPECT_EQ(m.getInterface(std::string("10.0.0.1")), e0);
    EXPECT_EQ(m.getInterface(std::string("0.0.0.0")), nullptr) << "no address is no match";
    EXPECT_EQ(m.getInterface(e1->getNumber()), e1);
    EXPECT_EQ(m.getInterface("r1", "Ethernet1", false), e1);
    // The host must be a router; a switch has ports, not interfaces.
    EXPECT_EQ(m.getInterface("sw1", "Ethernet1", false), nullptr);
    // The router's list has three entries, but the null one is left out.
    EXPECT_EQ(m.getInterfaces().size(), 2u);
    EXPECT_EQ(m.getRouterInterfaces("r1", false).size(), 2u);
    // Numbers are handed out in the order of adding, so the lowest one belongs to e0.
    EXPECT_EQ(m.getInterfaceList().begin()->second, e0);
    EXPECT_EQ(e0->getPrimaryIp(), "10.0.0.1");
    EXPECT_EQ(e1->getPrimaryIp(), "0.0.0.0");

    EXPECT_EQ(m.getSwitchPort("sw1", "Gi0/1"), sw->getSwitchPort("Gi0/1"));
    EXPECT_EQ(m.getSwitchPort("r1", "Fa1/0"), r->getSwitchPort("Fa1/0"));
    // An end host has no switch ports, so the look-up answers null and does not fail.
    EXPECT_EQ(m.getSwitchPort("pc", "Fa1/0"), nullptr);
    EXPECT_EQ(m.getSwitchPort("r1", "Fa1/0")->switchName, "r1");
}

// The records are switchfacts' device records: each kind answers its own
// main type, device kind and store type code, and the switch and router
// queries of the device records.
TEST(GlobalNetworkInfoTest, DevicesAreSwitchfactsRecords)
{
    GlobalNetworkInfo m;
    m.addRouter("r");
    m.addRouter("fw", DeviceTypeCode::kFirewall);
    m.addSwitch("sw");
    m.addEndhost("pc");
    struct Case {
        const char* name;
        int mainType, kind, code;
        bool router, isSwitch;
    };
    // Router and firewall share device kind 2 and differ in main type and code (2 against 2002),
    // so the kind alone cannot tell them apart. For the switch, kind and code are both 2060.
    for (const Case& c : {Case{"r", 1000, 2, 2, true, false}, Case{"fw", 1002, 2, 2002, true, false},
                          Case{"sw", 1009, 2060, 2060, false, true}, Case{"pc", 1004, 3, 3, false, false}}) {
        ConfDeviceInfo* d = m.getDevice(c.name, false);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->getMainType(), c.mainType) << c.name;
        EXPECT_EQ(DeviceTypeCode::KindOf(*d), c.kind) << c.name;
        EXPECT_EQ(DeviceTypeCode::CodeOf(*d), c.code) << c.name;
        EXPECT_EQ(d->isRouterInfo(), c.router) << c.name;
        EXPECT_EQ(d->isSwitchInfo(), c.isSwitch) << c.name;
    }
}

TEST(GlobalNetworkInfoTest, RenamingHandsTheNameToPortsAndKeepsStoreMarks)
{
    GlobalNetworkInfo m;
    RouterInfo* r = m.addRouter("r");
    r->addSwitchPort(std::make_unique<SwitchPort>("Fa1/0"));
    SwitchInfo* sw = m.addSwitch("sw");
    ASSERT_TRUE(sw->addSwitchPort(new SwitchPort("Gi0/1"), false, nullptr));
    // Marked before the rename, to show that the mark belongs to the record and not to its name.
    m.setInStore(*sw, true);
    const unsigned long long before = m.getRevision();

    ASSERT_TRUE(m.renameDevice("r", "r-new"));
    ASSERT_TRUE(m.renameDevice("sw", "sw-new"));
    // A refused rename must leave both devices as they were; the look-ups below still find r under
    // "r-new".
    EXPECT_FALSE(m.renameDevice("r-new", "sw-new")) << "the name is taken";
    EXPECT_GT(m.getRevision(), before);
    EXPECT_EQ(m.getDevice("r", false), nullptr);
    EXPECT_EQ(m.getDevice("r-new", false), r);
    EXPECT_EQ(r->name, "r-new");
    // Each port carries a copy of its device's name, so a rename has to reach the ports of routers
    // and switches alike.
    EXPECT_EQ(m.getSwitchPort("r-new", "Fa1/0")->switchName, "r-new");
    EXPECT_EQ(m.getSwitchPort("sw-new", "Gi0/1")->switchName, "sw-new");
    EXPECT_TRUE(m.isInStore(*sw));
    EXPECT_FALSE(m.isInStore(*r));
}

TEST(GlobalNetworkInfoTest, InstanceIsClearedWhenItsModelGoes)
{
    {
        // The inner scope destroys the model while it is still installed. The instance must then
        // be null, or later callers would reach a dead object.
        GlobalNetworkInfo m;
        GlobalNetworkInfo::setInstance(&m);
        EXPECT_EQ(GlobalNetworkInfo::instance(), &m);
    }
    EXPECT_EQ(GlobalNetworkInfo::instance(), nullptr);
}

// The model's switches are the layer-2 model's: its look-ups by name, id,
// address and port id answer them, before and after a rename; a generic
// device's layer-2 part is found there too, and is no device of its own.
TEST(GlobalNetworkInfoTest, LayerTwoLookUpsAnswerTheModelsSwitches)
{
    GlobalNetworkInfo m;
    RouterInfo* r = m.addRouter("gen");
    SwitchInfo* sw = m.addSwitch("sw");
    // The address and the port are set after the switch joined the model, so the look-ups below
    // also show that the layer-2 model follows later changes.
    sw->setManagementIP("10.9.0.2", "255.255.255.0");
    auto* port = new SwitchPort("Gi0/1");
    ASSERT_TRUE(sw->addSwitchPort(port, false, nullptr));
    Switchfacts* l2 = m.getSwitchfacts();

    EXPECT_EQ(l2->getSwitch("sw"), sw);
    EXPECT_EQ(l2->getSwitchInfo(sw->id), sw);
    EXPECT_EQ(l2->getDevice(IpAddress("10.9.0.2"), false), sw);
    EXPECT_EQ(l2->getSwitchPort(port->portId), port);
    // A router without a layer-2 part is unknown to the layer-2 model.
    EXPECT_EQ(l2->getSwitch("gen"), nullptr);

    auto part = std::make_unique<SwitchInfo>("gen", false);
    part->setIsGeneric(true);
    part->setManagementIP("10.9.0.9", "255.255.255.0");
    SwitchInfo* attached = m.attachLayer2Part(std::move(part));
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(l2->getSwitch("gen"), attached);
    EXPECT_EQ(l2->getDevice(IpAddress("10.9.0.9"), false), attached);
    EXPECT_EQ(m.getDevice("gen", false), r) << "the device stays the router";
    // Still the router and the switch: the attached part is not counted.
    EXPECT_EQ(m.getDevices(0, 0).size(), 2u);
    // A second part replaces the first.
    SwitchInfo* second = m.attachLayer2Part(std::make_unique<SwitchInfo>("gen", false));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(l2->getSwitch("gen"), second);
    // The first part's address must go with it, or the look-up would lead to a record that has
    // been replaced.
    EXPECT_EQ(l2->getDevice(IpAddress("10.9.0.9"), false), nullptr);
    // Only a device of the model that is no switch takes one.
    EXPECT_EQ(m.attachLayer2Part(std::make_unique<SwitchInfo>("sw", false)), nullptr);
    EXPECT_EQ(m.attachLayer2Part(std::make_unique<SwitchInfo>("nobody", false)), nullptr);
    // The refused part named "sw" must not have pushed out the switch's own record.
    EXPECT_EQ(l2->getSwitch("sw"), sw);

    ASSERT_TRUE(m.renameDevice("sw", "sw-new"));
    ASSERT_TRUE(m.renameDevice("gen", "gen-new"));
    EXPECT_EQ(l2->getSwitch("sw"), nullptr);
    EXPECT_EQ(l2->getSwitch("sw-new"), sw);
    // The part is found under the device's new name, since it is renamed along with the router.
    EXPECT_EQ(l2->getSwitch("gen-new"), second);
    EXPECT_EQ(second->name, "gen-new");
    EXPECT_FALSE(m.renameDevice("gen-new", "sw-new"));
}

// A model built to replace another takes over what the devices that stay
// had: the access setting, the switch record (with the new build's ports
// merged in), the generic device's layer-2 part. A device that changed kind
// starts afresh.
TEST(GlobalNetworkInfoTest, AReplacementKeepsWhatTheDevicesThatStayHad)
{
    auto before = std::make_unique<GlobalNetworkInfo>();
    before->addRouter("r");
    before->addRouter("was-router");
    SwitchInfo* sw = before->addSwitch("sw");
    ASSERT_TRUE(sw->addSwitchPort(new SwitchPort("Gi0/1"), false, nullptr));
    // Stands for a user's change that was not saved; the new build below knows nothing of it.
    sw->getSwitchPort("Gi0/1")->setMode("trunk");
    before->addRouter("gen");
    SwitchInfo* part = before->attachLayer2Part(std::make_unique<SwitchInfo>("gen", false));
    DeviceSetting* setting = before->getDeviceSetting("r");
    ASSERT_NE(setting, nullptr);
    setting->setUserName("netops");

    GlobalNetworkInfo after;
    after.addRouter("r");
    // The same name, but now a switch, so nothing of the old router may be carried over.
    after.addSwitch("was-router");
    SwitchInfo* built = after.addSwitch("sw");
    ASSERT_TRUE(built->addSwitchPort(new SwitchPort("Gi0/1"), false, nullptr));
    ASSERT_TRUE(built->addSwitchPort(new SwitchPort("Gi0/2"), false, nullptr));
    after.addRouter("gen");
    // The old switch record takes the place of the one just built, so built must not be used after
    // this call.
    after.takeOverFrom(*before);
    // Destroying the old model first shows that the new one really owns what it took over; the
    // checks below would otherwise read freed records.
    before.reset();

    EXPECT_EQ(after.getDeviceSetting("r"), setting);
    EXPECT_EQ(setting->getUserName(), "netops");
    // The old record stays, and with it the pointers that callers already hold.
    EXPECT_EQ(after.getDevice("sw", false), sw);
    EXPECT_EQ(after.getSwitchfacts()->getSwitch("sw"), sw);
    ASSERT_NE(sw->getSwitchPort("Gi0/2"), nullptr) << "the new build's port";
    // The merge brings in Gi0/2 but does not overwrite the mode that was changed on Gi0/1.
    EXPECT_EQ(sw->getSwitchPort("Gi0/1")->mode, "trunk");
    EXPECT_EQ(after.getSwitchPort("sw", "Gi0/2"), sw->getSwitchPort("Gi0/2"));
    EXPECT_EQ(after.getSwitchfacts()->getSwitch("gen"), part);
    EXPECT_TRUE(after.getDevice("was-router", false)->isSwitchInfo());
    EXPECT_EQ(after.getDevices(0, 0).size(), 4u);
}

TEST(GlobalNetworkInfoTest, EndHostsJoinTheLansOfTheirSubnets)
{
    GlobalNetworkInfo m;
    RouterInfo* r1 = m.addRouter("r1");
    RouterInfo* r2 = m.addRouter("r2");
    m.addInterface(*r1, "Gi0/0")->setAddress("10.1.0.1", "255.255.255.0");
    m.addInterface(*r2, "Gi0/0")->setAddress("10.1.0.2", "255.255.255.0");
    // No other router is in this /30; the end host's eth1 joins it below.
    m.addInterface(*r1, "Gi0/1")->setAddress("10.2.0.1", "255.255.255.252");
    m.addInterface(*r1, "Gi0/2")->setAddress("10.3.0.1", "255.255.255.252");
    m.addInterface(*r2, "Gi0/2")->setAddress("10.3.0.2", "255.255.255.252");

    EndhostServer* pc = m.addEndhost("pc");
    ASSERT_TRUE(pc->addIpAndMac("eth0", "10.1.0.10", "255.255.255.0", "00AABBCCDDEE"));
    ASSERT_TRUE(pc->addIpAndMac("eth1", "10.2.0.2", "255.255.255.252", ""));   // with one router: a LAN
    ASSERT_TRUE(pc->addIpAndMac("eth2", "192.168.5.5", "255.255.255.0", ""));  // alone: a LAN of its own
    ASSERT_TRUE(pc->addIpAndMac("lo", "10.9.9.9", "255.255.255.255", ""));     // a host route joins nothing
    EXPECT_FALSE(pc->addIpAndMac("bad", "10.1.0", "255.255.255.0", ""));
    // The address is complete, but the mask has a gap in its one bits, so it is refused.
    EXPECT_FALSE(pc->addIpAndMac("bad", "10.1.0.11", "255.0.255.0", ""));
    ASSERT_TRUE(pc->addStaticRouting("0.0.0.0", "0.0.0.0", "10.1.0.1"));
    // A route needs a next hop.
    EXPECT_FALSE(pc->addStaticRouting("0.0.0.0", "0.0.0.0", ""));
    // Has no interface, so BuildLans must pass over it.
    m.addEndhost("bare");
    WorkspaceModelBuilder::BuildLans(m);

    // The host route counts as an interface although it joins no LAN; the two refused entries are
    // not kept.
    EXPECT_EQ(pc->getInterfaces().size(), 4u);
    EXPECT_EQ(pc->getStaticRoutes().size(), 1u);
    // In ascending network order, as BuildLans walks its sorted subnets, and not in the order of
    // the interface names.
    EXPECT_EQ(pc->getConnectedLans(),
              (std::vector<std::string>{"LAN 10.1.0.0/24", "LAN 10.2.0.0/30", "LAN 192.168.5.0/24"}));
    EXPECT_TRUE(static_cast<EndhostServer*>(m.getDevice("bare", false))->getConnectedLans().empty());
    // The routers' /30 without an end host stays a point-to-point link.
    const auto lans = m.getLans();
    EXPECT_EQ(lans.size(), 3u);
    EXPECT_EQ(m.getInterface(std::string("10.3.0.1"))->connections().at(0).kind, 5);
    // With one router and the end host this /30 is a LAN, so the interface refers to it by name.
    EXPECT_EQ(m.getInterface(std::string("10.2.0.1"))->connections().at(0).lanName, "LAN 10.2.0.0/30");

    // By address: a router's interface first, then an end host's.
    EXPECT_EQ(m.getDeviceByAddress("10.1.0.2"), r2);
    EXPECT_EQ(m.getDeviceByAddress("192.168.5.5"), pc);
    EXPECT_EQ(m.getDeviceByAddress("192.168.5.6"), nullptr);
    // An incomplete address finds nothing, even though it is the beginning of the host's address.
    EXPECT_EQ(m.getDeviceByAddress("192.168.5"), nullptr);
}
