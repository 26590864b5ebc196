#pragma once
// An end host of the network model and the LANs it is connected to.
#include <string>
#include <vector>

#include "outside/netfacts/DeviceInfo.h"

class EndhostServer : public netfacts::DeviceInfo {
public:
    explicit EndhostServer(std::string name) : DeviceInfo(std::move(name), kEndHost, kEndHost) {}

    const std::vector<std::string>& getConnectedLans() const { return m_lans; }
    void addConnectedLan(const std::string& lan) { m_lans.push_back(lan); }

    EndhostServer* asEndhost() override { return this; }

private:
    std::vector<std::string> m_lans;
};
