/*
 * Writes a propagation result as one XML element and reads it back, with the same element name
 * needed on both sides. Hops are stored flat, each with its device as an attribute, and loading
 * rebuilds the map from them through addHop.
 */
#include "outside/pathengine/RoutePropagationResult.h"

bool RoutePropagationResultSerialize::save(pugi::xml_node parent, const RoutePropagationResult& result,
                                           const std::string& name)
{
    if (!parent)
        return false;
    pugi::xml_node e = parent.append_child(name.empty() ? kElement : name.c_str());
    e.append_child("msg").text() = result.getMessage().c_str();
    // The map key is not written: addHop takes it from hop.device, which is saved.
    for (const auto& [device, hop] : result.getHops()) {
        pugi::xml_node h = e.append_child("hop");
        h.append_attribute("device") = hop.device.c_str();
        h.append_attribute("nextHop") = hop.nextHopAddr.c_str();
        h.append_attribute("nextDevice") = hop.nextDevice.c_str();
        h.append_attribute("interface") = hop.outInterface.c_str();
    }
    return true;
}

bool RoutePropagationResultSerialize::load(pugi::xml_node node, RoutePropagationResult& result,
                                           const std::string& name)
{
    if (!node || node.type() != pugi::node_element || std::string(node.name()) != (name.empty() ? kElement : name))
        return false;
    // Filled apart and assigned at the end, so hops already in result are replaced, not added to.
    RoutePropagationResult read;
    // pugixml gives empty text for a missing child or attribute, so an element without msg still
    // loads.
    read.setMessage(node.child("msg").text().get());
    for (pugi::xml_node h = node.child("hop"); h; h = h.next_sibling("hop"))
        read.addHop(RoutingHop{h.attribute("device").value(), h.attribute("nextHop").value(),
                               h.attribute("nextDevice").value(), h.attribute("interface").value()});
    result = read;
    return true;
}
