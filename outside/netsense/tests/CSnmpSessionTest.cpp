// SNMP gets and walks against an snmpd that the test starts on 127.0.0.1.
#include "outside/netsense/CSnmpSession.h"
#include "outside/netsense/tests/SnmpAgentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using snmptest::FreeUdpPort;
using snmptest::kSysLocation;
using snmptest::kSysName;
using snmptest::SnmpAgent;

// The third identifier is one the agent does not have: the call must still succeed, with just that
// entry absent from the map.
TEST_F(SnmpAgent, GetReadsTheAgentsValuesAndLeavesOutUnknownObjects)
{
    CSnmpSession session("127.0.0.1", SnmpProperty("testro", "", 1, port));
    std::map<std::string, std::string> values;
    ASSERT_TRUE(session.Get({kSysName, kSysLocation, "1.3.6.1.2.1.1.99.0"}, values)) << session.GetLastError();
    EXPECT_EQ(values[kSysName], "edge-7.lab");
    // The comma and the quotes must arrive unchanged, as the fixture's configuration wrote them.
    EXPECT_EQ(values[kSysLocation], "rack, row \"3\"");
    EXPECT_EQ(values.count("1.3.6.1.2.1.1.99.0"), 0u);
}

TEST_F(SnmpAgent, WalkStaysBelowItsRoot)
{
    CSnmpSession session("127.0.0.1", SnmpProperty("testro", "", 1, port));
    std::vector<std::pair<std::string, std::string>> rows;
    ASSERT_TRUE(session.Walk("1.3.6.1.2.1.1", rows)) << session.GetLastError();
    ASSERT_FALSE(rows.empty());
    // rfind from position 0 is a prefix test. The closing dot matters: without it a name under
    // "1.3.6.1.2.1.10" would pass as well.
    for (const auto& [name, value] : rows)
        EXPECT_EQ(name.rfind("1.3.6.1.2.1.1.", 0), 0u) << name;
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::make_pair(std::string(kSysName), std::string("edge-7.lab"))),
              rows.end());
}

// An agent drops a request with an unknown community silently, so the call ends by its time limit;
// 300 ms without a retry keeps that wait short.
TEST_F(SnmpAgent, AWrongCommunityGetsNoAnswer)
{
    SnmpProperty property("wrong", "", 1, port);
    property.timeoutMs = 300;
    property.retries = 0;
    CSnmpSession session("127.0.0.1", property);
    std::map<std::string, std::string> values;
    EXPECT_FALSE(session.Get({kSysName}, values));
    EXPECT_TRUE(values.empty());
}

} // namespace

TEST(SnmpSession, APortWhereNothingAnswersTimesOutWithTheReason)
{
    SnmpProperty property("public", "", 1, FreeUdpPort());
    // One retry makes two tries of 300 ms, about 0.6 seconds, so the five-second bound below
    // leaves ample room for a slow machine.
    property.timeoutMs = 300;
    property.retries = 1;
    CSnmpSession session("127.0.0.1", property);
    std::map<std::string, std::string> values;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session.Get({kSysName}, values));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(session.GetLastError().find("did not answer"), std::string::npos) << session.GetLastError();
}

// The message checked here differs from the one for a silent port, which shows that the text
// "1.3.x" was turned down for its form and not for lack of an answer.
TEST(SnmpSession, ANameThatIsNoIdentifierIsRefused)
{
    CSnmpSession session("127.0.0.1", SnmpProperty("public", "", 1, 1));
    std::map<std::string, std::string> values;
    EXPECT_FALSE(session.Get({"1.3.x"}, values));
    EXPECT_NE(session.GetLastError().find("not an object identifier"), std::string::npos);
}
