#pragma once
// The context menu of a map view, built from scratch at every right click
// from the selection, the map's kind, whether a workspace is open and what
// the device-type registry allows. The chosen command goes to the view as an
// ordinary command. Short-lived: made on the stack, bound to a view.
#include "mapview/menus/MenuModel.h"

#include <functional>

class CTopologyView;
namespace graphics {
class CCompBase;
class CCompDevice;
} // namespace graphics

class MapContextMenu {
public:
    // The item texts of the map menus.
    static constexpr UINT ID_PROPERTY_WINDOW = 33584;
    static constexpr UINT ID_AUTO_LINK = 32887;
    static constexpr UINT ID_MANUAL_LINK = 34101;
    static constexpr UINT ID_CALC_PATH_GRAPH = 32912;
    static constexpr UINT ID_KELMAP_AUTOLAYOUT = 33511;
    static constexpr UINT ID_MERGE_PATH = 33582;

    void SetView(CTopologyView* view) { m_view = view; }
    // The menu for the current selection (empty: none is shown).
    MenuItems Build();
    // Builds, shows at the client point and sends the chosen command to the view.
    void TrackAt(int x, int y);
    // The device items of a device type (no view: as on a layer-3 map).
    void AppendDeviceItems(MenuItems& menu, int deviceType, const CTopologyView* view);
    // Tests choose the item instead of the user (0: none).
    static void SetChooserForTest(std::function<UINT(const MenuItems&)> chooser);

    // Our menu definitions, by resource id.
    static MenuItems LoadMenuResource(int id);

private:
    MenuItems BuildSingle(graphics::CCompBase* comp);
    MenuItems BuildWorkspaceDevice(graphics::CCompDevice* device, bool& properties);
    MenuItems BuildMapOnlyDevice(graphics::CCompDevice* device, bool& properties);
    MenuItems BuildMulti();
    void AppendSetAs(MenuItems& menu, int deviceType, bool asPopup);
    bool HasWorkspace() const;
    int MapKind() const;

    CTopologyView* m_view = nullptr;
};
