/*
 * Gives each test an agent of its own: the fixture picks a free port, writes a configuration into
 * a temporary folder, starts snmpd and polls it until a get succeeds. Tests reach the agent
 * through the fixture's port, which is valid once SetUp has passed. Destroying the fixture stops
 * the process and removes the folder.
 */
#pragma once
// An snmpd of the test's own on 127.0.0.1 at a free port (read community
// "testro", system name "edge-7.lab"); the test is skipped with a message
// when snmpd is not installed.
#include "outside/netsense/CSnmpSession.h"
#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace snmptest {

constexpr const char* kSysName = "1.3.6.1.2.1.1.5.0";
constexpr const char* kSysLocation = "1.3.6.1.2.1.1.6.0";

// A UDP port that nothing listens on now.
inline int FreeUdpPort()
{
    // The port is left at 0 in the bind, so the system picks a free one, and getsockname then
    // tells which. It is returned in host byte order.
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

inline bool SnmpdInstalled()
{
    return std::filesystem::exists("/usr/sbin/snmpd");
}

// The agent process; stopped when the object goes.
class SnmpAgentProcess {
public:
    SnmpAgentProcess() = default;
    SnmpAgentProcess(const SnmpAgentProcess&) = delete;
    SnmpAgentProcess& operator=(const SnmpAgentProcess&) = delete;
    ~SnmpAgentProcess()
    {
        // The agent keeps its log and other files in the folder, so it is stopped before the
        // folder is removed.
        if (agent.isRunning())
            agent.terminate(std::chrono::milliseconds(2000));
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }

    // False with the reason when it does not start or answer within five seconds.
    bool Start(std::string& why)
    {
        // mkdtemp replaces the six X in place, hence a writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "snmpd-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            why = "no temporary folder";
            return false;
        }
        // Set only once the folder exists, so the destructor has nothing to remove after a failed
        // mkdtemp.
        dir = tmpl;
        port = FreeUdpPort();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // snmpd reads it.
        std::ofstream(dir + "/snmpd.conf") << "agentAddress udp:127.0.0.1:" << port << "\n"
                                           << "rocommunity testro 127.0.0.1\n"
                                           << "sysName edge-7.lab\n"
                                           << "sysLocation rack, row \"3\"\n";
        // -f keeps snmpd in the foreground, so the process held here is the agent itself; -C with
        // -c makes it read this configuration only and not the machine's.
        if (!agent.start("/usr/sbin/snmpd",
                         {"-f", "-C", "-c", dir + "/snmpd.conf", "-Lf", dir + "/snmpd.log", "-p", dir + "/snmpd.pid",
                          "-M", "/dev/null", "--persistentDir=" + dir},
                         {true, false, dir})) {
            why = agent.error();
            return false;
        }
        SnmpProperty quick("testro", "", 1, port);
        quick.timeoutMs = 200;
        quick.retries = 0;
        // 25 tries of 200 ms each make up the five seconds.
        for (int i = 0; i < 25; ++i) {
            CSnmpSession s("127.0.0.1", quick);
            std::map<std::string, std::string> v;
            if (s.Get({kSysName}, v))
                return true;
        }
        why = "snmpd did not answer on port " + std::to_string(port);
        return false;
    }

    platform::Process agent;
    std::string dir;
    int port = 0;
};

class SnmpAgent : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so no test uses
        // port 0.
        if (!SnmpdInstalled())
            GTEST_SKIP() << "snmpd is not installed (Debian package snmpd); the SNMP tests are skipped";
        std::string why;
        ASSERT_TRUE(process.Start(why)) << why;
        port = process.port;
    }

    SnmpAgentProcess process;
    int port = 0;
};

} // namespace snmptest
