#pragma once
// An end host of the network model (main type 1004) and the LANs it is
// connected to.
#include <string>
#include <vector>

#include "outside/netfacts/DeviceTypeCode.h"
#include "switchfacts/ConfDeviceInfo.h"

class EndhostServer : public ConfDeviceInfo {
public:
    explicit EndhostServer(const std::string& name) : ConfDeviceInfo(DeviceTypeCode::kEndHostMainType, name) {}

    const std::vector<std::string>& getConnectedLans() const { return m_lans; }
    void addConnectedLan(const std::string& lan) { m_lans.push_back(lan); }

private:
    std::vector<std::string> m_lans;
};
