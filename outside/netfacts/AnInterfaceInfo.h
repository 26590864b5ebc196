#pragma once
// A router interface of the network model. Owned by its router.
//
// It carries two bandwidth figures: the routing figure that the path graph
// weighs links by, and the store's figure (default bandwidth, device-info
// files) that the device tools read and write.
#include <cstdint>
#include <string>
#include <vector>

struct InterfaceConnection {
    bool isSet = true;
    int kind = 5;                       // 5 point-to-point, 7 LAN, 108 WAN
    std::string lanName;                // kinds 7 and 108
    int endInterface[2] = {-1, -1};     // interface numbers of the two ends
};

class AnInterfaceInfo {
public:
    AnInterfaceInfo(int number, std::string name, int routerNumber);

    int getNumber() const { return m_number; }
    const std::string& getName() const { return m_name; }
    int getRouterNumber() const { return m_routerNumber; }

    // Host-order address and mask; 0 when none.
    std::uint32_t getAddress() const { return m_address; }
    std::uint32_t getMask() const { return m_mask; }
    void setAddress(std::uint32_t address, std::uint32_t mask);
    // Sets from dotted texts; false (unchanged) when one is no address.
    bool setAddress(const std::string& address, const std::string& mask);
    // The dotted address without mask ("0.0.0.0" when none).
    std::string getPrimaryIp() const;
    std::string getMaskText() const;

    int getBandwidth() const { return m_bandwidth; }
    void setBandwidth(int bandwidth) { m_bandwidth = bandwidth; }
    long long getRoutingBandwidth() const { return m_routingBandwidth; }
    void setRoutingBandwidth(long long b) { m_routingBandwidth = b; }
    int getMIBIndex() const { return m_mibIndex; }
    void setMIBIndex(int index) { m_mibIndex = index; }
    bool isUp() const { return m_up; }
    void setUp(bool up) { m_up = up; }
    int getSuppress() const { return m_suppress; }
    void setSuppress(int s) { m_suppress = s; }

    std::vector<InterfaceConnection>& connections() { return m_connections; }
    const std::vector<InterfaceConnection>& connections() const { return m_connections; }

private:
    int m_number;
    std::string m_name;
    int m_routerNumber;
    std::uint32_t m_address = 0;
    std::uint32_t m_mask = 0;
    int m_bandwidth = 0;
    long long m_routingBandwidth = 0;
    int m_mibIndex = 0;
    bool m_up = true;
    int m_suppress = 0;
    std::vector<InterfaceConnection> m_connections;
};
