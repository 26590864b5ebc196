#pragma once
// Stores a RoutingPath as one XML element under a parent element and reads it
// back. Layout (ours): <RoutingPath src dest completed start><msg/>
// <hop device nextHop nextDevice interface/>...</RoutingPath>.
// Needs pugixml at link time (the caller's XML library).
#include "outside/netaddrlib/RoutingPath.h"

#include <pugixml.hpp>

#include <string>

class RoutingPathSerialize {
public:
    static constexpr const char* kElement = "RoutingPath";

    // Appends the element to parent (named kElement when name is empty).
    static bool save(pugi::xml_node parent, const RoutingPath& path, const std::string& name = "");
    // Reads node, which is the element save wrote (of the given name when not
    // empty); false, path untouched, when node is not such an element.
    static bool load(pugi::xml_node node, RoutingPath& path, const std::string& name = "");
};
