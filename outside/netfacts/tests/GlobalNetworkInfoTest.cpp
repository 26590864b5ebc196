#include <gtest/gtest.h>

#include "outside/netfacts/GlobalNetworkInfo.h"

using netfacts::DeviceInfo;
using netfacts::SwitchInfo;
using netfacts::SwitchPort;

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
    r->addSwitchPort(std::make_unique<SwitchPort>(SwitchPort{"Fa1/0", 0, 0, 0}));
    SwitchInfo* sw = m.addSwitch("sw1");
    sw->addSwitchPort(std::make_unique<SwitchPort>(SwitchPort{"Gi0/1", 0, 0, 0}));
    m.addRouter("fw", DeviceInfo::kFirewall);
    m.addEndhost("pc")->addConnectedLan("lan1");
    m.addLan("lan1");

    EXPECT_EQ(m.getDevices(0, 0).size(), 4u);
    EXPECT_EQ(m.getDevices(2, 0).size(), 2u);
    EXPECT_EQ(m.getDevices(2060, 0).size(), 1u);
    EXPECT_EQ(m.getDevice("fw", false)->getTypeCode(), 2002);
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
