/*
 * Checks the config readers against sample device configs: each reader gets a file path and a
 * number, fills an output argument and reports success through its bool result. The first test
 * brackets its reads with createParserResource and destroyParserResource; the second makes neither
 * call. The expected texts are exact, so an edit to a sample config can break a test.
 */
#include "outside/confparse/QXParserGetConfig.h"
#include "outside/confparse/QxParserUtil.h"

#include <gtest/gtest.h>

using qxparser::QXParserGetConfig;

namespace {
const std::string kSamples = std::string(FERRANOX_SOURCE_DIR) + "/samples/workspace/Config/";
}

TEST(QXParserGetConfig, InterfaceSectionByFullOrShortName)
{
    QxParserUtil::createParserResource();
    std::string text;
    // The short name must find the section headed by the full one: Se0/0/0 yields interface
    // Serial0/0/0.
    ASSERT_TRUE(QXParserGetConfig::getInterfaceConfig(kSamples + "core-r1.config", 0, "Se0/0/0", text));
    EXPECT_EQ(text, "interface Serial0/0/0\n description WAN to edge-r2 Se0/0/0\n bandwidth 1544\n"
                    " ip address 10.0.12.1 255.255.255.252");
    EXPECT_TRUE(QXParserGetConfig::getInterfaceConfig(kSamples + "core-r1.config", 0, "Loopback0", text));
    EXPECT_FALSE(QXParserGetConfig::getInterfaceConfig(kSamples + "core-r1.config", 0, "Gi9/9", text));
    EXPECT_FALSE(QXParserGetConfig::getInterfaceConfig(kSamples + "missing.config", 0, "Gi0/0", text));
    // Loopback0 was found above with 0 as second argument, so the 1 alone makes this call fail.
    EXPECT_FALSE(QXParserGetConfig::getInterfaceConfig(kSamples + "core-r1.config", 1, "Loopback0", text));
    QxParserUtil::destroyParserResource();
    QxParserUtil::destroyParserResource(); // twice, as the program's exit does
    EXPECT_FALSE(QxParserUtil::hasParserResource());
}

TEST(QXParserGetConfig, AclsAndRoutingProtocols)
{
    std::vector<std::string> acls;
    ASSERT_TRUE(QXParserGetConfig::getAcls(kSamples + "core-r1.config", 0, acls));
    ASSERT_EQ(acls.size(), 2u);
    EXPECT_EQ(acls[0], "ip access-list standard MGMT\n permit 10.10.99.0 0.0.0.255\n deny any log");
    EXPECT_EQ(acls[1], "access-list 110 permit tcp 10.0.0.0 0.255.255.255 any eq 22\naccess-list 110 deny ip any any");

    std::string text;
    ASSERT_TRUE(QXParserGetConfig::GetRoutingProtocols(kSamples + "dist-sw1.config", 0, text));
    EXPECT_EQ(text, "router ospf 1");
    // A config without routing protocols is a success with empty text, while getAcls below fails
    // on a missing file.
    ASSERT_TRUE(QXParserGetConfig::GetRoutingProtocols(kSamples + "access-sw1.config", 0, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(QXParserGetConfig::getAcls(kSamples + "missing.config", 0, acls));
}
