#include <gtest/gtest.h>

#include "outside/netfacts/GlobalNetworkInfo.h"


TEST(GlobalNetworkInfoTest, LooksUpDevicesInterfacesAndPorts)
{
    GlobalNetworkInfo m;
    RouterInfo* r = m.addRouter("r1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(m.addRouter("r1"), nullptr) << "names are unique";
    EXPECT_EQ(m.addSwitch(""), nullptr);
    AnInterfaceInfo* e0 = m.addInterface(*r, "Ethernet0");
    ASSERT_TRUE(e0->setAddress("10.0.0.1", "255.255.255.0"));
    EXPECT_FALSE(e0->setAddress("10.0.0", "255.255.255.0"));
    AnInterfaceInfo* e1 = m.addInterface(*r, "Ethernet1");   // no address
    r->addInterface(nullptr);                                // an empty entry
    r->addSwitchPort(std::make_unique<SwitchPort>("Fa1/0"));
    SwitchInfo* sw = m.addSwitch("sw1");
    ASSERT_TRUE(sw->addSwitchPort(new SwitchPort("Gi0/1"), false, nullptr));
    m.addRouter("fw", DeviceTypeCode::kFirewall);
    m.addEndhost("pc")->addConnectedLan("lan1");
    m.addLan("lan1");

    EXPECT_EQ(m.getDevices(0, 0).size(), 4u);
    EXPECT_EQ(m.getDevices(1000, 0).size(), 1u);
    EXPECT_EQ(m.getDevices(1009, 0).size(), 1u);
    EXPECT_EQ(m.getDevices(1004, 0).size(), 1u);
    EXPECT_EQ(DeviceTypeCode::CodeOf(*m.getDevice("fw", false)), 2002);
    EXPECT_EQ(m.getDevice("FW", false), nullptr);
    EXPECT_EQ(m.getRouter(r->getNumber(), true), r);

    EXPECT_EQ(m.getInterface(std::string("10.0.0.1")), e0);
    EXPECT_EQ(m.getInterface(std::string("0.0.0.0")), nullptr) << "no address is no match";
    EXPECT_EQ(m.getInterface(e1->getNumber()), e1);
    EXPECT_EQ(m.getInterface("r1", "Ethernet1", false), e1);
    EXPECT_EQ(m.getInterface("sw1", "Ethernet1", false), nullptr);
    EXPECT_EQ(m.getInterfaces().size(), 2u);
    EXPECT_EQ(m.getRouterInterfaces("r1", false).size(), 2u);
    EXPECT_EQ(m.getInterfaceList().begin()->second, e0);
    EXPECT_EQ(e0->getPrimaryIp(), "10.0.0.1");
    EXPECT_EQ(e1->getPrimaryIp(), "0.0.0.0");

    EXPECT_EQ(m.getSwitchPort("sw1", "Gi0/1"), sw->getSwitchPort("Gi0/1"));
    EXPECT_EQ(m.getSwitchPort("r1", "Fa1/0"), r->getSwitchPort("Fa1/0"));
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
    m.setInStore(*sw, true);
    const unsigned long long before = m.getRevision();

    ASSERT_TRUE(m.renameDevice("r", "r-new"));
    ASSERT_TRUE(m.renameDevice("sw", "sw-new"));
    EXPECT_FALSE(m.renameDevice("r-new", "sw-new")) << "the name is taken";
    EXPECT_GT(m.getRevision(), before);
    EXPECT_EQ(m.getDevice("r", false), nullptr);
    EXPECT_EQ(m.getDevice("r-new", false), r);
    EXPECT_EQ(r->name, "r-new");
    EXPECT_EQ(m.getSwitchPort("r-new", "Fa1/0")->switchName, "r-new");
    EXPECT_EQ(m.getSwitchPort("sw-new", "Gi0/1")->switchName, "sw-new");
    EXPECT_TRUE(m.isInStore(*sw));
    EXPECT_FALSE(m.isInStore(*r));
}

TEST(GlobalNetworkInfoTest, InstanceIsClearedWhenItsModelGoes)
{
    {
        GlobalNetworkInfo m;
        GlobalNetworkInfo::setInstance(&m);
        EXPECT_EQ(GlobalNetworkInfo::instance(), &m);
    }
    EXPECT_EQ(GlobalNetworkInfo::instance(), nullptr);
}
