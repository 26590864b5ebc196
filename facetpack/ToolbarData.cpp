/*
 * Builds the button tables of the program's bars as plain data: a bar gets an id, a caption and an
 * ordered list of commands, separators and drop-downs, and a drop-down carries its own child
 * commands. Nothing is drawn or dispatched here; an entry only names a command id, a label and,
 * where given, an icon name and a tip. The same command id may sit in several bars, and even twice
 * in one, so an id alone does not identify a button. The menu tests walk the finished list and
 * hold it to unique bar ids, non-empty labels, ID_ symbols and icons that resolve.
 */
#include "facetpack/ResourceData.h"
#include "facetpack/ResourceIds.h"

namespace facetpack::data {

namespace {

// Gives the context bars one common last button, so its id, label and tip can't drift apart
// between them. It returns a new item by value, and the caller places it in its own list. The
// single button of the "Max bar" below is its counterpart.
MenuItem MinimiseButton()
{
    // The tip holds two texts split by a newline, the longer prompt first and the short one
    // second. The whole string, newline included, is what a string lookup by command id is
    // expected to return, as the test for ID_MAP_NEW shows. The empty fourth argument means that
    // no icon name is given.
    return Cmd(ID_BAR_MIN, "Minimize", "", "", "Minimize the bar\nMinimize");
}

} // namespace

// Creates the whole list anew on each call and keeps no state between calls. To add a bar, append
// one more entry with an id that no other bar has; the tests insert the ids into a set and fail on
// the second occurrence. A new command also needs an ID_ symbol in the header, since an item with
// a nonzero id is looked up by number there.
std::vector<ToolbarDef> BuildToolbars()
{
    // The order of the push_back calls is the order of the bars in the result, and the order
    // inside the braces is the order of the buttons.
    std::vector<ToolbarDef> bars;
    // An icon is given by bare name, without folder or extension: "new-map" here is the key under
    // which the icon drawing tool writes new-map.png. A misspelt name still compiles and shows up
    // only in the test that resolves the icon names.
    bars.push_back({IDR_MAINFRAME_SK,
                    "Standard Bar",
                    {
                        Cmd(ID_MAP_NEW, "New", "", "new-map", "Create a new Kel-map\nNew Kel-map"),
                        Cmd(ID_OPEN_OTHER_MAP, "Open", "", "open-map", "Open an existing Kel-map\nOpen Kel-map"),
                        Cmd(ID_SAVE_PROJECT, "Save", "", "save", "Save the workspace and the open Kel-maps\nSave"),
                        Sep(),
                        Cmd(ID_IP_DETECTOR, "IP Detector", "", "ip-detector", "Explain the IP address under the mouse\nIP Detector"),
                        Cmd(ID_DESIGN_READER, "Design Reader", "", "design-reader", "Show or hide the design reader\nDesign Reader"),
                        Sep(),
                        Cmd(ID_HELP_TUTORIAL, "Tutorial", "", "tutorial", "Open the tutorial\nTutorial"),
                    }});
    // The two leading drop-downs have an icon of their own, and it is the same as that of their
    // first entry: "router" for Draw and "select" for Select. Nothing ties the two together, so
    // reordering the entries leaves the button's icon as it was. The Zoom entry, ID_CURRENT_ZOOM,
    // has to stay in this bar, because a test searches the bar's command ids for it.
    bars.push_back({IDR_MAINFRAME_FOR_MAP,
                    "Kel-map Bar",
                    {
                        DropDown(ID_DRAWTOOL_SK, "Draw", "router",
                                 {
                                     Cmd(ID_DRAW_DEVICE_ROUTER, "Router", "", "router"),
                                     Cmd(ID_DRAW_DEVICE_SWITCH, "Switch", "", "switch"),
                                     Cmd(ID_DRAW_DEVICE_FIREWALL, "Firewall", "", "firewall"),
                                     Cmd(ID_DRAW_DEVICE_HUB, "Hub", "", "hub"),
                                     Cmd(ID_KELMAPDRAWDEVICE_ENDSYSTEM, "End System", "", "endsystem"),
                                     Cmd(ID_KELMAPDRAWDEVICE_MPLSCLOUD, "MPLS Cloud", "", "cloud"),
                                 }),
                        DropDown(ID_MAP_STATE, "Select", "select",
                                 {
                                     Cmd(ID_KELMAPSTATE_SELECTANDPAN, "Select and Pan", "", "select"),
                                     Cmd(ID_KELMAPSTATE_AREASELECT, "Area Select"),
                                     Cmd(ID_KELMAPSTATE_MULTIPLESELECT, "Multiple Select"),
                                 }),
                        Cmd(ID_CURRENT_ZOOM, "Zoom", "", "", "Zoom of the Kel-map\nZoom"),
                        Cmd(ID_ZOOM_IN, "Zoom In", "", "zoom-in", "Zoom in\nZoom In"),
                        Cmd(ID_ZOOM_OUT, "Zoom Out", "", "zoom-out", "Zoom out\nZoom Out"),
                        Sep(),
                        Cmd(ID_MAP_PROPERTY, "Properties", "", "kelmap", "Properties of the Kel-map\nKel-map Properties"),
                    }});
    // The first three commands are the same ids as in the Select drop-down of the Kel-map bar, so
    // both places trigger one command. Only the icons differ: Area Select and Multiple Select have
    // none there and a "tool-" icon here. The colour, width and style entries name no icon, which
    // the tests accept because they check only names that aren't empty.
    bars.push_back({IDR_DRAWTOOL_BAR,
                    "Drawing Bar",
                    {
                        Cmd(ID_KELMAPSTATE_SELECTANDPAN, "Select and Pan", "", "select"),
                        Cmd(ID_KELMAPSTATE_AREASELECT, "Area Select", "", "tool-areaselect"),
                        Cmd(ID_KELMAPSTATE_MULTIPLESELECT, "Multiple Select", "", "tool-multiselect"),
                        Sep(),
                        Cmd(ID_KELMAPDRAWTOOL_LINE, "Line", "", "tool-line"),
                        Cmd(ID_KELMAPDRAWTOOL_ARROWLINE, "Arrow Line", "", "tool-arrowline"),
                        Cmd(ID_KELMAPDRAWTOOL_CURVE, "Curve", "", "tool-curve"),
                        Cmd(ID_KELMAPDRAWTOOL_CLOSEDCURVE, "Closed Curve", "", "tool-closedcurve"),
                        Cmd(ID_KELMAPDRAWTOOL_RECTANGLE, "Rectangle", "", "tool-rect"),
                        Cmd(ID_KELMAPDRAWTOOL_RECTANGLE_FULL, "Filled Rectangle", "", "tool-rect-full"),
                        Cmd(ID_KELMAPDRAWTOOL_ELLIPSE, "Ellipse", "", "tool-ellipse"),
                        Cmd(ID_KELMAPDRAWTOOL_ELLIPSE_FULL, "Filled Ellipse", "", "tool-ellipse-full"),
                        Cmd(ID_KELMAPDRAWTOOL_TEXT, "Text", "", "tool-text"),
                        Cmd(ID_KELMAPDRAWTOOL_KELNOTE, "Kel-note", "", "tool-kelnote"),
                        Cmd(ID_KELMAPDRAWTOOL_DEFINE_PATH, "Define Path", "", "tool-pencil"),
                        Sep(),
                        Cmd(ID_LINECOLOR, "Line Color"),
                        Cmd(ID_FILLCOLOR, "Fill Color"),
                        Cmd(ID_KELMAPDRAW_NOFILL, "No Fill", "", "tool-nofill"),
                        Cmd(ID_BKCOLOR, "Background Color"),
                        Cmd(ID_KELMAPDRAWTOOL_TEXTCOLOR, "Text Color"),
                        Cmd(ID_LINE_THICK, "Line Width"),
                        Cmd(ID_LINE_STYLE, "Line Style"),
                        Cmd(ID_KELMAPDRAWTOOL_ARROWSTYLE, "Arrow Style"),
                        Cmd(ID_KELMAPDRAWTOOL_FONT, "Font", "", "tool-font"),
                        Sep(),
                        Cmd(ID_KELMAPDRAWTOOL_ALIGNLEFT, "Align Left", "", "tool-align-left"),
                        Cmd(ID_KELMAPDRAWTOOL_ALIGNCENTER, "Align Center", "", "tool-align-center"),
                        Cmd(ID_KELMAPDRAWTOOL_ALIGNRIGHT, "Align Right", "", "tool-align-right"),
                    }});
    // Context bars of the map views.
    bars.push_back({IDR_TOOLBAR_MAP_BAR,
                    "Map bar",
                    {
                        DropDown(ID_MAP_BAR_CLEAN, "Clear", "", {Cmd(ID_MAP_BAR_CLEARMAP, "Clear Map"), Cmd(ID_HIGHLIGHT_CLEARALL, "Clear Highlight")}),
                        DropDown(ID_MAP_BAR_COMPARE, "Compare", "",
                                 {
                                     Cmd(ID_MAP_BAR_COMPARE_CONFIG, "Configuration"),
                                     Cmd(ID_MAP_BAR_COMPARE_ROUTE_TABLE, "Route Table"),
                                     Cmd(ID_MAP_BAR_COMPARE_LIVE_UPDATE, "Live Update"),
                                     Cmd(ID_MAP_BAR_COMPARE_LIVE_ACCESS, "Live Access"),
                                     Cmd(ID_MAP_BAR_COMPARE_ROUTE_PROPAGATION, "Route Propagation"),
                                 }),
                        DropDown(ID_MAP_BAR_BENCHMARK, "Benchmark", "", {}),
                        DropDown(ID_MAP_BAR_HIGHLIGHT_SK, "Highlight", "",
                                 {Cmd(ID_HIGHLIGHT_PROTOCOL, "Protocol"), Cmd(ID_HIGHLIGHT_SHOWHIGHLIGHTLEGEND, "Show Legend")}),
                        DropDown(ID_MAP_BAR_REFRESHMAP, "Refresh", "", {}),
                        Cmd(ID_MAP_BAR_MONITOR, "Monitor"),
                        Cmd(ID_MAP_BAR_EXPORT_VISIO, "Visio"),
                        Cmd(ID_DESIGN_READER, "Design Reader", "", "design-reader"),
                        Cmd(ID_MAP_BAR_PASTE_CONFIG, "Config to Map"),
                        Cmd(ID_MAP_BAR_AUTOLAYOUT, "Layout"),
                        MinimiseButton(),
                    }});
    // Clear has the same button id as in the map bar but another child list:
    // ID_HIGHLIGHT_CLEARALL_L2 in place of the two commands there. The children must therefore be
    // taken from the bar at hand and not from a lookup by ID_MAP_BAR_CLEAN alone. Highlight and
    // Compare have ids of their own for this bar, while Monitor and Design Reader are shared with
    // the map bar.
    bars.push_back({IDR_TOOLBAR_L2MAP_BAR,
                    "L2Map bar",
                    {
                        DropDown(ID_MAP_BAR_CLEAN, "Clear", "", {Cmd(ID_HIGHLIGHT_CLEARALL_L2, "Clear Highlight")}),
                        DropDown(ID_MAP_BAR_HIGHLIGHT_L2, "Highlight", "", {Cmd(ID_HIGHLIGHT_VLAN, "VLAN")}),
                        DropDown(ID_MAP_BAR_COMPARE_L2, "Compare", "",
                                 {Cmd(ID_COMPARE_MAC_TABLE, "MAC Table"), Cmd(ID_COMPARE_ARP_TABLE, "ARP Table"), Cmd(ID_COMPARE_CDP_TABLE, "CDP Table")}),
                        Cmd(ID_MAP_BAR_MONITOR, "Monitor"),
                        Cmd(ID_DESIGN_READER, "Design Reader", "", "design-reader"),
                        MinimiseButton(),
                    }});
    // Some commands appear twice in this bar, once inside a drop-down and once as a direct button:
    // Configuration, Design Reader and Telnet/SSH. A walk that goes into children meets the
    // drop-down's copy first, so code that changes a command's state by id has to reach both
    // places.
    bars.push_back({IDR_TOOLBAR_DEVICE_BAR,
                    "Device bar",
                    {
                        Cmd(ID_DEVICE_BAR_NEIGHBOR, "Neighbor"),
                        DropDown(ID_DEVICE_BAR_CONFIG, "Configuration", "",
                                 {Cmd(ID_DEVICE_BAR_CONFIG_CONFIG, "Configuration"), Cmd(ID_DEVICE_BAR_CONFIG_DESIGN_READER, "Design Reader")}),
                        Cmd(ID_DEVICE_BAR_CONFIG_CONFIG, "Configuration"),
                        Cmd(ID_DEVICE_BAR_CONFIG_DESIGN_READER, "Design Reader"),
                        DropDown(ID_DEVICE_BAR_ROUTE, "Route", "",
                                 {
                                     Cmd(ID_DEVICE_BAR_ROUTE_LIVE, "Live"),
                                     Cmd(ID_DEVICE_BAR_ROUTE_CACHED, "Cached"),
                                     Cmd(ID_DEVICE_BAR_ROUTE_SIMULATION, "Simulation"),
                                     Cmd(ID_DEVICE_BAR_ROUTE_COMPARE, "Compare"),
                                 }),
                        DropDown(ID_DEVICE_BAR_LIVEACCESS, "Live Access", "",
                                 {
                                     Cmd(ID_DEVICE_BAR_LIVEACCESS_TRACE, "Traceroute"),
                                     Cmd(ID_DEVICE_BAR_LIVEACCESS_TELNET, "Telnet/SSH"),
                                     Cmd(ID_DEVICE_BAR_LIVEACCESS_PING, "Ping"),
                                     Cmd(ID_DEVICE_BAR_LIVEACCESS_MONITOR, "Monitor"),
                                     Cmd(ID_DEVICE_BAR_LIVEACCESS_SETTING, "Device Settings"),
                                 }),
                        Cmd(ID_DEVICE_BAR_LIVEACCESS_TELNET, "Telnet/SSH"),
                        DropDown(ID_DEVICE_BAR_MAC, "MAC", "",
                                 {Cmd(ID_DEVICE_BAR_MAC_LIVE, "Live"), Cmd(ID_DEVICE_BAR_MAC_CACHED, "Cached"), Cmd(ID_DEVICE_BAR_MAC_COMPARE, "Compare")}),
                        Cmd(ID_DEVICE_BAR_ADDTOGROUP, "Add to Device Group"),
                        MinimiseButton(),
                    }});
    // The LAN and WAN bars have identical buttons, so one lambda builds both and only the bar id
    // and the caption vary. The command ids are identical too: a click on L2 Map gives
    // ID_LAN_BAR_L2MAP from either bar, and the id doesn't tell which one it came from. A button
    // meant for just one of them can't be added inside this lambda.
    const auto lanBar = [](UINT id, const char* caption) {
        return ToolbarDef{id,
                          caption,
                          {
                              Cmd(ID_LAN_BAR_NEIGHBOR, "Extend Neighbor"),
                              Cmd(ID_LAN_BAR_AUTOLINK, "Auto Link"),
                              Cmd(ID_LAN_BAR_TRACEROUTETO, "Traceroute to"),
                              Cmd(ID_LAN_BAR_L2DISCOVER, "L2 Discover"),
                              Cmd(ID_LAN_BAR_L2MAP, "L2 Map"),
                              Cmd(ID_LAN_BAR_ONEIPTABLE, "One-IP Table"),
                              MinimiseButton(),
                          }};
    };
    // Each call builds a separate button list, so the two bars share no items after this point.
    bars.push_back(lanBar(IDR_TOOLBAR_LAN_BAR, "Lan bar"));
    bars.push_back(lanBar(IDR_TOOLBAR_WAN_BAR, "Wan bar"));
    // The neighbour command has its own id here, although its label "Extend Neighbor" is the same
    // as in the LAN, WAN and device group bars. Labels are therefore no key for finding a command.
    bars.push_back({IDR_TOOLBAR_MPLS_BAR, "MPLS bar", {Cmd(ID_MPLS_BAR_NEIGHBOR, "Extend Neighbor"), MinimiseButton()}});
    // Map and Property exist only in this bar, and the neighbour command is again separate from
    // those of the other bars.
    bars.push_back({IDR_TOOLBAR_DEVICEGROUP_BAR,
                    "Device Group bar",
                    {
                        Cmd(ID_DEVICEGROUP_BAR_NEIGHBOR, "Extend Neighbor"),
                        Cmd(ID_DEVICEGROUP_BAR_DIAGRAM, "Map"),
                        Cmd(ID_DEVICEGROUP_BAR_PROPERTY, "Property"),
                        MinimiseButton(),
                    }});
    // Holds nothing but the Restore command and has no minimise button, unlike the context bars
    // around it. It is a bar with its own id and not a state of another bar, so it is looked up
    // like the rest.
    bars.push_back({IDR_TOOLBAR_BAR_MAX, "Max bar", {Cmd(ID_BAR_MAX, "Restore", "", "", "Restore the bar\nRestore")}});
    // The entries under Discover are separate commands, while the drop-down's own id,
    // ID_PATH_BAR_DISCOVER, is a further one. The tests check the parent and the children alike,
    // so both kinds need an ID_ symbol.
    bars.push_back({IDR_TOOLBAR_PATH_BAR,
                    "Path bar",
                    {
                        DropDown(ID_PATH_BAR_DISCOVER, "Discover", "",
                                 {
                                     Cmd(ID_PATH_BAR_DISCOVER_FEASIBLE, "Feasible"),
                                     Cmd(ID_PATH_BAR_DISCOVER_LIVERT, "Live Route Table"),
                                     Cmd(ID_PATH_BAR_DISCOVER_SIMULATION, "Simulation"),
                                     Cmd(ID_PATH_BAR_DISCOVER_SNMP, "SNMP"),
                                 }),
                        DropDown(ID_PATH_BAR_BENCHMARK, "Benchmark", "", {}),
                        Cmd(ID_PATH_BAR_MONITOR, "Monitor"),
                        Cmd(ID_PATH_BAR_VIEW_L2PATH, "L2 Path"),
                        MinimiseButton(),
                    }});
    // Benchmark and Monitor reuse the ids of the path bar above. The child list of Benchmark is
    // empty in both; the tests accept that because an item with a nonzero id is checked for its
    // symbol and not for being a popup.
    bars.push_back({IDR_TOOLBAR_PATH_BAR_L2,
                    "L2 Path bar",
                    {DropDown(ID_PATH_BAR_BENCHMARK, "Benchmark", "", {}), Cmd(ID_PATH_BAR_MONITOR, "Monitor"), MinimiseButton()}});
    // This bar is keyed by a pane id and has neither a minimise button nor icons, so its three
    // commands are shown by label alone as far as this table goes.
    bars.push_back({IDR_PANE_PROPERTIES,
                    "Properties",
                    {
                        Cmd(ID_PROPERTIES_DEFAULT, "Properties"),
                        Cmd(ID_PROPERTIES_CONF, "Configuration"),
                        Cmd(ID_PROPERTIES_DELTA_CONF, "Configuration Delta"),
                    }});
    // The result holds fourteen bars, each with a different id symbol.
    return bars;
}

} // namespace facetpack::data
