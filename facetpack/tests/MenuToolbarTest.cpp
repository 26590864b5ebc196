/*
 * Checks the menu, toolbar, string and icon tables through the one shared Resources instance. A
 * recursive helper walks the item trees and gathers icon names, which are resolved afterwards; a
 * second helper reaches into context menus by position. The other tests pin the ids, positions and
 * texts that callers depend on. They only read the tables, so they can run in any order.
 */
#include "facetpack/ResourceIds.h"
#include "facetpack/Resources.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include <set>

using facetpack::MenuDef;
using facetpack::MenuItem;
using facetpack::Resources;
using facetpack::ToolbarDef;

namespace {

// Checks one level of items and then calls itself for the children. The icons set is shared by the
// whole walk, so an icon used by many items is resolved once.
void CheckItems(const std::vector<MenuItem>& items, const std::string& where, std::set<std::string>& icons)
{
    const Resources& r = Resources::Instance();
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            // An id of 0 is legal for a separator and for a pure popup, and for no other item.
            EXPECT_EQ(item.id, 0u) << where;
            continue;
        }
        EXPECT_FALSE(item.text.empty()) << where << " item " << item.id;
        if (item.id != 0) {
            // A command of a menu or bar has a resource symbol.
            bool named = false;
            // One id may have several symbols, and a single one with the right prefix is enough.
            // Searching backwards from position 0 makes this a prefix test: "ID_OPEN" passes,
            // "IDR_OPEN" does not.
            for (const char* name : r.SymbolsOf(item.id))
                named = named || std::string(name).rfind("ID_", 0) == 0;
            EXPECT_TRUE(named) << where << ": " << item.text << " (" << item.id << ")";
        } else {
            // Without a command id, an item is of use only if it opens a sub-menu.
            EXPECT_TRUE(item.IsPopup()) << where << ": " << item.text;
        }
        if (!item.icon.empty())
            icons.insert(item.icon);
        // The label path grows on the way down, so a failure reads like "Kel-map Bar > Draw".
        CheckItems(item.children, where + " > " + item.text, icons);
    }
}

// Returns a reference either into the Resources data or to the static empty item, so it stays
// valid after the call. Positions count from 0 below the menu's single top item.
const MenuItem& ContextItems(UINT menuId, size_t pos)
{
    const MenuDef* menu = Resources::Instance().FindMenu(menuId);
    static const MenuItem none;
    // With two children, position 1 is accepted and position 2 gives the empty item, so a wrong
    // position fails an expectation and doesn't read past the end.
    if (!menu || menu->items.size() != 1 || menu->items[0].children.size() <= pos)
        return none;
    return menu->items[0].children[pos];
}

} // namespace

TEST(Menus, EveryItemIsANamedCommandWithAnExistingIcon)
{
    const Resources& r = Resources::Instance();
    std::set<std::string> icons;
    std::set<UINT> ids;
    for (const MenuDef& menu : r.Menus()) {
        EXPECT_TRUE(ids.insert(menu.id).second) << "menu " << menu.id << " twice";
        EXPECT_FALSE(menu.items.empty()) << menu.id;
        CheckItems(menu.items, "menu " + std::to_string(menu.id), icons);
    }
    // Menus and toolbars are looked up separately, so a menu and a bar may have the same id.
    ids.clear();
    for (const ToolbarDef& bar : r.Toolbars()) {
        EXPECT_TRUE(ids.insert(bar.id).second) << "toolbar " << bar.id << " twice";
        EXPECT_FALSE(bar.caption.empty());
        CheckItems(bar.buttons, bar.caption, icons);
    }
    for (const std::string& icon : icons)
        EXPECT_FALSE(r.IconPath(icon).isEmpty()) << icon;
}

TEST(Menus, TheOnesTheProgramLoadsExist)
{
    const Resources& r = Resources::Instance();
    for (UINT id : {IDR_MAINFRAME_PRO_SK, IDR_POPUP_TABS, IDR_KELMAP_TYPE, IDR_MENU_SK_KELMAP_BLANK,
                    IDR_MENU_L2_KELMAP_BLANK, IDR_MENU_KELMAP_ONEROUTER_POPUP_SK,
                    IDR_MENU_KELMAP_ONECATALYST_POPUP_SK, IDR_MENU_KELMAP_UNKNOWN_SK, IDR_MENU_KELMAP_1SEG_SK,
                    IDR_MENU_KELMAP_MULTDEV_POPUP_SK, IDR_MENU_KELMAP_IPCOMP, IDR_MENU_KELMAP_BUTTON})
        EXPECT_NE(r.FindMenu(id), nullptr) << id;
    // The u suffix is needed: the list mixes these numbers with UINT constants, and a braced list
    // in a range-for must have a single element type.
    for (UINT id : {IDR_MAINFRAME_SK, IDR_MAINFRAME_FOR_MAP, IDR_DRAWTOOL_BAR, IDR_TOOLBAR_BAR_MAX,
                    IDR_TOOLBAR_PATH_BAR, IDR_TOOLBAR_PATH_BAR_L2, IDR_PANE_PROPERTIES, 3730u, 3731u, 3732u,
                    3733u, 3734u, 3735u, 3677u})
        EXPECT_NE(r.FindToolbar(id), nullptr) << id;
    // An unknown id has to give a null pointer.
    EXPECT_EQ(r.FindMenu(9999), nullptr);
    EXPECT_EQ(r.FindToolbar(9999), nullptr);
}

TEST(Menus, MainMenuHoldsTheItemsTheFrameEdits)
{
    const auto ids = Resources::CommandIdsOf(Resources::Instance().FindMenu(IDR_MAINFRAME_PRO_SK)->items);
    // Only membership matters for the main menu, so order and nesting are dropped.
    const std::set<UINT> set(ids.begin(), ids.end());
    for (UINT id : {ID_TOOLS_CHECKUPDATE, ID_SHOW_HOME, ID_GET_SKETCHEDITION, ID_VIEW_PROJECT_PANE,
                    ID_VIEW_PROPERTIES_WINDOW, ID_VIEW_SEARCH_RESULT_PANE, ID_VIEW_ZOOM_PANE, ID_VIEW_STENCIL_PANE})
        EXPECT_TRUE(set.count(id)) << id;

    const auto tabs = Resources::CommandIdsOf(Resources::Instance().FindMenu(IDR_POPUP_TABS)->items);
    // Comparing vectors also fixes the order and rules out extra commands.
    EXPECT_EQ(tabs, (std::vector<UINT>{ID_MAP_SAVE, ID_FILE_CLOSE, ID_FILE_CLOSEALL}));

    const auto mapBar = Resources::CommandIdsOf(Resources::Instance().FindToolbar(IDR_MAINFRAME_FOR_MAP)->buttons);
    EXPECT_NE(std::find(mapBar.begin(), mapBar.end(), ID_CURRENT_ZOOM), mapBar.end());
}

TEST(Menus, ContextMenusKeepThePositionsTheBuilderEdits)
{
    // Position 1 of the one-router menu is the extend sub-menu with the five extend commands.
    const MenuItem& extend = ContextItems(IDR_MENU_KELMAP_ONEROUTER_POPUP_SK, 1);
    // Stops the test here if the position holds no sub-menu, since the list below would then mean
    // nothing.
    ASSERT_TRUE(extend.IsPopup());
    EXPECT_EQ(Resources::CommandIdsOf(extend.children),
              (std::vector<UINT>{ID_EXTEND_NEIGHBOUR, ID_EXTEND_LANNEIGHBOUR, ID_EXTEND_WANNEIGHBOUR,
                                 ID_EXTEND_BGPNEIGHBOURS, ID_LINKTO_DEVICEGROUP}));
    // The one-segment menu has an item at position 7 to remove, and a neighbour item at 1.
    EXPECT_NE(ContextItems(IDR_MENU_KELMAP_1SEG_SK, 7).id, 0u);
    EXPECT_NE(ContextItems(IDR_MENU_KELMAP_1SEG_SK, 1).id, 0u);
    EXPECT_NE(ContextItems(IDR_MENU_KELMAP_ONECATALYST_POPUP_SK, 1).id, 0u);

    const auto multi = Resources::CommandIdsOf(Resources::Instance().FindMenu(IDR_MENU_KELMAP_MULTDEV_POPUP_SK)->items);
    for (UINT id : {ID_ADD_MOINTOR, ID_NEW_DESIGN_TASK, ID_KELMAP_MULDEV_IMPACT})
        EXPECT_NE(std::find(multi.begin(), multi.end(), id), multi.end()) << id;
}

TEST(Strings, FoundWhereTheProgramAsksAndEmptyElsewhere)
{
    const Resources& r = Resources::Instance();
    for (UINT id : {IDP_OLE_INIT_FAILED, IDS_NO_BASELINE, IDS_PAGE_TOPOLOGY, IDS_PAGE_ILLUSTRATOR, IDR_KELMAP_TYPE}) {
        EXPECT_TRUE(r.HasString(id)) << id;
        EXPECT_FALSE(r.LoadString(id).empty()) << id;
    }
    EXPECT_EQ(r.LoadString(IDS_NO_BASELINE), "Please open or create a workspace first.");
    // A command's prompt comes from its menu or toolbar tip.
    EXPECT_EQ(r.LoadString(ID_MAP_NEW), "Create a new Kel-map\nNew Kel-map");
    // A missing string is reported as an empty one, so only HasString tells the two cases apart.
    EXPECT_FALSE(r.HasString(65000));
    EXPECT_EQ(r.LoadString(65000), "");
}

TEST(Icons, EveryNamedIconLoadsFromTheResources)
{
    const Resources& r = Resources::Instance();
    for (const char* device : {"router", "switch", "hub", "firewall", "endsystem", "cloud"})
        EXPECT_FALSE(r.IconPath(device).isEmpty()) << device;
    for (const std::string& name : r.IconNames()) {
        const QImage image(r.IconPath(name));
        // An image that is missing or can't be decoded is null and has size 0x0, which fails both
        // checks.
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
    }
    EXPECT_TRUE(r.IconPath("no-such-icon").isEmpty());
}
