#pragma once
// Builds the configuration text of a generic device in the IOS form the
// workspace's parser reads: host name, device type as a comment, one
// interface block per interface, the SNMP read community.
#include <string>
#include <vector>

class GenericDevConfBuilder {
public:
    void SetName(const std::string& name) { m_name = name; }
    void SetType(const std::string& type) { m_type = type; }
    void AddIf(const std::string& name, const std::string& address, const std::string& mask,
               const std::string& bandwidth);
    void SetSnmpRO(const std::string& community) { m_community = community; }
    std::string Build() const;

private:
    struct Interface {
        std::string name, address, mask, bandwidth;
    };
    std::string m_name, m_type, m_community;
    std::vector<Interface> m_interfaces;
};
