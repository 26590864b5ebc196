// SNMP gets and walks against an snmpd that the test starts on 127.0.0.1.
#include "outside/netsense/CSnmpSession.h"
#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr const char* kSysName = "1.3.6.1.2.1.1.5.0";
constexpr const char* kSysLocation = "1.3.6.1.2.1.1.6.0";

// A UDP port that nothing listens on now.
int FreeUdpPort()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

class SnmpAgent : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists("/usr/sbin/snmpd"))
            GTEST_SKIP() << "snmpd is not installed (Debian package snmpd); the SNMP tests are skipped";
        std::string tmpl = (std::filesystem::temp_directory_path() / "snmpd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        port = FreeUdpPort();
        std::ofstream(dir + "/snmpd.conf") << "agentAddress udp:127.0.0.1:" << port << "\n"
                                           << "rocommunity testro 127.0.0.1\n"
                                           << "sysName edge-7.lab\n"
                                           << "sysLocation rack, row \"3\"\n";
        ASSERT_TRUE(agent.start("/usr/sbin/snmpd",
                                {"-f", "-C", "-c", dir + "/snmpd.conf", "-Lf", dir + "/snmpd.log", "-p",
                                 dir + "/snmpd.pid", "-M", "/dev/null", "--persistentDir=" + dir},
                                {true, false, dir}))
            << agent.error();
        // Ready when it answers; at most five seconds.
        SnmpProperty quick("testro", "", 1, port);
        quick.timeoutMs = 200;
        quick.retries = 0;
        for (int i = 0; i < 25 && !ready; ++i) {
            CSnmpSession s("127.0.0.1", quick);
            std::map<std::string, std::string> v;
            ready = s.Get({kSysName}, v);
        }
        ASSERT_TRUE(ready) << "snmpd did not answer on port " << port;
    }
    void TearDown() override
    {
        if (agent.isRunning())
            agent.terminate(std::chrono::milliseconds(2000));
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }

    platform::Process agent;
    std::string dir;
    int port = 0;
    bool ready = false;
};

TEST_F(SnmpAgent, GetReadsTheAgentsValuesAndLeavesOutUnknownObjects)
{
    CSnmpSession session("127.0.0.1", SnmpProperty("testro", "", 1, port));
    std::map<std::string, std::string> values;
    ASSERT_TRUE(session.Get({kSysName, kSysLocation, "1.3.6.1.2.1.1.99.0"}, values)) << session.GetLastError();
    EXPECT_EQ(values[kSysName], "edge-7.lab");
    EXPECT_EQ(values[kSysLocation], "rack, row \"3\"");
    EXPECT_EQ(values.count("1.3.6.1.2.1.1.99.0"), 0u);
}

TEST_F(SnmpAgent, WalkStaysBelowItsRoot)
{
    CSnmpSession session("127.0.0.1", SnmpProperty("testro", "", 1, port));
    std::vector<std::pair<std::string, std::string>> rows;
    ASSERT_TRUE(session.Walk("1.3.6.1.2.1.1", rows)) << session.GetLastError();
    ASSERT_FALSE(rows.empty());
    for (const auto& [name, value] : rows)
        EXPECT_EQ(name.rfind("1.3.6.1.2.1.1.", 0), 0u) << name;
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::make_pair(std::string(kSysName), std::string("edge-7.lab"))),
              rows.end());
}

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
    property.timeoutMs = 300;
    property.retries = 1;
    CSnmpSession session("127.0.0.1", property);
    std::map<std::string, std::string> values;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session.Get({kSysName}, values));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(session.GetLastError().find("did not answer"), std::string::npos) << session.GetLastError();
}

TEST(SnmpSession, ANameThatIsNoIdentifierIsRefused)
{
    CSnmpSession session("127.0.0.1", SnmpProperty("public", "", 1, 1));
    std::map<std::string, std::string> values;
    EXPECT_FALSE(session.Get({"1.3.x"}, values));
    EXPECT_NE(session.GetLastError().find("not an object identifier"), std::string::npos);
}
