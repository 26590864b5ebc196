#pragma once
// A path between two addresses as the route tables give it: the device the
// path starts at and, per device, the hop it takes. A device with several
// equal-cost hops holds several entries. Copyable value.
#include <cstdint>
#include <map>
#include <string>

struct RoutingHop {
    std::string device;        // the device the hop leaves
    std::string nextHopAddr;   // next-hop address, dotted text
    std::string nextDevice;    // the device reached, empty when unknown
    std::string outInterface;  // the interface the hop leaves by

    // Same route: next-hop address, next device and out interface agree
    // (the device itself is the key of the hop list).
    bool equalRoute(const RoutingHop& o) const
    {
        return nextHopAddr == o.nextHopAddr && nextDevice == o.nextDevice && outInterface == o.outInterface;
    }
    bool operator==(const RoutingHop& o) const { return device == o.device && equalRoute(o); }
};

class RoutingPath {
public:
    using HopMap = std::multimap<std::string, RoutingHop>;

    RoutingPath() = default;
    explicit RoutingPath(std::int64_t id) : m_id(id) {}

    std::int64_t getId() const { return m_id; }
    const std::string& getSrcIp() const { return m_srcIp; }
    const std::string& getDestIp() const { return m_destIp; }
    void setSrcIp(const std::string& ip) { m_srcIp = ip; }
    void setDestIp(const std::string& ip) { m_destIp = ip; }
    bool isCompleted() const { return m_completed; }
    void setCompleted(bool completed) { m_completed = completed; }
    const std::string& getMessage() const { return m_message; }
    void setMessage(const std::string& message) { m_message = message; }
    const std::string& getStartDevice() const { return m_startDevice; }
    void setStartDevice(const std::string& device) { m_startDevice = device; }

    const HopMap& getHops() const { return m_hops; }
    HopMap& getHops() { return m_hops; }
    void addHop(const RoutingHop& hop) { m_hops.emplace(hop.device, hop); }

    bool operator==(const RoutingPath& o) const
    {
        return m_srcIp == o.m_srcIp && m_destIp == o.m_destIp && m_completed == o.m_completed &&
               m_message == o.m_message && m_startDevice == o.m_startDevice && m_hops == o.m_hops;
    }

private:
    std::int64_t m_id = -1;
    std::string m_srcIp;
    std::string m_destIp;
    bool m_completed = false;
    std::string m_message;
    std::string m_startDevice;
    HopMap m_hops;
};
