/*
 * Builds the program's menus as trees of MenuItem, from small helpers that each make one kind of
 * entry. BuildMenus starts with the frame's menu, adds the tab and context menus, and ends with a
 * second main menu that has an Edit pop-up and an id of its own. The Resources constructor keeps
 * the result and collects the tips from it. Menus are found by id, but code that changes a context
 * menu also goes by position, so the order of entries matters as well.
 */
#include "facetpack/ResourceData.h"
#include "facetpack/ResourceIds.h"

namespace facetpack::data {

// Makes a command entry, which needs an id other than 0: CollectCommands and CollectTips in
// Resources.cpp pass over an entry with id 0. Shortcut, icon and tip have defaults in
// ResourceData.h, so an entry without them gives just an id and a text.
MenuItem Cmd(UINT id, const char* text, const char* shortcut, const char* icon, const char* tip)
{
    MenuItem item;
    item.id = id;
    // The texts are copied into std::string members, so the caller's characters need not outlive
    // the call. None of the pointers may be null, since assigning a null pointer to a std::string
    // is undefined.
    item.text = text;
    item.shortcut = shortcut;
    item.icon = icon;
    item.tip = tip;
    return item;
}

// The id stays 0 and the flag marks the entry: CollectCommands skips it by the flag, CollectTips
// by the id. It still takes up a position in its menu, so adding or dropping a separator shifts
// each entry after it.
MenuItem Sep()
{
    MenuItem item;
    item.separator = true;
    return item;
}

// Makes a sub-menu. Its id stays 0 so that it is not taken for a command; the collectors pass over
// the entry itself and go on into its children. It needs at least one child, since
// MenuItem::IsPopup is false for an empty list.
MenuItem Popup(const char* text, std::vector<MenuItem> children)
{
    MenuItem item;
    item.text = text;
    item.children = std::move(children);
    return item;
}

// Sets an id as well as children, so the entry counts as a command and its list is walked too:
// with two commands under it, CommandIdsOf returns three ids, the button's own first. IsPopup is
// true for it as for a plain sub-menu, so only the id tells the two apart.
MenuItem DropDown(UINT id, const char* text, const char* icon, std::vector<MenuItem> children)
{
    MenuItem item = Cmd(id, text, "", icon);
    item.children = std::move(children);
    return item;
}

namespace {

// Returns a fresh tree on each call, which lets BuildMenus use it twice and change the second one
// freely. An entry edited here changes in both the frame's menu and the map window's menu.
MenuDef MainMenu()
{
    // The outer braces fill MenuDef in field order, id and then items; the inner ones list the six
    // top-level pop-ups. File is at index 0 and Workspace at 1, which the Edit insertion in
    // BuildMenus relies on. Workspace holds the one nested pop-up, Project, from which
    // CommandIdsOf collects five commands, leaving out the pop-up itself and the separator.
    return {IDR_MAINFRAME_PRO_SK,
            {
                Popup("&File",
                      {
                          Cmd(ID_MAP_NEW, "&New Kel-map", "Ctrl+N", "new-map", "Create a new Kel-map\nNew Kel-map"),
                          Cmd(ID_OPEN_OTHER_MAP, "&Open Kel-map...", "Ctrl+O", "open-map", "Open an existing Kel-map\nOpen Kel-map"),
                          Cmd(ID_MAP_SAVE, "&Save Kel-map", "Ctrl+S", "save", "Save the active Kel-map\nSave Kel-map"),
                          Cmd(ID_MAP_SAVEAS, "Save Kel-map &As..."),
                          Sep(),
                          Cmd(ID_FILE_CLOSE, "&Close"),
                          Cmd(ID_FILE_CLOSEALL, "Close A&ll"),
                          Cmd(ID_FILE_DELETEKEL, "&Delete Kel-map..."),
                          Cmd(ID_MAP_TRANSFORM_VERSION, "&Transform Kel-map Version..."),
                          Sep(),
                          Cmd(ID_FILE_PRINT, "&Print...", "Ctrl+P"),
                          Cmd(ID_FILE_PRINT_PREVIEW, "Print Pre&view..."),
                          Cmd(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
                          Sep(),
                          Cmd(ID_APP_EXIT, "E&xit", "", "", "Quit the program\nExit"),
                      }),
                Popup("&Workspace",
                      {
                          Cmd(ID_NEW_BASELINE, "&New Workspace..."),
                          Cmd(ID_BASELINE_MAN, "&Manage Workspaces..."),
                          Cmd(ID_FILE_CLOSE_CURRENT, "&Close Workspace"),
                          Cmd(ID_SAVE_PROJECT, "&Save", "Ctrl+Shift+S", "save", "Save the workspace and the open Kel-maps\nSave"),
                          Cmd(ID_DELETE_BASELINE, "&Delete Workspace..."),
                          Cmd(ID_RESET_WORKSPACE, "&Reset Workspace..."),
                          Sep(),
                          Cmd(ID_WORKSPACE_BACKUP, "&Backup Workspace..."),
                          Cmd(ID_WORKSPACE_RESTORE, "Res&tore Workspace..."),
                          Sep(),
                          Cmd(ID_IMPORT_NETWORK, "&Import Network..."),
                          Cmd(ID_EXPORT_NETWORK, "&Export Network..."),
                          Cmd(ID_BASELINE_EXPORTNETWORKPROFILE, "Export Network &Profile..."),
                          Sep(),
                          Cmd(ID_BASELINE_BUILD_TOPOLOGY, "B&uild Topology"),
                          Cmd(ID_REBUILD_TOPOLOGY, "Re&build Topology"),
                          Cmd(ID_REBUILD_CLUSTER, "Rebuild C&luster"),
                          Sep(),
                          Cmd(ID_IMPORTCONFIG_FROMFOLDER, "Map Devices from &Folder..."),
                          Cmd(ID_PROJECT_BASELINEMAINTENANCE, "Workspace &Maintenance..."),
                          Cmd(ID_ADD_DEVICE, "&Add Device..."),
                          Cmd(ID_DELETE_WORDSPACE_DEVICES, "Remove De&vices..."),
                          Cmd(ID_WORKSPACE_ADDMPLSCLOUD, "Add MPLS &Cloud..."),
                          Sep(),
                          Popup("&Project",
                                {
                                    Cmd(ID_NEW_PROJECT, "&New Project..."),
                                    Cmd(ID_OPEN_PROJECT, "&Open Project..."),
                                    Cmd(ID_CLOSE_PROJECT, "&Close Project"),
                                    Cmd(ID_DELETE_PROJECT, "&Delete Project..."),
                                    Sep(),
                                    Cmd(ID_PROJECT_PROPERTY, "&Properties..."),
                                }),
                      }),
                Popup("&Network",
                      {
                          Cmd(ID_NETWORK_DEVICELIST, "&Device List"),
                          Cmd(ID_NETWORK_SUBNETLIST, "&Subnet List"),
                          Sep(),
                          Cmd(ID_NETWORK_ENDHOSTSERVERSETTING, "&End System Servers..."),
                          Cmd(ID_NETWORK_BATCHIMPORTSERVERS, "&Import End System Servers..."),
                          Cmd(ID_NETWORK_BATCHEXPORTSERVERS, "E&xport End System Servers..."),
                          Sep(),
                          Cmd(ID_ANALYSIS_DEVICEGROUPMANAGER, "Device &Groups..."),
                          Cmd(ID_ANALYSIS_SUBNETGROUPMANAGER, "Subnet G&roups..."),
                          Cmd(ID_IMPORT_DEVGROUPS, "Import Device Groups..."),
                          Cmd(ID_EXPORT_DEVGROUPS, "Export Device Groups..."),
                          Cmd(ID_DIAGRAM_DEVICE_LIST, "&Map Device Groups..."),
                          Sep(),
                          Cmd(ID_DIAGRAM_TRACE_ROUTE_RESULTS, "&Trace Route Results..."),
                          Cmd(ID_MENU_UNKNOWN_DEV, "&Unknown Devices..."),
                      }),
                Popup("&View",
                      {
                          Cmd(ID_VIEW_STENCIL_PANE, "&Stencil"),
                          Cmd(ID_VIEW_PROJECT_PANE, "&Device Tree"),
                          Cmd(ID_VIEW_PROPERTIES_WINDOW, "&Properties"),
                          Cmd(ID_VIEW_SEARCH_RESULT_PANE, "Search &Results"),
                          Cmd(ID_VIEW_ZOOM_PANE, "Pan and &Zoom"),
                          Cmd(ID_VIEW_KELPATH_PANE, "&Kel-path"),
                          Sep(),
                          Cmd(ID_DESIGN_READER, "Design R&eader", "", "design-reader", "Show or hide the design reader\nDesign Reader"),
                          Cmd(ID_VIEW_DESIGNREADERCONTROLPANEL, "Design Reader &Control Panel"),
                          Cmd(ID_VIEW_MAP_EDIT_BAR, "Drawing &Bar"),
                          Sep(),
                          Cmd(ID_SHOW_HOME, "Start P&age"),
                      }),
                Popup("&Tools",
                      {
                          Cmd(ID_PING_DEVICE, "&Ping...", "Ctrl+G"),
                          Cmd(ID_TRACEROUTE_DEVICE, "&Traceroute...", "Ctrl+R"),
                          Cmd(ID_IP_DETECTOR, "&IP Detector", "", "ip-detector", "Explain the IP address under the mouse\nIP Detector"),
                          Sep(),
                          Cmd(ID_RECEIVEKELMAP, "Received &Kel-maps..."),
                          Cmd(ID_DESIGNFILTER_BATCHEXPORTDESIGNFILTERS, "Export Design &Filters..."),
                          Cmd(ID_DESIGNFILTER_BATCHIMPORTDESIGNFILTERS, "Import Design F&ilters..."),
                          Sep(),
                          Cmd(ID_TOOLS_EXTERNALTOOLS, "E&xternal Tools..."),
                          Cmd(ID_SHOW_REPORT, "&Reports..."),
                          Cmd(ID_TOOLS_CREATETECHSUPPORTLOG, "Create Technical &Support Log"),
                          Cmd(ID_TOOLS_CHECKUPDATE, "Check &Update"),
                          Sep(),
                          Cmd(ID_OPTIONS, "&Options..."),
                      }),
                Popup("&Help",
                      {
                          Cmd(ID_HELP_FINDER, "&Help Topics", "F1"),
                          Cmd(ID_HELP_TUTORIAL, "&Tutorial", "", "tutorial"),
                          Cmd(ID_HELP_ONLINE_MANUAL, "Online &Manual"),
                          Cmd(ID_HELP_DEMO, "&Demo"),
                          Sep(),
                          Cmd(ID_FERRANOX_ONLINE, "Ferranox &Online"),
                          Cmd(ID_FERRANOX_FORUM, "Ferranox &Forum"),
                          Cmd(ID_GET_SKETCHEDITION, "Get the &Sketch Edition"),
                          Cmd(ID_HELP_FEEDBACK, "Send F&eedback"),
                          Cmd(ID_CONTACT_US, "&Contact Us"),
                          Sep(),
                          Cmd(ID_APP_ABOUT, "&About Ferranox Deskhall..."),
                      }),
            }};
}

// Context menus: one pop-up each, whose items are the menu. The map's menu builder removes and
// replaces items by id and by position, so the positions noted below are kept.
MenuDef ContextMenu(UINT id, std::vector<MenuItem> items)
{
    // The result has a single top-level item, so a position counts within items[0].children, from
    // 0 and with separators included. In the IDR_MENU_KELMAP_1SEG_SK menu the separators at 3 and
    // 6 put View One-IP Table at 7. Removing it moves the Send entry from 8 to 7, so work by
    // position has to allow for earlier removals.
    return {id, {Popup("Kel-Map", std::move(items))}};
}

// As a sub-menu these five commands take one position in the menu that holds them. The one-router
// menu has seven entries, but CommandIdsOf finds ten commands in it, five at its own level and
// five here. A command added here leaves the outer positions as they are.
std::vector<MenuItem> ExtendItems()
{
    return {
        Cmd(ID_EXTEND_NEIGHBOUR, "Extend &All Neighbors"),
        Cmd(ID_EXTEND_LANNEIGHBOUR, "Extend &LAN Neighbors"),
        Cmd(ID_EXTEND_WANNEIGHBOUR, "Extend &WAN Neighbors"),
        Cmd(ID_EXTEND_BGPNEIGHBOURS, "Extend &BGP Neighbors"),
        Cmd(ID_LINKTO_DEVICEGROUP, "Extend to Device &Group"),
    };
}

} // namespace

// The order of the list matters in two ways. Resources::FindMenu returns the first menu with a
// matching id, so a second menu with the same id could not be reached through it. CollectTips
// keeps the first tip found for an id, so where tips differ the earlier menu wins.
std::vector<MenuDef> BuildMenus()
{
    std::vector<MenuDef> menus;
    // Going first, the main menu supplies the prompts for commands that later menus repeat without
    // a tip: ID_MAP_SAVE gets its tip here, and the Save entry of the tab menu adds nothing.
    menus.push_back(MainMenu());
    // The map tabs' menu.
    menus.push_back({IDR_POPUP_TABS,
                     {Popup("Tabs",
                            {
                                Cmd(ID_MAP_SAVE, "&Save"),
                                Cmd(ID_FILE_CLOSE, "&Close"),
                                Cmd(ID_FILE_CLOSEALL, "Close &All"),
                            })}});
    // Text and shortcut belong to the entry, not to the id. Paste and Select All have the same ids
    // here as in the Edit pop-up below, but only the entries there carry Ctrl+V and Ctrl+A.
    menus.push_back(ContextMenu(IDR_MENU_SK_KELMAP_BLANK,
                                {
                                    Cmd(ID_EDIT_PASTE, "&Paste"),
                                    Cmd(ID_SELECT_ALL, "Select &All"),
                                    Cmd(ID_SELECT_REVERSE, "&Reverse Selection"),
                                    Sep(),
                                    Cmd(ID_KELMAP_AUTOLAYOUT, "Auto &Layout"),
                                    Cmd(ID_CROP_MAP_SIZE, "&Crop Map Size"),
                                    Cmd(ID_SHOWTIP, "Show &Tips"),
                                    Sep(),
                                    Cmd(ID_MAP_PROPERTY, "Kel-map &Properties..."),
                                }));
    // Auto Layout is at position 2 here and at 4 in the IDR_MENU_SK_KELMAP_BLANK menu, so code
    // that serves both menus has to find it by id.
    menus.push_back(ContextMenu(IDR_MENU_L2_KELMAP_BLANK,
                                {
                                    Cmd(ID_SELECT_ALL, "Select &All"),
                                    Sep(),
                                    Cmd(ID_KELMAP_AUTOLAYOUT, "Auto &Layout"),
                                    Cmd(ID_KELMAP_DISCOVERL2TOPOLOGY, "&Discover L2 Topology"),
                                    Cmd(ID_KELMAP_CLEAR_HIGHLIGHT_VLAN, "&Clear VLAN Highlight"),
                                    Sep(),
                                    Cmd(ID_MAP_PROPERTY, "Kel-map &Properties..."),
                                }));
    // Position 1 is the extend sub-menu.
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_ONEROUTER_POPUP_SK,
                                {
                                    Cmd(ID_LOCATE_DEVICE, "&Locate in Network Pane"),
                                    Popup("&Extend", ExtendItems()),
                                    Cmd(ID_LINKTO_DEVICE, "Extend to &Device"),
                                    Sep(),
                                    Cmd(ID_AUTO_LINK, "Auto Lin&k"),
                                    Cmd(ID_KELMAP_ADDTOSUBNETLIST, "Add to &Subnet List"),
                                    Cmd(ID_SEND_TO_PEER, "Se&nd to..."),
                                }));
    // Position 1 is the neighbour item that the builder replaces.
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_ONECATALYST_POPUP_SK,
                                {
                                    Cmd(ID_LOCATE_DEVICE, "&Locate in Network Pane"),
                                    Cmd(ID_EXTEND_L2_NEIGHBOR, "Extend L2 &Neighbors"),
                                    Cmd(ID_LINKTO_DEVICEGROUP, "Extend to Device &Group"),
                                    Sep(),
                                    Cmd(ID_AUTO_LINK, "Auto Lin&k"),
                                    Cmd(ID_SEND_TO_PEER, "Se&nd to..."),
                                }));
    // Extend to LAN has a symbol of its own instead of ID_EXTEND_LANNEIGHBOUR from ExtendItems, so
    // a change to that sub-menu does not reach this entry.
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_UNKNOWN_SK,
                                {
                                    Cmd(ID_RESOLVE_UNKNOWN_DEVICE, "&Replace with Device..."),
                                    Cmd(ID_DISCOVER_UNKNOWN_DEVICE, "&Discover Device..."),
                                    Sep(),
                                    Cmd(ID_KELMAP_EXTEND_UNKNOWNDEVICE_TOLAN, "Extend to &LAN"),
                                }));
    // Position 1 is the neighbour item, position 7 the one-IP table that the builder removes.
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_1SEG_SK,
                                {
                                    Cmd(ID_LOCATE_DEVICE, "&Locate in Network Pane"),
                                    Cmd(ID_EXTEND_IP_NEIGHBOR, "Extend &Neighbors"),
                                    Cmd(ID_LINKTO_DEVICEGROUP, "Extend to Device &Group"),
                                    Sep(),
                                    Cmd(ID_AUTO_LINK, "Auto Lin&k"),
                                    Cmd(ID_KELMAP_ADDTOSUBNETLIST, "Add to &Subnet List"),
                                    Sep(),
                                    Cmd(ID_GUI_VIEW_LAN_ONEIP_TABLE, "View &One-IP Table"),
                                    Cmd(ID_SEND_TO_PEER, "Se&nd to..."),
                                }));
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_MULTDEV_POPUP_SK,
                                {
                                    Cmd(ID_ADD_MOINTOR, "Add to &Monitor"),
                                    Cmd(ID_NEW_DESIGN_TASK, "New &Design Task..."),
                                    Cmd(ID_KELMAP_MULDEV_IMPACT, "&Impact Analysis"),
                                    Sep(),
                                    Cmd(ID_KELMAP_KELROUTE_ADDTO_DEVLIST, "Add to Device &Group"),
                                    Cmd(ID_DIAGRAM_DEVICES, "&Map Devices"),
                                }));
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_IPCOMP,
                                {
                                    Cmd(ID_KELMAP_ADDTOSUBNETLIST, "Add to &Subnet List"),
                                    Cmd(ID_KELMAP_KELROUTE_ADDTO_DEVLIST, "Add to Device &Group"),
                                }));
    // ID_OPEN_OTHER_MAP is also the Open entry of the File pop-up, so both stand for one command
    // and share one prompt, the tip of the File entry. The id alone does not tell which of the two
    // was chosen.
    menus.push_back(ContextMenu(IDR_MENU_KELMAP_BUTTON,
                                {
                                    Cmd(ID_OPEN_OTHER_MAP, "&Open Linked Kel-map..."),
                                    Sep(),
                                    Cmd(ID_PROPERTY_WINDOW, "&Properties"),
                                }));
    // The template's menu of a map window: the main menu with the map's own commands.
    MenuDef mapMenu = MainMenu();
    // The id has to change before the menu goes into the list: under IDR_MAINFRAME_PRO_SK, set by
    // MainMenu, FindMenu would stop at the frame's menu and never reach this one. The string table
    // uses IDR_KELMAP_TYPE too, for the document strings, but menus and strings are looked up in
    // separate containers, so the two do not clash.
    mapMenu.id = IDR_KELMAP_TYPE;
    // Edit goes between File and Workspace: Workspace moves from index 1 to 2 and Help from 5 to
    // 6. begin() + 1 is valid because MainMenu returns more than one pop-up. The insertion can
    // reallocate the vector, so an iterator or pointer into items taken earlier must not be used
    // afterwards.
    mapMenu.items.insert(mapMenu.items.begin() + 1,
                         Popup("&Edit",
                               {
                                   Cmd(ID_EDIT_CUT, "Cu&t", "Ctrl+X"),
                                   Cmd(ID_EDIT_COPY, "&Copy", "Ctrl+C"),
                                   Cmd(ID_EDIT_PASTE, "&Paste", "Ctrl+V"),
                                   Sep(),
                                   Cmd(ID_SELECT_ALL, "Select &All", "Ctrl+A"),
                                   Cmd(ID_SELECT_REVERSE, "&Reverse Selection"),
                                   Cmd(ID_EDIT_SELECTOBJECTSOFSAMETYPE, "Select Objects of the &Same Type"),
                                   Sep(),
                                   Cmd(ID_CHANGE_TEXT, "Change Te&xt..."),
                                   Cmd(ID_MAP_PROPERTY, "Kel-map Pr&operties..."),
                                   Cmd(ID_CROP_MAP_SIZE, "Cr&op Map Size"),
                               }));
    // Moves the tree instead of copying it, so mapMenu must not be read after this.
    menus.push_back(std::move(mapMenu));
    return menus;
}

} // namespace facetpack::data
