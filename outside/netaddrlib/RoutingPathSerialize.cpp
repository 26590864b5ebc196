/*
 * Writes a route path as an XML element with one child per hop, and rebuilds the path from such an
 * element. Both directions share the same attribute names, so a name changed in one must change in
 * the other. The path's id is not written.
 */
#include "outside/netaddrlib/RoutingPathSerialize.h"

bool RoutingPathSerialize::save(pugi::xml_node parent, const RoutingPath& path, const std::string& name)
{
    if (!parent)
        return false;
    pugi::xml_node e = parent.append_child(name.empty() ? kElement : name.c_str());
    e.append_attribute("src") = path.getSrcIp().c_str();
    e.append_attribute("dest") = path.getDestIp().c_str();
    e.append_attribute("completed") = path.isCompleted() ? "1" : "0";
    e.append_attribute("start") = path.getStartDevice().c_str();
    e.append_child("msg").text() = path.getMessage().c_str();
    for (const auto& [device, hop] : path.getHops()) {
        pugi::xml_node h = e.append_child("hop");
        h.append_attribute("device") = hop.device.c_str();
        h.append_attribute("nextHop") = hop.nextHopAddr.c_str();
        h.append_attribute("nextDevice") = hop.nextDevice.c_str();
        h.append_attribute("interface") = hop.outInterface.c_str();
    }
    return true;
}

bool RoutingPathSerialize::load(pugi::xml_node node, RoutingPath& path, const std::string& name)
{
    if (!node || node.type() != pugi::node_element || std::string(node.name()) != (name.empty() ? kElement : name))
        return false;
    // Filling a local path keeps the caller's object whole until the end. It starts with the
    // caller's id, since the element carries none.
    RoutingPath read(path.getId());
    read.setSrcIp(node.attribute("src").value());
    read.setDestIp(node.attribute("dest").value());
    read.setCompleted(std::string(node.attribute("completed").value()) == "1");
    read.setStartDevice(node.attribute("start").value());
    read.setMessage(node.child("msg").text().get());
    // A missing attribute reads as an empty text. Hops of one device keep their document order,
    // because a multimap appends equal keys.
    for (pugi::xml_node h = node.child("hop"); h; h = h.next_sibling("hop"))
        read.addHop(RoutingHop{h.attribute("device").value(), h.attribute("nextHop").value(),
                               h.attribute("nextDevice").value(), h.attribute("interface").value()});
    path = read;
    return true;
}
