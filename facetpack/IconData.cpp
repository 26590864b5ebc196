/*
 * Maps icon names to picture file names in a table built on first use and then only read.
 * Resources::IconPath looks a name up here and puts the resource folder in front of the file name,
 * and Resources::IconNames walks the keys. An icon name given to a menu or toolbar entry must be a
 * key here, or IconPath returns an empty path for it.
 */
#include "facetpack/ResourceData.h"

namespace facetpack::data {

// std::less<> lets find take a string_view as it is, without building a std::string for each
// lookup.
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
        {"tool-align-center", "tool-align-center.png"},
        {"tool-align-left", "tool-align-left.png"},
        {"tool-align-right", "tool-align-right.png"},
        {"tool-areaselect", "tool-areaselect.png"},
        {"tool-arrowline", "tool-arrowline.png"},
        {"tool-closedcurve", "tool-closedcurve.png"},
        {"tool-curve", "tool-curve.png"},
        {"tool-ellipse", "tool-ellipse.png"},
        {"tool-ellipse-full", "tool-ellipse-full.png"},
        {"tool-font", "tool-font.png"},
        {"tool-kelnote", "tool-kelnote.png"},
        {"tool-line", "tool-line.png"},
        {"tool-multiselect", "tool-multiselect.png"},
        {"tool-nofill", "tool-nofill.png"},
        {"tool-pencil", "tool-pencil.png"},
        {"tool-rect", "tool-rect.png"},
        {"tool-rect-full", "tool-rect-full.png"},
        {"tool-text", "tool-text.png"},
    };
    return table;
}

} // namespace facetpack::data
