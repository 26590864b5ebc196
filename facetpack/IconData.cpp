#include "facetpack/ResourceData.h"

namespace facetpack::data {

const std::map<std::string, std::string, std::less<>>& IconTable()
{
    // Drawn by tools/DrawIcons.cpp; listed in facetpack.qrc.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"router", "router.png"},     {"switch", "switch.png"},       {"hub", "hub.png"},
        {"firewall", "firewall.png"}, {"endsystem", "endsystem.png"}, {"cloud", "cloud.png"},
        {"new-map", "new-map.png"},   {"open-map", "open-map.png"},   {"save", "save.png"},
        {"ip-detector", "ip-detector.png"}, {"design-reader", "design-reader.png"},
        {"tutorial", "tutorial.png"}, {"select", "select.png"},       {"zoom-in", "zoom-in.png"},
        {"zoom-out", "zoom-out.png"}, {"kelmap", "kelmap.png"},
    };
    return table;
}

} // namespace facetpack::data
