#pragma once
// The outcome of one route propagation: per device, the hops by which the
// destination is reached, and a message. Copyable value.
#include "outside/netaddrlib/RoutingPath.h"

#include <pugixml.hpp>

#include <string>

class RoutePropagationResult {
public:
    using HopMap = RoutingPath::HopMap;

    const HopMap& getHops() const { return m_hops; }
    HopMap& getHops() { return m_hops; }
    void addHop(const RoutingHop& hop) { m_hops.emplace(hop.device, hop); }
    const std::string& getMessage() const { return m_message; }
    void setMessage(const std::string& message) { m_message = message; }

    bool operator==(const RoutePropagationResult& o) const { return m_hops == o.m_hops && m_message == o.m_message; }

private:
    HopMap m_hops;
    std::string m_message;
};

// One element "RPResult" (or the given name) under a parent:
// <RPResult><msg/><hop device nextHop nextDevice interface/>...</RPResult>.
class RoutePropagationResultSerialize {
public:
    static constexpr const char* kElement = "RPResult";

    static bool save(pugi::xml_node parent, const RoutePropagationResult& result, const std::string& name = "");
    // False, result untouched, when node is not such an element.
    static bool load(pugi::xml_node node, RoutePropagationResult& result, const std::string& name = "");
};
