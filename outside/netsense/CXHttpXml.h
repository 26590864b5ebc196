#pragma once
// One XML request to the system's server and its answer, over HTTP POST.
// The server's address and the time limit are settings of the installation
// (the global settings' second file):
//   [Server]  Url      the address the requests go to ("" : no server)
//             Timeout  seconds for the whole exchange (10)
// A call blocks its thread until the answer, an error or the time limit.
#include <chrono>
#include <string>

class CXHttpXml {
public:
    static constexpr int kDefaultTimeoutSeconds = 10;

    // The settings' server and time limit.
    CXHttpXml();
    CXHttpXml(std::string url, std::chrono::milliseconds timeout);

    // Posts request (an XML text) and gives the server's answer text. False
    // with the reason in error when there is no server, it cannot be
    // reached, it answers with an error status, or the time runs out.
    bool SendRecv(const std::string& request, std::string& answer, std::string& error) const;
    // The same with the settings' server.
    static bool SendRecvHttpXml(const std::string& request, std::string& answer, std::string& error);

    const std::string& GetUrl() const { return m_url; }

private:
    std::string m_url;
    std::chrono::milliseconds m_timeout;
};
