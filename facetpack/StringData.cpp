/*
 * Holds the fixed texts of string ids in a map built on first use. The Resources constructor
 * copies the map and adds command tips to the copy, without replacing an id that is listed here.
 */
#include "facetpack/ResourceData.h"
#include "facetpack/ResourceIds.h"

namespace facetpack::data {

const std::map<UINT, std::string>& StringTable()
{
    // The document strings are one text cut at its newlines, so the order of the parts is fixed.
    // The text for IDR_KELMAP_TYPE starts with a newline, which leaves its first part, the window
    // title, empty; dropping that newline would shift the other six parts forward.
    static const std::map<UINT, std::string> table = {
        {IDP_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        // The map template's document strings: window title, document name, new-file name,
        // filter name, extension, file type id, file type name.
        {IDR_KELMAP_TYPE, "\nKel-map\nKel-map\nKel-map Files (*.xmap)\n.xmap\nFerranox.XMap\nFerranox Kel-map"},
        {IDR_MAINFRAME, "Ferranox Deskhall"},
        {IDS_NO_BASELINE, "Please open or create a workspace first."},
        {IDS_PAGE_TOPOLOGY, "Topology"},
        {IDS_PAGE_ILLUSTRATOR, "Illustrator"},
        {IDS_IDLE_MESSAGE, "Ready"},
        {ID_INDICATOR_TASK, "Ready"},
        {ID_INDICATOR_PROGRESS, ""},
        {ID_INDICATOR_ADVERTIZEMENT, ""},
        {ID_INDICATOR_MESSAGE, ""},
        {ID_INDICATOR_USER, ""},
        {ID_INDICATOR_TIMER, ""},
        {ID_STENCIL_PANE, "Stencil"},
        {ID_PROJECT_PANE, "Device Tree"},
        {ID_PANZOOM_PANE, "Pan and Zoom"},
        {ID_PROPETTY_PANE, "Properties"},
        {ID_DESIGNNOTE_PANE, "Design Notes"},
        {ID_VALIDATEMAP_PANE, "Validate Map"},
        {ID_SEARCH_OUTPUT_PANE, "Search Results"},
        {ID_SEARCH_CONFIG_OUTPUT_PANE, "Configuration Search Results"},
        {ID_MAPPATHLOG_PANE, "Path Log"},
        {ID_MAPNOTE_PANE, "Map Notes"},
    };
    return table;
}

} // namespace facetpack::data
