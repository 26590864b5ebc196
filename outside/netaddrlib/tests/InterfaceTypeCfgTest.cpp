/*
 * Checks interface name expansion, shortening and per-type properties through the shared
 * configuration object. The cases are tables of names with expected results, and the last test
 * covers clean-up and destruction.
 */
#include "outside/netaddrlib/InterfaceTypeCfg.h"

#include <gtest/gtest.h>

#include <string>

class InterfaceTypeCfgTest : public ::testing::Test {
protected:
    // Destroying the shared object after each test keeps its state from leaking into the next one.
    void TearDown() override { InterfaceTypeCfg::Destroy(); }
    InterfaceTypeCfg& cfg() { return *InterfaceTypeCfg::Instance(); }
};

TEST_F(InterfaceTypeCfgTest, ExpandsAndShortensNames)
{
    const struct { const char* given; const char* full; const char* shortName; } cases[] = {
        {"Fa0/1", "FastEthernet0/1", "Fa0/1"},
        {"FastEthernet0/1", "FastEthernet0/1", "Fa0/1"},
        {"fa0/1", "FastEthernet0/1", "Fa0/1"},
        {"Gi1/0/24", "GigabitEthernet1/0/24", "Gi1/0/24"},
        {"Gig0/0.100", "GigabitEthernet0/0.100", "Gi0/0.100"}, // unique prefix
        {"Se0/0/0:1", "Serial0/0/0:1", "Se0/0/0:1"},
        {"Eth1/1", "Ethernet1/1", "Eth1/1"},
        {"Lo0", "Loopback0", "Lo0"},
        {"Vl10", "Vlan10", "Vl10"},
        {"Po1", "Port-channel1", "Po1"},
        {"Port-channel12", "Port-channel12", "Po12"},
        {"POS1/0", "POS1/0", "POS1/0"},
        {"Tu5", "Tunnel5", "Tu5"},
        {"Te1/1", "TenGigabitEthernet1/1", "Te1/1"},
        {"ge-0/0/0", "ge-0/0/0", "ge-0/0/0"}, // unknown: unchanged
        {"Xy0/1", "Xy0/1", "Xy0/1"},
        {"0/1", "0/1", "0/1"},
        {"", "", ""},
    };
    // Each name goes through both conversions, so a name already in the wanted form must come back
    // unchanged. Lower-case fa0/1 must also gain the standard spelling.
    for (const auto& c : cases) {
        EXPECT_EQ(cfg().getFullIfNameFromBkn(c.given), c.full) << c.given;
        EXPECT_EQ(cfg().getIfNameBknFromMib(c.given), c.shortName) << c.given;
    }
}

TEST_F(InterfaceTypeCfgTest, BandwidthAndMediumByType)
{
    const struct { const char* name; int bandwidth; bool broadcast; bool serial; } cases[] = {
        {"Ethernet0", 10000, true, false},
        {"Fa0/1", 100000, true, false},
        {"GigabitEthernet0/0", 1000000, true, false},
        {"Serial0/0", 1544, false, true},
        {"Loopback0", 8000000, false, false},
        {"Vlan1", 1000000, true, false},
        {"Tunnel0", 100, false, false},
        {"unknown7", 0, false, false},
        {"", 0, false, false},
    };
    // Unknown and empty names must give zero and false. Loopback and tunnel names show that an
    // interface can be neither broadcast nor serial.
    for (const auto& c : cases) {
        EXPECT_EQ(cfg().getBandwidth(c.name), c.bandwidth) << c.name;
        EXPECT_EQ(cfg().isBroadcast(c.name), c.broadcast) << c.name;
        EXPECT_EQ(cfg().isSerial(c.name), c.serial) << c.name;
    }
}

TEST_F(InterfaceTypeCfgTest, CleanupAndDestroyKeepItUsable)
{
    InterfaceTypeCfg* first = InterfaceTypeCfg::Instance();
    EXPECT_EQ(first, InterfaceTypeCfg::Instance());
    first->Cleanup();
    // The old pointer is used on purpose: clean-up must leave the object itself alive.
    EXPECT_EQ(first->getBandwidth("Fa0/1"), 100000); // reloads after a clean-up
    InterfaceTypeCfg::Destroy();
    InterfaceTypeCfg::Destroy(); // twice is harmless
    // After destruction the old pointer is no longer used; the object is fetched anew.
    EXPECT_EQ(InterfaceTypeCfg::Instance()->getFullIfNameFromBkn("Se1"), "Serial1");
}
