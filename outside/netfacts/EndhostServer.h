#pragma once
// An end host of the network model (main type 1004): its interfaces, static
// routes, read community and management address, and the LANs its
// interfaces' subnets connect it to.
#include <cstdint>
#include <string>
#include <vector>

#include "outside/netfacts/DeviceTypeCode.h"
#include "switchfacts/ConfDeviceInfo.h"

struct EndhostInterface {
    std::string name;
    std::uint32_t address = 0;   // host order
    std::uint32_t mask = 0;
    std::string mac;             // 12 hexadecimal digits, or empty
};

struct EndhostRoute {
    std::uint32_t destination = 0;
    std::uint32_t mask = 0;
    std::uint32_t gateway = 0;
};

class EndhostServer : public ConfDeviceInfo {
public:
    explicit EndhostServer(const std::string& name) : ConfDeviceInfo(DeviceTypeCode::kEndHostMainType, name) {}

    // Adds an interface from dotted texts; false (nothing added) when the
    // address or mask is no valid one.
    bool addIpAndMac(const std::string& ifName, const std::string& address, const std::string& mask,
                     const std::string& mac);
    const std::vector<EndhostInterface>& getInterfaces() const { return m_interfaces; }
    // The first interface holding the dotted address; null when none.
    const EndhostInterface* getInterface(const std::string& address) const;

    // False (nothing added) when a text is no valid address or mask.
    bool addStaticRouting(const std::string& destination, const std::string& mask, const std::string& gateway);
    const std::vector<EndhostRoute>& getStaticRoutes() const { return m_routes; }

    const std::string& getSnmpReadCommunity() const { return m_snmpRo; }
    void setSnmpReadCommunity(const std::string& community) { m_snmpRo = community; }
    const std::string& getManageAddress() const { return m_manageIp; }
    void setManageAddress(const std::string& address) { m_manageIp = address; }

    const std::vector<std::string>& getConnectedLans() const { return m_lans; }
    // A LAN is kept once.
    void addConnectedLan(const std::string& lan);

private:
    std::vector<EndhostInterface> m_interfaces;
    std::vector<EndhostRoute> m_routes;
    std::string m_snmpRo;
    std::string m_manageIp;
    std::vector<std::string> m_lans;
};
