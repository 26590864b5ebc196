#pragma once
// A menu as data: items with a command id and text, separators and
// sub-menus, built by the map's context-menu code and rendered as a QMenu
// only to be shown. Positions and ids are what the builders edit.
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class QMenu;

struct MenuItem {
    UINT id = 0;              // 0 for separators and sub-menus
    std::string text;
    bool separator = false;
    bool enabled = true;
    std::vector<MenuItem> sub; // a sub-menu when not empty (or popup set)
    bool popup = false;

    static MenuItem Command(UINT id, std::string text)
    {
        MenuItem m;
        m.id = id;
        m.text = std::move(text);
        return m;
    }
    static MenuItem Separator()
    {
        MenuItem m;
        m.separator = true;
        m.text = "Separator";
        return m;
    }
    static MenuItem Popup(std::string text, std::vector<MenuItem> items = {})
    {
        MenuItem m;
        m.text = std::move(text);
        m.popup = true;
        m.sub = std::move(items);
        return m;
    }
};

using MenuItems = std::vector<MenuItem>;

namespace menumodel {
// Whether the id is an item of the menu or of any of its sub-menus.
bool HasCommand(const MenuItems& menu, UINT id);
// The id of the first command item of that text, searched in sub-menus
// too; 0 when none.
UINT FindCommand(const MenuItems& menu, const std::string& text);
// Removes every item of the id (not inside sub-menus); true when one went.
bool RemoveCommand(MenuItems& menu, UINT id);
// The texts of the items in order ("-" for a separator, "Text>" for a sub-menu).
std::vector<std::string> Texts(const MenuItems& menu);
// Fills a QMenu (actions carry their id as data).
void Render(const MenuItems& items, QMenu& menu);
} // namespace menumodel
